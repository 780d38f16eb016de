// SPDX-License-Identifier: GPL-3.0-or-later
// The record a save leaves beside the file while it writes: each piece's
// offset with the bytes it held and the bytes the save puts there. A save
// that is killed half-way leaves it behind, and the next open can tell a
// torn file from a whole one and finish the save or undo it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "savefile/FileAccess.h"

namespace karvel {

struct JournalPiece {
  int64_t offset = 0;
  std::vector<uint8_t> before;  // what the file held there
  std::vector<uint8_t> after;   // what the save writes (as long as `before`)
};

// How a record names its file: the systems differ in what identifies one.
enum class IdentityKind : uint64_t { Posix = 1, Windows = 2 };
// The kind of identity the files of this build's system give.
#ifdef _WIN32
inline constexpr IdentityKind kSystemIdentity = IdentityKind::Windows;
#else
inline constexpr IdentityKind kSystemIdentity = IdentityKind::Posix;
#endif

struct Journal {
  IdentityKind system = kSystemIdentity;
  FileIdentity identity;  // the file the save wrote into
  int64_t fileSize = -1;  // its size when the record was made; -1 in older records
  std::vector<JournalPiece> pieces;
};

// Beside the savefile, no longer than its backup's name.
inline std::string JournalName(const std::string& saveName) {
  return saveName + ".jnl";
}

std::vector<uint8_t> EncodeJournal(const Journal& journal);
// None for bytes that are no whole record (a save killed while it wrote the
// record had not yet touched the file).
std::optional<Journal> DecodeJournal(std::span<const uint8_t> bytes);

// What a file holds at the places a record names.
enum class JournalState {
  AllBefore,     // no piece was written
  AllAfter,      // every piece was written
  Torn,          // some of the new bytes are there and some of the old ones
  WrittenSince,  // a piece holds bytes that are neither, or the file ends before it
};
// `now[i]` is what the file holds at piece i (shorter when it ends before).
// A piece whose every byte is its old or its new byte was being written by
// the save (a write stopped half-way leaves such a piece); one with a byte
// that is neither was written by someone else since.
JournalState StateOf(const Journal& journal, const std::vector<std::vector<uint8_t>>& now);

}  // namespace karvel
