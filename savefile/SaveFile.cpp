// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/SaveFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <variant>

#include "savefile/Bytes.h"
#include "savefile/Messages.h"

namespace karvel {

int32_t Block::Element(int k) const {
  return GetInt32(image.data() + 4 * k);
}

void Block::SetElement(int k, int32_t value) {
  PutInt32(image.data() + 4 * k, value);
}

SaveFile::SaveFile(FileAccess& files, Dialogs& dialogs) : files_(files), dialogs_(dialogs) {
  for (const auto& layout : BlockLayouts()) {
    BlockOf(layout.id).image.assign(static_cast<size_t>(layout.size), 0);
  }
}

int32_t SaveFile::OpenSaveFile(const std::string& name, OpenMode mode, bool viewIfReadOnly) {
  readOnly_ = mode == OpenMode::ReadOnly;
  int32_t handle = files_.Open(name, mode);
  std::string reason = files_.LastError();
  if (handle < 0 && viewIfReadOnly && mode == OpenMode::ReadWrite) {
    handle = files_.Open(name, OpenMode::ReadOnly);
    readOnly_ = handle >= 0;
  }
  if (handle < 0) {
    std::string text = messages::CouldNotOpen(name);
    if (!reason.empty()) text += "\r\n" + reason;
    dialogs_.Error(text, ErrorButton::Abort);
    return -1;
  }
  return handle;
}

namespace {

// How long an open waits for the file's lock to settle an interrupted save.
constexpr int kSettleLockWaitMs = 5000;

// One past the last byte that a load reads at a fixed offset: the name,
// the blocks and the turn count.
int64_t FixedDataEnd() {
  static const int64_t end = [] {
    int64_t e = std::max<int64_t>(CharacterNameOffset + CharacterNameSize, TurnCountOffset + 4);
    for (const auto& layout : BlockLayouts())
      for (const Piece& piece : layout.pieces) e = std::max<int64_t>(e, piece.offset + piece.size);
    return e;
  }();
  return end;
}

}  // namespace

void SaveFile::ReadHead() {
  DropHead();
  FileIdentity identity;
  int64_t size = 0;
  const int64_t most = std::min<int64_t>(readAhead, std::numeric_limits<int32_t>::max() - 1);
  if (most <= 0 || !files_.Identify(handle_, identity, size) || size <= 0) return;
  // A file that fits is asked for one byte more than it holds: the read
  // itself then shows where it ends. Of a larger one, only what lies at
  // fixed offsets is read ahead; the search reads the rest as it goes.
  const bool whole = size < most;
  const int64_t part = std::min({most, size, FixedDataEnd()});
  const auto want = static_cast<int32_t>(whole ? size + 1 : part);
  const auto expect = static_cast<int32_t>(whole ? size : part);
  // Not zeroed first: the read fills what is kept.
  head_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(want));
  const int64_t at = files_.Seek(handle_, 0);
  const int32_t got = at == 0 ? files_.Read(handle_, head_.get(), want) : 0;
  if (got != expect) {
    if ((at < 0 || got < 0) && readError_.empty()) {
      readError_ = files_.LastError();
      if (readError_.empty()) readError_ = at < 0 ? "The seek failed" : "The read failed";
    }
    DropHead();
    return;
  }
  headSize_ = expect;
  headIsWholeFile_ = whole;
}

void SaveFile::DropHead() {
  head_.reset();
  headSize_ = 0;
  headIsWholeFile_ = false;
}

int32_t SaveFile::ReadAt(int32_t handle, int64_t offset, uint8_t* dest, int32_t n) {
  const int64_t held = headSize_;
  if (handle == handle_ && offset >= 0 && n >= 0 && (offset + n <= held || headIsWholeFile_)) {
    const int64_t got = std::clamp<int64_t>(held - offset, 0, n);
    if (got > 0) std::memcpy(dest, head_.get() + offset, static_cast<size_t>(got));
    return static_cast<int32_t>(got);
  }
  const int64_t at = files_.Seek(handle, offset);
  // A seek that lands elsewhere reads nothing, as at the end of the file.
  if (at >= 0 && at != offset) return 0;
  const int32_t got = at == offset ? files_.Read(handle, dest, n) : -1;
  if (got >= 0) return got;
  // A call that fails is no end of the file: the load reports it.
  if (readError_.empty()) {
    readError_ = files_.LastError();
    if (readError_.empty()) readError_ = at == offset ? "The read failed" : "The seek failed";
  }
  return 0;
}

bool SaveFile::ReportReadError() {
  if (readError_.empty()) return false;
  dialogs_.Error(messages::ReadFailed(name_, readError_), ErrorButton::Ok);
  return true;
}

bool SaveFile::WritePieceAt(int32_t handle, const WritePiece& piece) {
  // A save never makes the file longer: what lies past its end now is not
  // the file that was loaded.
  if (writeLimit_ >= 0 && piece.offset + piece.size > writeLimit_) {
    writeFailures_.push_back({std::string(piece.what), piece.offset, messages::LiesPastEnd()});
    return false;
  }
  if (piece.bytes != nullptr && files_.Seek(handle, piece.offset) == piece.offset &&
      files_.Write(handle, piece.bytes, piece.size) == piece.size)
    return true;
  writeFailures_.push_back(
      {std::string(piece.what), piece.offset, piece.bytes ? files_.LastError() : std::string()});
  return false;
}

bool SaveFile::CheckSaveFileHeader(int32_t handle) {
  uint8_t bytes[3] = {0, 0, 0};
  readError_.clear();
  bool result = ReadAt(handle, SaveFileHeaderOffset, bytes, 3) == 3 &&
                std::equal(bytes, bytes + 3, SaveFileHeader);
  if (!result && !ReportReadError())
    dialogs_.Error(messages::NotASaveFile(name_), ErrorButton::Cancel);
  return result;
}

void SaveFile::ReadCharacterName(int32_t handle, std::array<char, CharacterNameSize + 1>& buffer) {
  // Only the first 12 bytes are ever written, so the name stays terminated.
  // Clear them first: a short read must not leave the end of an earlier name.
  std::fill(buffer.begin(), buffer.end(), '\0');
  ReadAt(handle, CharacterNameOffset, reinterpret_cast<uint8_t*>(buffer.data()), CharacterNameSize);
}

std::string SaveFile::CharacterName() const {
  return std::string(nameBuffer_.data());
}

bool SaveFile::ReadBlock(int32_t handle, Block& block, const BlockLayout& layout) {
  block.image.resize(static_cast<size_t>(layout.size));
  int32_t total = 0;
  int32_t place = 0;
  for (const Piece& piece : layout.pieces) {
    total += ReadAt(handle, piece.offset, block.image.data() + place, piece.size);
    place += piece.size;
  }
  return total == layout.size;
}

namespace {

// Appends the pieces of one block, each from its place in the image.
void AddBlockPieces(const Block& block, const BlockLayout& layout, std::vector<WritePiece>& plan) {
  int32_t place = 0;
  for (const Piece& piece : layout.pieces) {
    plan.push_back({layout.name, piece.offset, block.image.data() + place, piece.size});
    place += piece.size;
  }
}

// The fixed write order of a save: the blocks in reading order, but the four
// tables go out before ExplorationModeBlock.
using WriteStep = std::variant<BlockId, TableId>;
constexpr WriteStep kWriteOrder[] = {
    BlockId::ElapsedTime,   BlockId::Background,        BlockId::History,
    BlockId::Stats,         BlockId::Attributes,        BlockId::Intrinsics,
    BlockId::NonIntrinsics, BlockId::CorruptionEffects, BlockId::Achievements,
    TableId::Skills,        TableId::WeaponSkills,      TableId::Spells,
    TableId::Equipment,     BlockId::ExplorationMode,
};

}  // namespace

bool SaveFile::WriteBlock(int32_t handle, const Block& block, const BlockLayout& layout) {
  std::vector<WritePiece> pieces;
  AddBlockPieces(block, layout, pieces);
  bool ok = true;
  for (const WritePiece& piece : pieces) ok = WritePieceAt(handle, piece) && ok;
  return ok;
}

std::vector<WritePiece> SaveFile::WritePlan() const {
  std::vector<WritePiece> plan;
  for (const WriteStep& step : kWriteOrder) {
    if (const BlockId* id = std::get_if<BlockId>(&step)) {
      const Block& block = BlockOf(*id);
      if (block.Loaded) AddBlockPieces(block, LayoutOf(*id), plan);
      continue;
    }
    const TableId id = std::get<TableId>(step);
    const Table& table = TableOf(id);
    if (!table.Loaded) continue;
    // Only where the table was read from and only as many bytes as were
    // read; a copy shorter than that (it can only be if a caller shrank it)
    // cannot be written.
    const int32_t size = TableWrittenSize(id);
    const bool fits =
        table.offset >= 0 && size > 0 && table.bytes.size() >= static_cast<size_t>(size);
    plan.push_back({LayoutOf(id).name, table.offset, fits ? table.bytes.data() : nullptr, size});
  }
  return plan;
}

void SaveFile::TakeFileAfterSave() {
  // Each piece's bytes on disk into its place in the image, when all of
  // them can be read.
  std::vector<uint8_t> read;
  const auto take = [&](int64_t offset, uint8_t* into, int32_t size) {
    read.resize(static_cast<size_t>(size));
    if (files_.Seek(handle_, offset) == offset && files_.Read(handle_, read.data(), size) == size)
      std::copy(read.begin(), read.end(), into);
  };
  for (const BlockLayout& layout : BlockLayouts()) {
    Block& block = BlockOf(layout.id);
    if (!block.Loaded) continue;
    size_t at = 0;
    for (const Piece& p : layout.pieces) {
      if (at + static_cast<size_t>(p.size) > block.image.size()) break;
      take(p.offset, block.image.data() + at, p.size);
      at += static_cast<size_t>(p.size);
    }
  }
  for (int t = 0; t < TableCount; ++t) {
    const auto id = static_cast<TableId>(t);
    Table& table = TableOf(id);
    const int32_t size = TableWrittenSize(id);
    if (table.Loaded && table.offset >= 0 && size > 0 &&
        table.bytes.size() >= static_cast<size_t>(size))
      take(table.offset, table.bytes.data(), size);
  }
  RememberLoaded(false);
}

bool SaveFile::WriteAllBlocks() {
  writeFailures_.clear();
  const int32_t h = handle_;
  FileIdentity identity;
  if (!files_.Identify(h, identity, writeLimit_)) {
    writeFailures_.push_back({"the file's size", -1, files_.LastError()});
    writeLimit_ = -1;
    dialogs_.Error(messages::SaveFailed(name_, writeFailures_), ErrorButton::Ok);
    return false;
  }
  // A failed piece does not stop the save: everything else still goes out.
  const std::vector<WritePiece> plan = WritePlan();
  std::vector<bool> written;
  for (const WritePiece& piece : plan) written.push_back(WritePieceAt(h, piece));
  writeLimit_ = -1;
  // A write error may only show when the data goes to the disk.
  if (!files_.Flush(h)) {
    writeFailures_.push_back({"the file's data to the disk", -1, files_.LastError()});
  } else {
    ReadBack(plan, written, written);
  }
  if (writeFailures_.empty()) return true;
  dialogs_.Error(messages::SaveFailed(name_, writeFailures_), ErrorButton::Ok);
  return false;
}

bool SaveFile::OpenAndCheck(const std::string& name, OpenMode mode, bool viewIfReadOnly) {
  name_ = name;
  handle_ = OpenSaveFile(name_, mode, viewIfReadOnly);
  if (handle_ != -1 && CheckSaveFileHeader(handle_)) {
    int64_t size = 0;
    identityKnown_ = files_.Identify(handle_, identity_, size);
    loaded_.clear();
    backupMade_ = false;
    recordAtOpen_ = RecordState::None;
    if (interruptedSave == InterruptedSave::Report ||
        (interruptedSave == InterruptedSave::Ask && readOnly_)) {
      const RecordLook look = LookAtRecord();
      recordAtOpen_ = look.state;
      ReportRecord(look);
    } else if (interruptedSave == InterruptedSave::Ask) {
      SettleRecord(Settle::Ask, kSettleLockWaitMs, false);
    }
    readError_.clear();
    return true;
  }
  if (handle_ != -1) files_.Close(handle_);
  name_.clear();
  handle_ = -1;
  readOnly_ = false;
  return false;
}

void SaveFile::ReadFixedOffsetData() {
  readError_.clear();
  ReadCharacterName(handle_, nameBuffer_);
  ReadAllBlocks();
}

void SaveFile::ReadAllBlocks() {
  for (const auto& layout : BlockLayouts()) {
    Block& block = BlockOf(layout.id);
    block.Loaded = ReadBlock(handle_, block, layout);
  }
}

bool SaveFile::WarnIfPartlyLoaded() {
  if (TableOf(TableId::Skills).Loaded && TableOf(TableId::WeaponSkills).Loaded &&
      TableOf(TableId::Equipment).Loaded)
    return false;
  dialogs_.Warning(messages::PartlyLoaded());
  return true;
}

bool SaveFile::ReadEverything(const std::function<void(LoadStep)>& step) {
  const auto tell = [&step](LoadStep s) {
    if (step) step(s);
  };
  turnCountRead_ = false;
  tell(LoadStep::FixedOffsetData);
  readError_.clear();
  ReadHead();
  ReadCharacterName();
  tell(LoadStep::NameRead);
  ReadAllBlocks();
  tell(LoadStep::VariableOffsetData);
  LoadVariableTables();
  // The turn count is read on the way to the equipment table; it is known
  // whenever the file holds it.
  if (!turnCountRead_) ReadTurnCount(handle_);
  DropHead();
  tell(LoadStep::Done);
  if (ReportReadError()) return false;
  WarnIfPartlyLoaded();
  return true;
}

void SaveFile::CloseFile() {
  ReleaseTables();
  // Every save has been flushed and checked: an error of this close can no
  // longer lose anything.
  if (handle_ != -1) files_.Close(handle_);
  handle_ = -1;
  name_.clear();
  readOnly_ = false;
  identityKnown_ = false;
  DropHead();
  loaded_.clear();
  for (const auto& layout : BlockLayouts()) BlockOf(layout.id).Loaded = false;
}

}  // namespace karvel
