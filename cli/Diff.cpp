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
  // The group counts as loaded for every file, so Changes compares its values one by one and never
  // reports "character" as a whole. GroupBytes depends on that, as it has no branch for this key.
  ValueGroup g{"character", true, {}};
  const std::string name = save.CharacterName();
  g.values.push_back({"name", ValueText({}, FieldValue{name})});
  std::optional<Value> turns;
  // Where the turn count was not read the value stays empty: two such files agree, while one
  // beside a file with a count gives a line with "(none)" on that side.
  if (save.TurnCountRead()) turns = ValueText({}, FieldValue{int64_t{save.TurnCount()}});
  g.values.push_back({"turn_count", turns});
  return g;
}

// Indexed by the number of a TableId, so the order must follow that enum: GroupBytes and Places
// cast the index straight to the id.
constexpr std::string_view kTableKeys[TableCount] = {"skills", "weapon_skills", "spells",
                                                     "equipment"};

// The bytes a group holds in one file (none when the file did not load it).
std::vector<ByteSpan> GroupBytes(const SaveFile& save, const std::string& group) {
  // The key is tried as a block, then as a table, and whatever is left must have the form
  // "equipment.N". A block may lie in several pieces, hence a list of spans.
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
  // Item numbers in keys start at 1: "equipment.3" gives n = 3, and its bytes start two item sizes
  // into the table. A number past this file's count has no bytes here, though it may have some in
  // the other file.
  const int64_t n = std::stoll(group.substr(std::string_view("equipment.").size()));
  if (!items.Loaded || n < 1 || n > save.ItemCount()) return {};
  return {{items.offset + (n - 1) * EquipmentItemSize, EquipmentItemSize}};
}

// The bytes a change accounts for in one file.
std::vector<ByteSpan> ChangedBytes(const SaveFile& save, const Change& c) {
  // A group that only one file loaded accounts for all its bytes, so none of them are counted
  // again as other bytes.
  if (c.group) return GroupBytes(save, c.key);
  if (c.key == "name") {
    // The name up to and including the zero that ends it.
    const auto length = static_cast<int64_t>(save.CharacterName().size());
    // A name of 5 characters accounts for 6 bytes. The minimum keeps a name that fills the whole
    // field from claiming a byte beyond it.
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
  // Order is priority here, because Tagged gives a byte to the lowest index. Differences left over
  // in the name field lie after its end, since CompareBytes first drops those that a changed name
  // accounts for.
  std::vector<Place> places{
      {{SaveFileHeaderOffset, CharacterNameOffset}, "header", "in the header"},
      {{CharacterNameOffset, CharacterNameSize}, "name", "in the name after its end"},
      {{TurnCountOffset, 4}, "turn_count", "in the turn count"},
  };
  for (const BlockLayout& layout : BlockLayouts()) {
    // One file having the block is enough, as its pieces have the same offsets for both.
    if (!a.BlockOf(layout.id).Loaded && !b.BlockOf(layout.id).Loaded) continue;
    for (const Piece& p : layout.pieces) {
      places.push_back({{p.offset, p.size},
                        std::string(layout.key),
                        "in the " + Words(layout.key) + " block outside its fields"});
    }
  }
  // A table's offset and size belong to each file, so both files add their own span. The two
  // places share a key, and CompareBytes later adds up their counts.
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
  // Half-open: begin belongs to the stretch, end does not.
  struct Stretch {
    int64_t begin, end;
    int tag;
  };
  explicit Stretches(std::vector<Stretch> s) : stretches_(std::move(s)) {}
  // The cursor only moves forward, which makes a pass over the whole file cheap but loses
  // stretches if a smaller offset follows a larger one. With [10,20) and [30,40), At(15) gives the
  // first tag, At(25) moves on to the second stretch and gives -1, and At(35) gives the second
  // tag.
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
    // Touching spans are joined too: [0,4) and [4,8) become [0,8). The maximum below matters for a
    // span inside an earlier one: [2,5) after [0,10) must not shorten it.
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
  // No place begins or ends between two neighbouring cuts, so testing the first byte of an
  // interval settles all of it. Places [0,10) and [5,20) give the cuts 0, 5, 10, 20; the first
  // place gets [0,5) and [5,10), the second [10,20).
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
    // Intervals that no place holds are left out, and At then answers -1 for them.
    if (tag >= 0) out.push_back({cuts[i], cuts[i + 1], tag});
  }
  return Stretches(std::move(out));
}

// Reads up to `n` bytes, as many as the file still holds; -1 on failure.
int32_t ReadFull(FileAccess& files, int32_t handle, uint8_t* to, int32_t n) {
  // A single read may return less than asked, so reading goes on until the buffer is full or a
  // read gives 0. CompareBytes relies on this: it takes a count below the chunk size as the end of
  // the file.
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

std::vector<Change> Changes(const SaveFile& fileA, const SaveFile& fileB) {
  // Both lists are built for the larger item count because the loop below pairs groups by
  // position, not by name.
  const int32_t items = std::max(fileA.ItemCount(), fileB.ItemCount());
  std::vector<ValueGroup> a = ValueGroups(fileA, items);
  std::vector<ValueGroup> b = ValueGroups(fileB, items);
  a.insert(a.begin(), Character(fileA));
  b.insert(b.begin(), Character(fileB));
  std::vector<Change> changes;
  // Takes effect only if the table's own group comes before its items. When both files loaded the
  // table it stays false, so an item found in just one of them gets its own line.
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
      // An empty value equals another empty one and differs from any present value.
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

std::vector<Change> EditedValues(const std::vector<Edit>& edits) {
  std::vector<Change> changes;
  auto value = [](const FieldRef& ref, const std::optional<FieldValue>& v) {
    return v ? std::optional<Value>(ValueText(ref, *v)) : std::nullopt;
  };
  for (const Edit& e : edits) {
    const auto a = value(e.ref, e.old);
    const auto b = value(e.ref, e.now);
    // An edit that leaves the value as it was gives no change.
    if (a != b) changes.push_back({KeyText(e.ref), false, true, true, a, b});
  }
  return changes;
}

bool CompareBytes(SaveFile& a, SaveFile& b, const std::vector<Change>& changes,
                  ByteComparison& result, std::string& error) {
  std::vector<ByteSpan> changed;
  for (const Change& c : changes) {
    // The same key may lie at different offsets in the two files, so the spans of both count, and
    // a differing byte is accounted for if either one holds it.
    for (const SaveFile* save : {&a, &b}) {
      const auto spans = ChangedBytes(*save, c);
      changed.insert(changed.end(), spans.begin(), spans.end());
    }
  }
  Stretches covered = Union(std::move(changed));
  const std::vector<Place> places = Places(a, b);
  // The tags are indexes into places, and so are the slots of counts.
  Stretches where = Tagged(places);
  std::vector<int64_t> counts(places.size() + 1, 0);  // the last: outside every place

  result = {};
  SaveFile* files[2] = {&a, &b};
  for (SaveFile* f : files) {
    if (f->Files().Seek(f->SaveFileHandle(), 0) != 0) {
      error = "I couldn't read the file " + PrintableText(f->SaveFileName()) + ": " +
              f->Files().LastError();
      return false;
    }
  }
  constexpr int32_t kChunk = 1 << 16;
  std::vector<uint8_t> bufA(kChunk), bufB(kChunk);
  bool endA = false, endB = false;
  bool differ = false;
  int64_t at = 0;
  // The longer file is read to its end even after the other is finished, to learn its size. With
  // 70000 and 65536 bytes the first round reads 65536 from each, the second 4464 and 0.
  while (!endA || !endB) {
    int32_t n[2] = {0, 0};
    for (int s = 0; s < 2; ++s) {
      if (s == 0 ? endA : endB) continue;
      SaveFile& f = *files[s];
      n[s] = ReadFull(f.Files(), f.SaveFileHandle(), (s == 0 ? bufA : bufB).data(), kChunk);
      if (n[s] < 0) {
        error = "I couldn't read the file " + PrintableText(f.SaveFileName()) + ": " +
                f.Files().LastError();
        return false;
      }
      (s == 0 ? endA : endB) = n[s] < kChunk;
    }
    result.sizeA += n[0];
    result.sizeB += n[1];
    // Only bytes that both files have are compared; a longer tail shows in the sizes alone.
    const int32_t common = std::min(n[0], n[1]);
    if (std::memcmp(bufA.data(), bufB.data(), static_cast<size_t>(common)) != 0) {
      // Set before the covered bytes are dropped, so files whose only differences are listed
      // changes still do not count as identical.
      differ = true;
      for (int32_t i = 0; i < common; ++i) {
        if (bufA[static_cast<size_t>(i)] == bufB[static_cast<size_t>(i)]) continue;
        // Offsets grow within a chunk and from one chunk to the next, as Stretches::At requires.
        const int64_t x = at + i;
        if (covered.At(x) >= 0) continue;
        const int place = where.At(x);
        ++counts[place >= 0 ? static_cast<size_t>(place) : places.size()];
      }
    }
    // If both files still have bytes in the next round, both filled this chunk, so the offset is
    // right for either one.
    at += std::max(n[0], n[1]);
  }
  for (size_t p = 0; p <= places.size(); ++p) {
    if (counts[p] == 0) continue;
    const std::string key = p < places.size() ? places[p].key : kOutsideKey;
    const std::string words = p < places.size() ? places[p].words : kOutsideWords;
    // Several places can share a key, such as the pieces of one block, and they become one entry
    // with the summed count, placed where the key first had a difference.
    auto it = std::find_if(result.other.begin(), result.other.end(),
                           [&](const ByteComparison::Other& o) { return o.key == key; });
    if (it == result.other.end()) {
      result.other.push_back({key, words, counts[p]});
    } else {
      it->count += counts[p];
    }
  }
  // The sizes must be checked as well, since a file that is merely the start of the other shows no
  // differing byte.
  result.identical = !differ && result.sizeA == result.sizeB;
  return true;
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
    // A side without a value becomes null, so each entry remains a pair with A first.
    const auto side = [](const std::optional<Value>& v, bool code) -> Json {
      if (!v) return nullptr;
      return code ? v->code : v->json;
    };
    values[ch.key] = Json::array({side(ch.a, false), side(ch.b, false)});
    // A list value or a code: its stored number beside it, as in show --json.
    const bool coded = (ch.a && !ch.a->code.is_null()) || (ch.b && !ch.b->code.is_null());
    // One coded side is enough for the extra entry; if the other has no value, the pair holds null
    // and the number.
    if (coded) values[ch.key + "_code"] = Json::array({side(ch.a, true), side(ch.b, true)});
  }
  j["changes"] = values;
  j["loaded"] = loaded;
  Json other = Json::object();
  // Keys are unique here because CompareBytes merged them, so no count overwrites another.
  for (const ByteComparison::Other& o : c.other) other[o.key] = o.count;
  j["other_bytes"] = other;
  j["sizes"] = Json::array({c.sizeA, c.sizeB});
  return j;
}

}  // namespace karvel::cli
