// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes as the record beside a savefile, once as they are
// and once bound to the file (its identity put in and the checksum made
// again, so the pieces themselves are explored), and aborts when
//  - a decoded second-form record does not encode to the same bytes,
//  - settling it changes a byte outside the record's pieces, changes the
//    file's size, or writes a piece with bytes that are neither its old nor
//    its new ones,
//  - a record that does not decode changes the file at all.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/TableBuilder.h"
#include "savefile/Journal.h"
#include "savefile/SaveFile.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace {

using karvel::Journal;
using Bytes = std::vector<uint8_t>;

const std::string kPath = "/fuzz.svg";
const std::string kRecord = kPath + ".jnl";

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "journal fuzzer: %s\n", what);
  std::abort();
}

const Bytes& Savefile() {
  static const Bytes bytes = karvel::fixtures::CompleteSave(true).Data();
  return bytes;
}

void PutU64(Bytes& bytes, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// The record's bytes with this file's identity and a checksum that fits.
Bytes Bound(Bytes record, const karvel::FileIdentity& identity) {
  constexpr size_t kIdentityAt = 16;  // magic, system
  if (record.size() < 8 + 5 * 8 + 8 || std::memcmp(record.data(), "K16JRNL2", 8) != 0)
    return record;
  PutU64(record, kIdentityAt, identity.device);
  PutU64(record, kIdentityAt + 8, identity.inode);
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < record.size() - 8; ++i) {
    h ^= record[i];
    h *= 1099511628211ull;
  }
  PutU64(record, record.size() - 8, h);
  return record;
}

void Settle(const Bytes& record) {
  karvel::MemoryFileAccess memory;
  memory.files[kPath] = Savefile();
  memory.files[kRecord] = record;
  karvel::RecordingDialogs dialogs;
  karvel::SaveFile save(memory, dialogs);
  save.interruptedSave = karvel::SaveFile::InterruptedSave::Later;
  Check(save.OpenAndCheck(kPath), "the savefile opens");
  Check(memory.Lock(save.SaveFileHandle(), 0), "the lock");
  const auto journal = karvel::DecodeJournal(record);
  save.SettleRecord(karvel::Settle::Finish, 0, true);
  save.CloseFile();
  const Bytes& after = memory.files[kPath];
  Check(after.size() == Savefile().size(), "the file keeps its size");
  std::vector<bool> inPiece(after.size(), false);
  if (journal) {
    for (const karvel::JournalPiece& piece : journal->pieces) {
      for (size_t k = 0; k < piece.before.size(); ++k) {
        const uint64_t at = static_cast<uint64_t>(piece.offset) + k;
        if (at >= after.size()) break;
        inPiece[at] = true;
        Check(after[at] == Savefile()[at] || after[at] == piece.after[k] ||
                  after[at] == piece.before[k],
              "a piece holds its own bytes");
      }
    }
  }
  for (size_t i = 0; i < after.size(); ++i) {
    if (!inPiece[i]) Check(after[i] == Savefile()[i], "no byte outside the pieces changes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes record(data, data + size);
  if (const auto journal = karvel::DecodeJournal(record);
      journal && size >= 8 && std::memcmp(data, "K16JRNL2", 8) == 0)
    Check(karvel::EncodeJournal(*journal) == record, "one encoding for one record");
  Settle(record);
  // The savefile is the first file the memory names: device 1, inode 100.
  Settle(Bound(record, {1, 100}));
  return 0;
}
