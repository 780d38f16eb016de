// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Show.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Keys.h"
#include "cli/Sha256.h"
#include "cli/Text.h"
#include "cli/Values.h"
#include "savefile/Blocks.h"
#include "savefile/Codes.h"
#include "savefile/FieldAccess.h"
#include "savefile/SkillTables.h"

namespace karvel::cli {
namespace {

using Json = nlohmann::ordered_json;

// Numbers and flags as they are; a name as UTF-8.
Json Plain(const FieldValue& v) {
  // Takes only numbers, flags and texts: for a list item or a code the last std::get throws, so
  // callers send those to Named and Stored.
  if (const auto* n = std::get_if<int64_t>(&v)) return *n;
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  return EscapedUtf8(std::get<std::string>(v));
}

// A list's or code table's text, or none when the number names no entry.
Json Named(const FieldRef& ref, const FieldValue& v) {
  // An index of -1 marks a number outside the list. ListItem{-1, 7} gives null here, and the 7
  // still appears through Stored under the "_code" name.
  if (const auto* item = std::get_if<ListItem>(&v)) {
    if (item->index < 0) return nullptr;
    return std::string(ListOf(ref)[static_cast<size_t>(item->index)]);
  }
  const Code& code = std::get<Code>(v);
  const std::string_view text = CodeDisplayText(*code.table, code.value);
  return text.empty() ? Json(nullptr) : Json(std::string(text));
}

// The stored number of a list item or code.
Json Stored(const FieldValue& v) {
  if (const auto* item = std::get_if<ListItem>(&v)) return item->stored;
  return std::get<Code>(v).value;
}

// Tells only list items apart, which is enough for the fixed fields of BlocksJson. A Code would
// pass on to Plain and throw there; EquipmentJson decides by the field's definition instead.
bool IsNamed(const FieldValue& v) {
  return std::holds_alternative<ListItem>(v);
}

// An empty object with room for `members` members: a member added past the
// room copies the names before it.
Json ObjectOf(size_t members) {
  Json object = Json::object();
  object.get_ref<Json::object_t&>().reserve(members);
  return object;
}

// Adds a member that the object does not hold yet (every name below is
// given once), without the search for an equal name that operator[] makes.
void Put(Json& object, std::string name, Json value) {
  Json::object_t& members = object.get_ref<Json::object_t&>();
  // The object type is a vector of pairs underneath, and this calls that vector's own
  // emplace_back. A name put twice would stand twice in the output.
  members.Container::emplace_back(std::move(name), std::move(value));
}

Json BlocksJson(const SaveFile& save) {
  Json blocks = ObjectOf(16);
  for (const BlockLayout& layout : BlockLayouts()) {
    // A block that is not loaded still gets its member, as null. The check also guards the
    // unchecked dereference of Read below.
    if (!save.BlockOf(layout.id).Loaded) {
      Put(blocks, std::string(layout.key), nullptr);
      continue;
    }
    Json values = ObjectOf(32);
    for (const FieldDef& f : Fields()) {
      if (f.block != layout.id) continue;
      const std::string name(f.name);
      const FieldRef ref = FieldRef::Of(f);
      const FieldValue v = *Read(save, ref);
      if (!IsNamed(v)) {
        Put(values, name, Plain(v));
        continue;
      }
      // A list value: its text (none when the number names no item) and the number.
      Put(values, name, Named(ref, v));
      Put(values, name + "_code", Stored(v));
    }
    Put(blocks, std::string(layout.key), std::move(values));
  }
  return blocks;
}

Json SkillsJson(const SaveFile& save) {
  if (!save.TableOf(TableId::Skills).Loaded) return nullptr;
  const std::vector<int> shown = SkillValues(save);
  const std::vector<bool> none = SkillsWithoutValue(save);
  Json values = ObjectOf(48);
  // `shown`, `none` and SkillKeys run in parallel by skill number. Null keeps a skill without a
  // value apart from one whose value is 0.
  for (size_t k = 0; k < shown.size(); ++k)
    Put(values, SkillKeys()[k], none[k] ? Json(nullptr) : Json(shown[k]));
  return Json{{"offset", save.TableOf(TableId::Skills).offset}, {"values", std::move(values)}};
}

Json WeaponSkillsJson(const SaveFile& save) {
  if (!save.TableOf(TableId::WeaponSkills).Loaded) return nullptr;
  Json values = ObjectOf(24);
  for (int w = 0; w < WeaponSkillCount; ++w) {
    Json entry = ObjectOf(2);
    Put(entry, "level", Plain(*Read(save, FieldRef::WeaponSkill(w))));
    // Progress has no key of its own, so it is taken from the table's bytes, while the level goes
    // through Read like other values.
    Put(entry, "progress", WeaponSkillProgress(save.TableOf(TableId::WeaponSkills).bytes, w));
    Put(values, WeaponSkillKeys()[static_cast<size_t>(w)], std::move(entry));
  }
  return Json{{"offset", save.TableOf(TableId::WeaponSkills).offset},
              {"values", std::move(values)}};
}

Json SpellsJson(const SaveFile& save) {
  if (!save.TableOf(TableId::Spells).Loaded) return nullptr;
  Json values = ObjectOf(48);
  for (size_t i = 0; i < SpellKeys().size(); ++i) {
    // The references need the spell's code, whereas the member name comes from its position i.
    const int code = SpellCodeAt(i);
    Json entry = ObjectOf(3);
    Put(entry, "code", code);
    Put(entry, "knowledge", Plain(*Read(save, FieldRef::Knowledge(code))));
    Put(entry, "effectivity", Plain(*Read(save, FieldRef::Effectivity(code))));
    Put(values, SpellKeys()[i], std::move(entry));
  }
  return Json{{"offset", save.TableOf(TableId::Spells).offset}, {"values", std::move(values)}};
}

Json EquipmentJson(const SaveFile& save) {
  if (!save.TableOf(TableId::Equipment).Loaded) return nullptr;
  Json items = Json::array();
  // Item numbers start at 1 and array indexes at 0, so item N stands at index N - 1, as the
  // pointers of DescribeKeys say.
  for (int32_t n = 1; n <= save.ItemCount(); ++n) {
    // Relies on the object being the first field definition; with another one in front, the
    // std::get<Code> below could throw. Stopping at an unreadable item, instead of skipping it,
    // keeps numbers and indexes in step.
    const auto objectValue = ReadStored(save, FieldRef::Item(n, ItemFieldDefs().front()));
    if (!objectValue) break;
    const int32_t code = std::get<Code>(*objectValue).value;
    const std::string_view object = CodeDisplayText(ObjectTable(), code);
    Json item = ObjectOf(40);
    Put(item, "number", n);
    for (const ItemFieldDef& f : ItemFieldDefs()) {
      const FieldRef ref = FieldRef::Item(n, f);
      // ReadStored is used in place of Read so that fields outside the item's kind can be given
      // too; "read_only" names them.
      const auto v = ReadStored(save, ref);
      // The object gives several members at once. As it is the first definition, they come before
      // the item's other fields.
      if (f.value == ItemValue::Object) {
        Put(item, "object", object.empty() ? Json(nullptr) : Json(std::string(object)));
        Put(item, "object_code", code);
        Put(item, "kind", std::string(ItemKindName(ItemKindOf(object))));
        Put(item, "speed_item", IsSpeedItem(object));
        // The fields this kind has not: shown as stored, never written.
        Json fixed = Json::array();
        for (const ItemFieldDef& other : ItemFieldDefs()) {
          if (!ItemShowsField(code, other)) fixed.push_back(std::string(other.name));
        }
        Put(item, "read_only", std::move(fixed));
        continue;
      }
      const std::string name(f.name);
      // These fields give two members, the text under the name and the number under the name with
      // "_code". Without a stored value both are null.
      const bool coded = f.value == ItemValue::BlessingState || f.value == ItemValue::Type ||
                         f.value == ItemValue::Attribute;
      if (!coded) {
        Put(item, name, v ? Plain(*v) : Json(nullptr));
        continue;
      }
      // Text or none, and the stored number wherever the item's kind reads one.
      Put(item, name, v ? Named(ref, *v) : Json(nullptr));
      Put(item, name + "_code", v ? Stored(*v) : Json(nullptr));
    }
    items.push_back(std::move(item));
  }
  Json j = ObjectOf(2);
  Put(j, "offset", save.TableOf(TableId::Equipment).offset);
  Put(j, "items", std::move(items));
  return j;
}

}  // namespace

// The top-level members are put whatever was loaded, with null for a table that was not, so the
// shape of the document does not depend on the file.
Json CharacterJson(const SaveFile& save, const std::vector<std::string>& messages) {
  Json j = ObjectOf(12);
  Put(j, "format", 1);
  Put(j, "file", PrintableText(save.SaveFileName()));
  Put(j, "name", EscapedUtf8(save.CharacterName()));
  Put(j, "turn_count", save.TurnCountRead() ? Json(save.TurnCount()) : Json(nullptr));
  Put(j, "blocks", BlocksJson(save));
  Put(j, "skills", SkillsJson(save));
  Put(j, "weapon_skills", WeaponSkillsJson(save));
  Put(j, "spells", SpellsJson(save));
  Put(j, "equipment", EquipmentJson(save));
  Json texts = Json::array();
  for (const std::string& m : messages) texts.push_back(m);
  Put(j, "messages", std::move(texts));
  return j;
}

void PrintCharacter(const SaveFile& save, bool fileLine, std::ostream& out) {
  // The lines are gathered and written at once.
  std::string text;
  // Only a starting size; a longer text still grows.
  text.reserve(16384);
  if (fileLine) text.append("# file: ").append(PrintableText(save.SaveFileName())).append(1, '\n');
  text.append("# name: ").append(PrintableLatin1(save.CharacterName())).append(1, '\n');
  if (save.TurnCountRead()) {
    text.append("# turn_count: ").append(std::to_string(save.TurnCount())).append(1, '\n');
  } else {
    text.append("# turn_count: not readable\n");
  }
  // Of a group that is not loaded only the line that says so; of an item,
  // the fields its kind has.
  enum class Lines { All, Shown, None } lines = Lines::None;
  // Sets `lines`, which the `value` callback reads, so VisitGroups has to announce a group before
  // it hands out that group's values.
  const auto group = [&](const std::string& name, bool loaded) {
    if (!name.starts_with("equipment.")) {
      if (!loaded) text.append("# ").append(name).append(": not loaded\n");
      lines = loaded ? Lines::All : Lines::None;
      return;
    }
    // What follows the prefix must be a number, or stoll throws: "equipment.3" leaves "3".
    const int64_t number = std::stoll(name.substr(std::string_view("equipment.").size()));
    const auto objectValue = Read(save, FieldRef::Item(number, ItemFieldDefs().front()));
    const std::string_view object =
        CodeDisplayText(ObjectTable(), std::get<Code>(*objectValue).value);
    text.append("# ").append(name).append(": ").append(ItemKindName(ItemKindOf(object)));
    text.append(IsSpeedItem(object) ? ", speed item\n" : "\n");
    // The object first: storing another one resets the item, and the
    // lines after it give back every field its kind has.
    lines = Lines::Shown;
  };
  const std::vector<bool> noValue = SkillsWithoutValue(save);
  const auto value = [&](const FieldRef& ref) {
    if (lines == Lines::None) return;
    // Read gives nothing for a field the item's kind lacks, and such a field gets no line, unlike
    // in EquipmentJson.
    const auto v = Read(save, ref);
    if (!v) return;
    AppendKeyText(text, ref);
    // The kind is tested first because `index` is a skill number only for skills; for a spell it
    // is a code, which could lie past the end of `noValue`.
    const bool none = ref.kind == RefKind::Skill && noValue[static_cast<size_t>(ref.index)];
    text.append(1, '=').append(none ? std::string(kNoValue) : LineText(ref, *v)).append(1, '\n');
  };
  // With the table not loaded, zero items are asked for instead of trusting the count.
  VisitGroups(save, save.TableOf(TableId::Equipment).Loaded ? save.ItemCount() : 0, group, value);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Gives each byte of the file one owner, then hashes the bytes by owner in file order. Bytes that
// belong to values are marked first and left out, so the digests cover just what no value accounts
// for.
void PrintOtherBytesDigests(const SaveFile& save, std::span<const uint8_t> file,
                            std::ostream& out) {
  // The places, in the order of the lines; a byte belongs to the first that
  // holds it.
  struct Place {
    std::string words;
    std::vector<ByteSpan> spans;
  };
  std::vector<Place> places{{"header", {{SaveFileHeaderOffset, CharacterNameOffset}}},
                            {"name", {{CharacterNameOffset, CharacterNameSize}}},
                            {"turn count", {{TurnCountOffset, 4}}}};
  for (const BlockLayout& layout : BlockLayouts()) {
    // A block that is not loaded makes no place, so its bytes count as outside the loaded parts
    // unless another place holds them. The pieces of a loaded block share one digest.
    if (!save.BlockOf(layout.id).Loaded) continue;
    Place p{std::string(layout.key) + " block", {}};
    for (const Piece& piece : layout.pieces) p.spans.push_back({piece.offset, piece.size});
    places.push_back(std::move(p));
  }
  // The names must stand in the order of the TableId numbers, because the loop index is cast to
  // the id.
  constexpr const char* kTables[TableCount] = {"skills", "weapon_skills", "spells", "equipment"};
  for (int t = 0; t < TableCount; ++t) {
    const auto id = static_cast<TableId>(t);
    if (!save.TableOf(id).Loaded) continue;
    places.push_back(
        {std::string(kTables[t]) + " table", {{save.TableOf(id).offset, save.TableSize(id)}}});
  }
  const auto size = static_cast<int64_t>(file.size());
  const auto mark = [size](std::vector<int16_t>& owner, const ByteSpan& s, int16_t tag) {
    // A span that runs past the file is cut. In a file of 100 bytes, offset 90 with size 20 marks
    // 90 to 99, and offset 120 marks nothing since begin and end both become 100. Clamping the end
    // to no less than `begin` also keeps the bounds in the order std::clamp requires.
    const int64_t begin = std::clamp<int64_t>(s.offset, 0, size);
    const int64_t end = std::clamp<int64_t>(s.offset + s.size, begin, size);
    for (int64_t i = begin; i < end; ++i) {
      // A byte already marked keeps its owner, so the order of the mark calls decides: values
      // first, then the places in list order.
      if (owner[static_cast<size_t>(i)] == -1) owner[static_cast<size_t>(i)] = tag;
    }
  };
  // -2: a value's byte; -1: outside every place.
  std::vector<int16_t> owner(file.size(), -1);
  const auto nameLength = static_cast<int64_t>(save.CharacterName().size());
  // One byte more than the name is counted, for the NUL that ends it, but never more than the
  // field holds. A name of 5 bytes marks 6, and what is left of the field goes to the "name"
  // place.
  mark(owner, {CharacterNameOffset, std::min<int64_t>(nameLength + 1, CharacterNameSize)}, -2);
  if (save.TurnCountRead()) mark(owner, {TurnCountOffset, 4}, -2);
  const int32_t items = save.TableOf(TableId::Equipment).Loaded ? save.ItemCount() : 0;
  for (const FieldRef& ref : AllFieldRefs(items)) {
    for (const ByteSpan& s : FieldBytes(save, ref)) mark(owner, s, -2);
  }
  for (size_t p = 0; p < places.size(); ++p) {
    for (const ByteSpan& s : places[p].spans) mark(owner, s, static_cast<int16_t>(p));
  }
  // The extra slot at the end gathers the bytes outside every place: with 8 places there are 9
  // digests, and owner -1 maps to slot 8.
  std::vector<Sha256> digests(places.size() + 1);
  std::vector<int64_t> counts(places.size() + 1, 0);
  for (size_t i = 0; i < file.size(); ++i) {
    if (owner[i] == -2) continue;
    const size_t p = owner[i] < 0 ? places.size() : static_cast<size_t>(owner[i]);
    digests[p].Add(file[i]);
    ++counts[p];
  }
  std::string text;
  for (size_t p = 0; p <= places.size(); ++p) {
    // A place whose bytes all belong to values, or that lies past the end of the file, gets no
    // line.
    if (counts[p] == 0) continue;
    text.append("# ")
        .append(p < places.size() ? places[p].words + ", other bytes: "
                                  : std::string("bytes outside the loaded parts: "))
        .append("SHA-256 ")
        .append(digests[p].Hex())
        .append(1, '\n');
  }
  out << text;
}

}  // namespace karvel::cli
