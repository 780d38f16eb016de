// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Diff.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "cli/Keys.h"
#include "cli/Text.h"
#include "savefile/Blocks.h"
#include "savefile/EquipmentItem.h"
#include "savefile/FieldAccess.h"

namespace karvel::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kNotLoaded = "(not loaded)";
constexpr const char* kLoaded = "(loaded)";
constexpr const char* kNone = "(none)";

// "weapon_skills" -> "weapon skills".
std::string Words(std::string_view key) {
  std::string words(key);
  std::replace(words.begin(), words.end(), '_', ' ');
  return words;
}

// The name and the turn count, which `set` never writes, as a group of their own.
ValueGroup Character(const SaveFile& save) {
  ValueGroup g{"character", true, {}};
  const std::string name = save.CharacterName();
  g.values.push_back({"name", ValueText({}, FieldValue{name})});
  std::optional<Value> turns;
  if (save.TurnCountRead()) turns = ValueText({}, FieldValue{int64_t{save.TurnCount()}});
  g.values.push_back({"turn_count", turns});
  return g;
}

constexpr std::string_view kTableKeys[TableCount] = {"skills", "weapon_skills", "spells",
                                                     "equipment"};

// The bytes a group holds in one file (none when the file did not load it).
std::vector<ByteSpan> GroupBytes(const SaveFile& save, const std::string& group) {
  for (const BlockLayout& layout : BlockLayouts()) {
    if (layout.key != group) continue;
    if (!save.BlockOf(layout.id).Loaded) return {};
    std::vector<ByteSpan> spans;
    for (const Piece& p : layout.pieces) spans.push_back({p.offset, p.size});
    return spans;
  }
  for (int t = 0; t < TableCount; ++t) {
    const auto id = static_cast<TableId>(t);
    if (kTableKeys[t] != group) continue;
    if (!save.TableOf(id).Loaded) return {};
    return {{save.TableOf(id).offset, save.TableSize(id)}};
  }
  // An item: "equipment.N".
  const Table& items = save.TableOf(TableId::Equipment);
  const int64_t n = std::stoll(group.substr(std::string_view("equipment.").size()));
  if (!items.Loaded || n < 1 || n > save.ItemCount()) return {};
  return {{items.offset + (n - 1) * EquipmentItemSize, EquipmentItemSize}};
}

// The bytes a change accounts for in one file.
std::vector<ByteSpan> ChangedBytes(const SaveFile& save, const Change& c) {
  if (c.group) return GroupBytes(save, c.key);
  if (c.key == "name") {
    // The name up to and including the zero that ends it.
    const auto length = static_cast<int64_t>(save.CharacterName().size());
    return {{CharacterNameOffset, std::min<int64_t>(length + 1, CharacterNameSize)}};
  }
  if (c.key == "turn_count") return {{TurnCountOffset, 4}};
  return FieldBytes(save, *ParseKey(c.key));
}

// A place of the file and how a line names it.
struct Place {
  ByteSpan span;
  std::string key;    // for --json
  std::string words;  // "in the stats block outside its fields"
};

// The places of both files, those of A first; a byte lies in the first place
// that holds it, or outside the loaded parts.
std::vector<Place> Places(const SaveFile& a, const SaveFile& b) {
  std::vector<Place> places{
      {{SaveFileHeaderOffset, CharacterNameOffset}, "header", "in the header"},
      {{CharacterNameOffset, CharacterNameSize}, "name", "in the name after its end"},
      {{TurnCountOffset, 4}, "turn_count", "in the turn count"},
  };
  for (const BlockLayout& layout : BlockLayouts()) {
    if (!a.BlockOf(layout.id).Loaded && !b.BlockOf(layout.id).Loaded) continue;
    for (const Piece& p : layout.pieces) {
      places.push_back({{p.offset, p.size},
                        std::string(layout.key),
                        "in the " + Words(layout.key) + " block outside its fields"});
    }
  }
  for (const SaveFile* save : {&a, &b}) {
    for (int t = 0; t < TableCount; ++t) {
      const auto id = static_cast<TableId>(t);
      if (!save->TableOf(id).Loaded) continue;
      places.push_back({{save->TableOf(id).offset, save->TableSize(id)},
                        std::string(kTableKeys[t]),
                        "in the " + Words(kTableKeys[t]) + " table outside its values"});
    }
  }
  return places;
}

constexpr const char* kOutsideKey = "outside";
constexpr const char* kOutsideWords = "outside the loaded parts";

// Disjoint stretches of the file in offset order, each with a tag (-1: none),
// asked for offsets that only grow.
class Stretches {
 public:
  struct Stretch {
    int64_t begin, end;
    int tag;
  };
  explicit Stretches(std::vector<Stretch> s) : stretches_(std::move(s)) {}
  int At(int64_t x) {
    while (next_ < stretches_.size() && stretches_[next_].end <= x) ++next_;
    if (next_ < stretches_.size() && stretches_[next_].begin <= x) return stretches_[next_].tag;
    return -1;
  }

 private:
  std::vector<Stretch> stretches_;
  size_t next_ = 0;
};

// The union of the spans, tagged 0.
Stretches Union(std::vector<ByteSpan> spans) {
  std::sort(spans.begin(), spans.end(),
            [](const ByteSpan& x, const ByteSpan& y) { return x.offset < y.offset; });
  std::vector<Stretches::Stretch> out;
  for (const ByteSpan& s : spans) {
    if (s.size <= 0) continue;
    if (!out.empty() && s.offset <= out.back().end) {
      out.back().end = std::max(out.back().end, s.offset + s.size);
    } else {
      out.push_back({s.offset, s.offset + s.size, 0});
    }
  }
  return Stretches(std::move(out));
}

// Each stretch tagged with the first place that holds it.
Stretches Tagged(const std::vector<Place>& places) {
  std::vector<int64_t> cuts;
  for (const Place& p : places) {
    cuts.push_back(p.span.offset);
    cuts.push_back(p.span.offset + p.span.size);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<Stretches::Stretch> out;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    int tag = -1;
    for (size_t p = 0; p < places.size() && tag < 0; ++p) {
      const ByteSpan& s = places[p].span;
      if (s.offset <= cuts[i] && cuts[i] < s.offset + s.size) tag = static_cast<int>(p);
    }
    if (tag >= 0) out.push_back({cuts[i], cuts[i + 1], tag});
  }
  return Stretches(std::move(out));
}

// Reads up to `n` bytes, as many as the file still holds; -1 on failure.
int32_t ReadFull(FileAccess& files, int32_t handle, uint8_t* to, int32_t n) {
  int32_t done = 0;
  while (done < n) {
    const int32_t got = files.Read(handle, to + done, n - done);
    if (got < 0) return -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace

std::vector<ValueGroup> CharacterValues(const SaveFile& save, int32_t items) {
  std::vector<ValueGroup> groups = ValueGroups(save, items);
  groups.insert(groups.begin(), Character(save));
  return groups;
}

std::vector<Change> Changes(const SaveFile& fileA, const SaveFile& fileB) {
  const int32_t items = std::max(fileA.ItemCount(), fileB.ItemCount());
  return GroupChanges(CharacterValues(fileA, items), CharacterValues(fileB, items));
}

std::vector<Change> GroupChanges(const std::vector<ValueGroup>& a,
                                 const std::vector<ValueGroup>& b) {
  std::vector<Change> changes;
  bool equipmentDiffers = false;
  for (size_t g = 0; g < std::min(a.size(), b.size()); ++g) {
    const ValueGroup& ga = a[g];
    const ValueGroup& gb = b[g];
    const bool item = ga.name.starts_with("equipment.");
    if (ga.loaded != gb.loaded) {
      // An item of a table that only one side loaded is said by the table's line.
      if (item && equipmentDiffers) continue;
      if (ga.name == "equipment") equipmentDiffers = true;
      changes.push_back({ga.name, true, ga.loaded, gb.loaded, std::nullopt, std::nullopt});
      continue;
    }
    if (!ga.loaded) continue;
    for (size_t v = 0; v < std::min(ga.values.size(), gb.values.size()); ++v) {
      const auto& va = ga.values[v].value;
      const auto& vb = gb.values[v].value;
      if (va != vb) changes.push_back({ga.values[v].key, false, true, true, va, vb});
    }
  }
  return changes;
}

void PrintChange(const Change& c, std::ostream& out) {
  auto side = [&](bool loaded, const std::optional<Value>& v) -> std::string {
    if (c.group) return loaded ? kLoaded : kNotLoaded;
    return v ? v->quoted : kNone;
  };
  out << c.key << ": " << side(c.loadedA, c.a) << " -> " << side(c.loadedB, c.b) << '\n';
}

namespace {

// One open file of two being compared.
struct Side {
  FileAccess& files;
  int32_t handle;
  std::string name;  // as messages name it
};

// Reads both files from where they stand to their ends in chunks and hands
// each stretch of both to `compare` (offset, bytes of A, bytes of B, count
// both hold); the sizes go into `result`. False with `error` when a read
// failed.
template <typename Compare>
bool ReadBoth(Side (&sides)[2], ByteComparison& result, std::string& error, Compare compare) {
  constexpr int32_t kChunk = 1 << 16;
  std::vector<uint8_t> buffers[2] = {std::vector<uint8_t>(kChunk), std::vector<uint8_t>(kChunk)};
  bool end[2] = {false, false};
  int64_t at = 0;
  while (!end[0] || !end[1]) {
    int32_t n[2] = {0, 0};
    for (int s = 0; s < 2; ++s) {
      if (end[s]) continue;
      n[s] = ReadFull(sides[s].files, sides[s].handle, buffers[s].data(), kChunk);
      if (n[s] < 0) {
        error = "I couldn't read the file " + PrintableText(sides[s].name) + ": " +
                sides[s].files.LastError();
        return false;
      }
      end[s] = n[s] < kChunk;
    }
    result.sizeA += n[0];
    result.sizeB += n[1];
    const int32_t common = std::min(n[0], n[1]);
    if (std::memcmp(buffers[0].data(), buffers[1].data(), static_cast<size_t>(common)) != 0)
      compare(at, buffers[0].data(), buffers[1].data(), common);
    at += std::max(n[0], n[1]);
  }
  return true;
}

}  // namespace

bool CompareBytes(SaveFile& a, SaveFile& b, const std::vector<Change>& changes,
                  ByteComparison& result, std::string& error) {
  std::vector<ByteSpan> changed;
  for (const Change& c : changes) {
    for (const SaveFile* save : {&a, &b}) {
      const auto spans = ChangedBytes(*save, c);
      changed.insert(changed.end(), spans.begin(), spans.end());
    }
  }
  Stretches covered = Union(std::move(changed));
  const std::vector<Place> places = Places(a, b);
  Stretches where = Tagged(places);
  std::vector<int64_t> counts(places.size() + 1, 0);  // the last: outside every place

  result = {};
  Side sides[2] = {{a.Files(), a.SaveFileHandle(), a.SaveFileName()},
                   {b.Files(), b.SaveFileHandle(), b.SaveFileName()}};
  for (const Side& side : sides) {
    if (side.files.Seek(side.handle, 0) != 0) {
      error =
          "I couldn't read the file " + PrintableText(side.name) + ": " + side.files.LastError();
      return false;
    }
  }
  bool differ = false;
  const bool read = ReadBoth(sides, result, error,
                             [&](int64_t at, const uint8_t* x, const uint8_t* y, int32_t common) {
                               differ = true;
                               for (int32_t i = 0; i < common; ++i) {
                                 if (x[i] == y[i]) continue;
                                 const int64_t offset = at + i;
                                 if (covered.At(offset) >= 0) continue;
                                 const int place = where.At(offset);
                                 ++counts[place >= 0 ? static_cast<size_t>(place) : places.size()];
                               }
                             });
  if (!read) return false;
  for (size_t p = 0; p <= places.size(); ++p) {
    if (counts[p] == 0) continue;
    const std::string key = p < places.size() ? places[p].key : kOutsideKey;
    const std::string words = p < places.size() ? places[p].words : kOutsideWords;
    auto it = std::find_if(result.other.begin(), result.other.end(),
                           [&](const ByteComparison::Other& o) { return o.key == key; });
    if (it == result.other.end()) {
      result.other.push_back({key, words, counts[p]});
    } else {
      it->count += counts[p];
    }
  }
  result.identical = !differ && result.sizeA == result.sizeB;
  return true;
}

bool CompareFiles(FileAccess& files, const std::string& pathA, const std::string& pathB,
                  ByteComparison& result, std::string& error) {
  result = {};
  int32_t handles[2] = {-1, -1};
  const std::string* paths[2] = {&pathA, &pathB};
  for (int s = 0; s < 2; ++s) {
    handles[s] = files.Open(*paths[s], OpenMode::ReadOnly);
    if (handles[s] >= 0) continue;
    error = "I couldn't open the file " + PrintableText(*paths[s]) + ": " + files.LastError();
    if (s == 1) files.Close(handles[0]);
    return false;
  }
  Side sides[2] = {{files, handles[0], pathA}, {files, handles[1], pathB}};
  int64_t differing = 0;
  const bool read = ReadBoth(sides, result, error,
                             [&](int64_t, const uint8_t* x, const uint8_t* y, int32_t common) {
                               for (int32_t i = 0; i < common; ++i) differing += x[i] != y[i];
                             });
  files.Close(handles[0]);
  files.Close(handles[1]);
  if (!read) return false;
  // The bytes past the end of the shorter file differ too.
  differing += std::max(result.sizeA, result.sizeB) - std::min(result.sizeA, result.sizeB);
  result.identical = differing == 0;
  if (differing > 0) result.other.push_back({kOutsideKey, kOutsideWords, differing});
  return true;
}

void PrintDiffers(const std::string& pathA, const std::string& pathB, const ByteComparison& c,
                  std::ostream& out) {
  if (!c.identical)
    out << "Files " << PrintableText(pathA) << " and " << PrintableText(pathB) << " differ\n";
}

namespace {

// "a.svg is not an Orvane 0.9.9 savefile", "a and b are not ... savefiles".
std::string NotSavefiles(const std::vector<std::string>& paths) {
  if (paths.size() == 1) return PrintableText(paths[0]) + " is not an Orvane 0.9.9 savefile";
  return PrintableText(paths[0]) + " and " + PrintableText(paths[1]) +
         " are not Orvane 0.9.9 savefiles";
}

}  // namespace

void PrintBytesDiffer(const std::vector<std::string>& notSavefiles, const ByteComparison& c,
                      std::ostream& out) {
  const int64_t count = c.other.empty() ? 0 : c.other.front().count;
  out << "# " << NotSavefiles(notSavefiles) << "; " << count
      << (count == 1 ? " byte differs\n" : " bytes differ\n");
  if (c.sizeA != c.sizeB) out << "# sizes differ: " << c.sizeA << " and " << c.sizeB << '\n';
}

Json BytesDiffJson(const std::vector<std::string>& notSavefiles, const ByteComparison& c) {
  Json j = DiffJson({}, c);
  Json names = Json::array();
  for (const std::string& path : notSavefiles) names.push_back(PrintableText(path));
  j["not_savefiles"] = names;
  return j;
}

void PrintOtherBytes(const ByteComparison& c, std::ostream& out) {
  for (const ByteComparison::Other& o : c.other) {
    out << "# " << o.count << (o.count == 1 ? " byte differs " : " bytes differ ") << o.words
        << '\n';
  }
  if (c.sizeA != c.sizeB) out << "# sizes differ: " << c.sizeA << " and " << c.sizeB << '\n';
}

Json DiffJson(const std::vector<Change>& changes, const ByteComparison& c) {
  Json j = Json::object();
  j["format"] = 1;
  Json values = Json::object();
  Json loaded = Json::object();
  for (const Change& ch : changes) {
    if (ch.group) {
      loaded[ch.key] = Json::array({ch.loadedA, ch.loadedB});
      continue;
    }
    const auto side = [](const std::optional<Value>& v, bool code) -> Json {
      if (!v) return nullptr;
      return code ? v->code : v->json;
    };
    values[ch.key] = Json::array({side(ch.a, false), side(ch.b, false)});
    // A list value or a code: its stored number beside it, as in show --json.
    const bool coded = (ch.a && !ch.a->code.is_null()) || (ch.b && !ch.b->code.is_null());
    if (coded) values[ch.key + "_code"] = Json::array({side(ch.a, true), side(ch.b, true)});
  }
  j["changes"] = values;
  j["loaded"] = loaded;
  Json other = Json::object();
  for (const ByteComparison::Other& o : c.other) other[o.key] = o.count;
  j["other_bytes"] = other;
  j["sizes"] = Json::array({c.sizeA, c.sizeB});
  return j;
}

}  // namespace karvel::cli
