// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a seed corpus into the directory given. For the load fuzzer:
// synthetic savefiles with every table, with tables in later chunks and at
// chunk edges, with odd skills lists and equipment runs, and short files.
// With --chunks, for the kernel fuzzer: chunks with each pattern at the
// edges of the positions tested.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/SaveBuilder.h"
#include "fixtures/SeedSaves.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Journal.h"

namespace fx = karvel::fixtures;
using Bytes = std::vector<uint8_t>;

namespace {

bool Write(const std::string& dir, const std::string& name, const Bytes& bytes) {
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Seeds of the kernel fuzzer: the turn count, then a chunk with each
// pattern at the first and last positions tested.
std::vector<std::pair<std::string, Bytes>> ChunkSeeds() {
  std::vector<std::pair<std::string, Bytes>> seeds;
  const Bytes turns = fx::Int32Bytes(fx::kTurns);
  const auto chunk = [&](size_t n) {
    Bytes c = turns;
    c.resize(4 + n, 0x11);
    return c;
  };
  const auto put = [](Bytes& c, size_t at, const Bytes& b) {
    std::copy(b.begin(), b.end(), c.begin() + 4 + static_cast<std::ptrdiff_t>(at));
  };
  for (size_t at : {size_t{1280}, size_t{3996}}) {
    Bytes c = chunk(4000);
    put(c, at - 20, {0xFF, 0x00});
    put(c, at, {0xFF, 0x00, 0xA0, 0x01});
    seeds.emplace_back("skills_" + std::to_string(at), c);
  }
  for (size_t at : {size_t{0}, size_t{2719}}) {
    Bytes c = chunk(4000);
    put(c, at, fx::RowBytes(3));
    put(c, at + 72, fx::RowBytes(3));
    put(c, at + 500 < 2719 ? at + 500 : 100, fx::RowBytes(0));
    put(c, (at + 500 < 2719 ? at + 500 : 100) + 72, fx::RowBytes(0));
    seeds.emplace_back("rows_" + std::to_string(at), c);
  }
  for (size_t at : {size_t{0}, size_t{2719}}) {
    Bytes c = chunk(4000);
    for (size_t k : {at, at + 152, at + 304}) put(c, k, turns);
    seeds.emplace_back("turns_" + std::to_string(at), c);
  }
  seeds.emplace_back("short", chunk(1300));
  return seeds;
}

// Records of a save of the demo's level and strength, bound to the first
// file of the journal fuzzer's memory (device 1, inode 100).
void RecordSeeds(std::vector<std::pair<std::string, Bytes>>& seeds) {
  const Bytes file = fx::CompleteSave(true).Data();
  const auto piece = [&](int32_t at, uint8_t value) {
    Bytes before(file.begin() + at, file.begin() + at + 4);
    Bytes after = before;
    after[0] = value;
    return karvel::JournalPiece{at, before, after};
  };
  karvel::Journal j;
  j.identity = {1, 100};
  j.fileSize = static_cast<int64_t>(file.size());
  j.pieces = {piece(fx::SaveBuilder::ElementOffset(karvel::BlockId::Stats, 5), 9),
              piece(fx::SaveBuilder::ElementOffset(karvel::BlockId::Attributes, 0), 25)};
  seeds.emplace_back("two_pieces", karvel::EncodeJournal(j));
  j.pieces.resize(1);
  j.fileSize = -1;
  seeds.emplace_back("one_piece", karvel::EncodeJournal(j));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string option = argc == 3 ? argv[1] : "";
  const bool chunks = option == "--chunks";
  const bool records = option == "--records";
  if (argc != 2 && !chunks && !records) {
    std::fprintf(stderr, "usage: %s [--chunks | --records] DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[argc - 1];
  std::vector<std::pair<std::string, Bytes>> seeds;
  if (chunks) seeds = ChunkSeeds();
  if (records) RecordSeeds(seeds);

  if (argc == 2) seeds = fx::SeedSaves();

  for (const auto& [name, bytes] : seeds) {
    if (!Write(dir, name, bytes)) {
      std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), name.c_str());
      return 1;
    }
  }
  std::printf("%zu seeds written to %s\n", seeds.size(), dir.c_str());
  return 0;
}
