// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256 (FIPS 180-4), for the lines of `show --textconv` that stand for
// bytes no value shows: a change of any of them changes the line.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace karvel::cli {

class Sha256 {
 public:
  Sha256();
  void Add(std::span<const uint8_t> bytes);
  void Add(uint8_t byte) { Add(std::span<const uint8_t>(&byte, 1)); }
  // The digest in lower-case hex; the object is spent afterwards.
  std::string Hex();

 private:
  void Block(const uint8_t* p);
  std::array<uint32_t, 8> h_;
  std::array<uint8_t, 64> buffer_{};
  size_t used_ = 0;
  uint64_t length_ = 0;  // bytes added
};

}  // namespace karvel::cli
