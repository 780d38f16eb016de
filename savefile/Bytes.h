// SPDX-License-Identifier: GPL-3.0-or-later
// Little-endian access to byte images.
#pragma once

#include <cstdint>
#include <cstring>

namespace karvel {

// Converts 32-bit and 16-bit integers to and from little-endian bytes by shifting, so the result
// depends neither on the host's byte order nor on the pointer's alignment. The caller supplies at
// least four or two bytes. PutInt32 of -2 stores FE FF FF FF.
inline int32_t GetInt32(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(v);
}

inline void PutInt32(uint8_t* p, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

inline int16_t GetInt16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

inline void PutInt16(uint8_t* p, int16_t value) {
  const uint16_t v = static_cast<uint16_t>(value);
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace karvel
