// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonSet.h"

#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "cli/CliDialogs.h"
#include "cli/Keys.h"
#include "cli/Text.h"
#include "cli/Values.h"
#include "savefile/Blocks.h"
#include "savefile/Codes.h"
#include "savefile/FieldAccess.h"
#include "savefile/SkillTables.h"

namespace karvel::cli {
namespace {

using Json = nlohmann::ordered_json;

// A pointer's member name, as RFC 6901 writes it.
std::string Token(std::string_view member) {
  // A bare / would start a new level of the pointer, and ~ is the escape sign itself, so both are
  // replaced. A member a/b~c comes out as a~1b~0c.
  std::string out;
  for (const char c : member) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

const char* TypeName(const Json& v) {
  if (v.is_boolean()) return "a boolean";
  if (v.is_number_integer()) return "an integer";
  if (v.is_string()) return "a string";
  return "a JSON value of another type";
}

class Reader {
 public:
  Reader(const std::string& name, const SaveFile& save, bool sameFile, std::ostream& err,
         DocumentLines& result)
      : name_(name), save_(save), sameFile_(sameFile), err_(err), result_(result) {}

  bool Good() const { return good_; }

  void Fail(const std::string& pointer, const std::string& why) {
    Complain(err_) << name_ << ": " << (pointer.empty() ? "" : PrintableText(pointer) + ": ") << why
                   << '\n';
    good_ = false;
  }

  std::optional<std::string> Failed(const std::string& pointer, const std::string& why) {
    Fail(pointer, why);
    return std::nullopt;
  }

  // An object member that may be null; false (said why) when it is neither.
  bool ObjectOrNull(const Json& v, const std::string& pointer) {
    if (v.is_object() || v.is_null()) return true;
    Fail(pointer, "expected an object or null");
    return false;
  }

  // Every member of `object` must be one of `known`.
  void OnlyKnown(const Json& object, const std::string& pointer,
                 const std::set<std::string, std::less<>>& known) {
    for (const auto& [member, value] : object.items()) {
      if (!known.contains(member)) Fail(pointer + "/" + Token(member), "unknown member");
    }
  }

  // Whether the file has item `n` and its kind lacks the field.
  bool Lacks(int64_t n, const ItemFieldDef& f) const {
    const auto object = Read(save_, FieldRef::Item(n, ItemFieldDefs().front()));
    return object && !ItemShowsField(std::get<Code>(*object).value, f);
  }

  // The value as `show --json` has it: also a field that the item's kind
  // lacks, as stored.
  std::optional<Value> Current(const FieldRef& ref) const {
    if (auto v = ValueOf(save_, ref)) return v;
    if (const auto stored = ReadStored(save_, ref)) return ValueText(ref, *stored);
    return std::nullopt;
  }

  // A number, a flag or a name: the line when the document's value differs
  // (or `all`).
  void Plain(const Json& v, const std::string& pointer, const FieldRef& ref, bool all) {
    if (v.is_null()) return;
    const std::optional<Value> now = Current(ref);
    if (!all && now && v == now->json) return;
    const bool name = ref.kind == RefKind::Item && ref.itemField->value == ItemValue::Name;
    if (name) {
      if (!v.is_string())
        return Fail(pointer, std::string("expected a string, not ") + TypeName(v));
      const auto latin1 = UnescapeToLatin1(v.get<std::string>());
      if (!latin1)
        return Fail(pointer,
                    "the name holds a broken escape (known: \\\\ and \\xHH) or a character outside "
                    "Latin-1");
      return Emit(pointer, ref, QuotedLatin1(*latin1));
    }
    const bool flag = now ? now->json.is_boolean() : v.is_boolean();
    if (flag ? !v.is_boolean() : !v.is_number()) {
      return Fail(pointer, std::string("expected ") + (flag ? "a boolean" : "an integer") +
                               ", not " + TypeName(v));
    }
    // A fraction or a number too large is refused by the pair's own check.
    Emit(pointer, ref, v.dump());
  }

  // A list value or a code: TEXT and TEXT_code of `object`. The VALUE of
  // the line it gave, if any.
  std::optional<std::string> Coded(const Json& object, const std::string& pointer,
                                   std::string_view member, const FieldRef& ref, bool all) {
    const std::string key(member), codeKey = key + "_code";
    const Json text = object.contains(key) ? object[key] : Json(nullptr);
    const Json code = object.contains(codeKey) ? object[codeKey] : Json(nullptr);
    const std::string at = pointer + "/" + key, codeAt = pointer + "/" + codeKey;
    if (!text.is_null() && !text.is_string())
      return Failed(at, std::string("expected a string or null, not ") + TypeName(text));
    if (!code.is_null() && !code.is_number_integer())
      return Failed(codeAt, std::string("expected an integer or null, not ") + TypeName(code));
    const std::optional<Value> now = Current(ref);
    const bool codeDiffers = !code.is_null() && (all || !now || code != now->code);
    const bool textDiffers =
        text.is_string() &&
        (all || !now || !now->json.is_string() ||
         !SameTextIgnoringCase(text.get<std::string>(), now->json.get<std::string>()));
    if (!codeDiffers && !textDiffers) return std::nullopt;
    std::string codeText;
    if (!code.is_null()) {
      const bool fits = code.is_number_unsigned()
                            ? code.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                            : code.get<int64_t>() >= std::numeric_limits<int32_t>::min();
      if (!fits) return Failed(codeAt, "the code is out of range");
      const bool table = ref.kind == RefKind::Item && (ref.itemField->value == ItemValue::Object ||
                                                       ref.itemField->value == ItemValue::Type);
      codeText = table ? "#" + CodeText(code.get<int32_t>(), 1) : code.dump();
    }
    if (codeDiffers && textDiffers) {
      // Changed both: they must name the same entry.
      std::string why;
      const auto byCode = ParseValue(save_, ref, codeText, why);
      const auto byText = ParseValue(save_, ref, text.get<std::string>(), why);
      if (byCode && byText && *byCode != *byText) {
        return Failed(at, "\"" + key + "\" and \"" + codeKey +
                              "\" name different entries; change one of them");
      }
    }
    const std::string value = codeDiffers ? codeText : text.get<std::string>();
    Emit(codeDiffers ? codeAt : at, ref, value);
    return value;
  }

  void Blocks(const Json& blocks, const std::string& pointer) {
    if (!blocks.is_object()) return Fail(pointer, "expected an object");
    std::set<std::string, std::less<>> groups;
    // Going by the layouts and fields, not by the document's own order, gives the lines the same
    // order however the members were shuffled. The names met on the way are collected, and so the
    // check for unknown members has to come after the loop.
    for (const BlockLayout& layout : BlockLayouts()) {
      const std::string group(layout.key);
      groups.insert(group);
      if (!blocks.contains(group)) continue;
      const Json& values = blocks[group];
      const std::string at = pointer + "/" + group;
      if (!ObjectOrNull(values, at) || values.is_null()) continue;
      std::set<std::string, std::less<>> known;
      for (const FieldDef& f : Fields()) {
        if (f.block != layout.id) continue;
        const std::string field(f.name);
        known.insert(field);
        const FieldRef ref = FieldRef::Of(f);
        if (!ListOf(ref).empty()) {
          known.insert(field + "_code");
          Coded(values, at, field, ref, false);
        } else if (values.contains(field)) {
          Plain(values[field], at + "/" + field, ref, false);
        }
      }
      OnlyKnown(values, at, known);
    }
    OnlyKnown(blocks, pointer, groups);
  }

  // {"offset": N, "values": {KEY: ...}}; `entry` reads one value.
  template <typename Entry>
  void Table(const Json& table, const std::string& pointer, const std::vector<std::string>& keys,
             Entry entry) {
    if (!ObjectOrNull(table, pointer) || table.is_null()) return;
    OnlyKnown(table, pointer, {"offset", "values"});
    if (!table.contains("values")) return;
    const Json& values = table["values"];
    const std::string at = pointer + "/values";
    if (!values.is_object()) return Fail(at, "expected an object");
    // i is the position in `keys`, which the callers need to build the FieldRef; the lines follow
    // `keys` and not the document.
    for (size_t i = 0; i < keys.size(); ++i) {
      if (values.contains(keys[i])) entry(values[keys[i]], at + "/" + keys[i], i);
    }
    OnlyKnown(values, at, {keys.begin(), keys.end()});
  }

  // {"level": ..., "progress": ...} or {"code": ..., "knowledge": ..., ...}
  bool Entry(const Json& v, const std::string& pointer,
             const std::set<std::string, std::less<>>& known) {
    if (!v.is_object()) {
      Fail(pointer, "expected an object");
      return false;
    }
    OnlyKnown(v, pointer, known);
    return true;
  }

  void Item(const Json& item, const std::string& pointer) {
    if (!item.is_object()) return Fail(pointer, "expected an object");
    const Json number = item.contains("number") ? item["number"] : Json(nullptr);
    if (!number.is_number_integer() || number.get<int64_t>() < 1)
      return Fail(pointer + "/number", "expected an item number from 1");
    const int64_t n = number.get<int64_t>();
    if (const auto [at, fresh] = numbers_.emplace(n, pointer); !fresh) {
      return Fail(pointer + "/number", "item " + std::to_string(n) + " is given twice (also at " +
                                           PrintableText(at->second) + ")");
    }
    result_.items = std::max(result_.items, n);
    std::set<std::string, std::less<>> known = {"number", "kind", "speed_item", "read_only"};
    // What read_only says is the file's to say: a field that the item's kind
    // lacks and whose value the document changes is refused by its pair.
    if (item.contains("read_only")) {
      const Json& list = item["read_only"];
      if (!list.is_array()) return Fail(pointer + "/read_only", "expected an array of names");
      for (const Json& f : list) {
        if (!f.is_string() || !FindItemField(f.get<std::string>()))
          return Fail(pointer + "/read_only", "expected an array of item field names");
      }
    }
    // Another object resets the item: every field its kind has is given
    // again (the document's read_only may still be the old kind's).
    std::optional<int32_t> object;
    bool all = false, stop = false;
    for (const ItemFieldDef& f : ItemFieldDefs()) {
      const std::string field(f.name);
      known.insert(field);
      const FieldRef ref = FieldRef::Item(n, f);
      const bool coded = f.value == ItemValue::Object || f.value == ItemValue::BlessingState ||
                         f.value == ItemValue::Type || f.value == ItemValue::Attribute;
      if (coded) known.insert(field + "_code");
      if (stop || (object && !ItemShowsField(*object, f))) continue;
      // A field the file's item lacks: a document of another file (a copy)
      // passes it over, as the lines of show leave it out; one of this file
      // that changes it is refused as its pair is.
      if (!object && !sameFile_ && f.value != ItemValue::Object && Lacks(n, f)) continue;
      if (f.value != ItemValue::Object) {
        if (coded) {
          Coded(item, pointer, field, ref, all);
        } else if (item.contains(field)) {
          Plain(item[field], pointer + "/" + field, ref, all);
        }
        continue;
      }
      const auto value = Coded(item, pointer, field, ref, false);
      if (!value) continue;
      // An item the file has not: its object pair says so, once.
      stop = !Unavailable(save_, ref).empty();
      if (stop) continue;
      std::string why;
      const auto code = ParseValue(save_, ref, *value, why);
      // An object the pair refuses is said so there; nothing more of the item.
      stop = !code || !std::holds_alternative<Code>(*code);
      if (stop) continue;
      object = std::get<Code>(*code).value;
      all = true;
    }
    OnlyKnown(item, pointer, known);
  }

  void Equipment(const Json& equipment, const std::string& pointer) {
    if (!ObjectOrNull(equipment, pointer) || equipment.is_null()) return;
    OnlyKnown(equipment, pointer, {"offset", "items"});
    if (!equipment.contains("items")) return;
    const Json& items = equipment["items"];
    if (!items.is_array()) return Fail(pointer + "/items", "expected an array");
    // The pointer uses the place in the array and the key uses the item's number: a first entry
    // with number 3 is reported under /equipment/items/0 and written to equipment.3.
    for (size_t i = 0; i < items.size(); ++i)
      Item(items[i], pointer + "/items/" + std::to_string(i));
  }

  void Document(const Json& doc) {
    if (!doc.is_object()) return Fail("", "expected a JSON object, as show --json prints it");
    if (!doc.contains("format") || doc["format"] != 1)
      return Fail("/format", "expected \"format\": 1 (a document of show --json)");
    OnlyKnown(doc, "",
              {"format", "file", "name", "turn_count", "blocks", "skills", "weapon_skills",
               "spells", "equipment", "messages"});
    if (doc.contains("blocks")) Blocks(doc["blocks"], "/blocks");
    if (doc.contains("skills")) {
      Table(doc["skills"], "/skills", SkillKeys(),
            [&](const Json& v, const std::string& at, size_t i) {
              const FieldRef ref = FieldRef::Skill(static_cast<int>(i));
              // null: the skill had without a value; `set` refuses it elsewhere.
              if (!v.is_null()) return Plain(v, at, ref, false);
              if (!SkillWithoutValue(save_, ref.index)) Emit(at, ref, std::string(kNoValue));
            });
    }
    if (doc.contains("weapon_skills")) {
      Table(doc["weapon_skills"], "/weapon_skills", WeaponSkillKeys(),
            [&](const Json& v, const std::string& at, size_t i) {
              if (!Entry(v, at, {"level", "progress"}) || !v.contains("level")) return;
              Plain(v["level"], at + "/level", FieldRef::WeaponSkill(static_cast<int>(i)), false);
            });
    }
    if (doc.contains("spells")) {
      Table(doc["spells"], "/spells", SpellKeys(),
            [&](const Json& v, const std::string& at, size_t i) {
              if (!Entry(v, at, {"code", "knowledge", "effectivity"})) return;
              const int code = SpellCodeAt(i);
              if (v.contains("knowledge"))
                Plain(v["knowledge"], at + "/knowledge", FieldRef::Knowledge(code), false);
              if (v.contains("effectivity"))
                Plain(v["effectivity"], at + "/effectivity", FieldRef::Effectivity(code), false);
            });
    }
    if (doc.contains("equipment")) Equipment(doc["equipment"], "/equipment");
  }

 private:
  void Emit(const std::string& pointer, const FieldRef& ref, const std::string& value) {
    // `where` keeps the pointer beside the pair, so that a later complaint about the pair can name
    // the member it came from.
    result_.lines.push_back({KeyText(ref) + "=" + value, name_ + ": " + PrintableText(pointer)});
  }

  const std::string& name_;
  const SaveFile& save_;
  bool sameFile_;
  std::ostream& err_;
  DocumentLines& result_;
  bool good_ = true;
  std::map<int64_t, std::string> numbers_;  // item number -> where it was given
};

// The deepest nesting of a `show --json` document (an item's read_only list)
// and a number of values far above any document's.
constexpr size_t kMaxDepth = 5;
constexpr size_t kMaxValues = 1u << 20;

// Why a document is refused while it is read.
struct Refusal {
  std::string pointer, why;
};

// Where the parser stands: a frame per open object or array.
class Position {
 public:
  void Open(bool array) {
    if (frames_.size() >= kMaxDepth)
      throw Refusal{Pointer(), "nested deeper than a show --json document is"};
    frames_.push_back({array, 0, {}, {}});
  }
  void Close() {
    frames_.pop_back();
    Next();
  }
  void Key(const std::string& key) {
    if (key.find('\0') != std::string::npos)
      throw Refusal{Pointer(), "a member name holds a NUL character"};
    Frame& f = frames_.back();
    f.key = key;
    if (!f.keys.insert(key).second)
      throw Refusal{Pointer(), "the member is given twice in one object"};
  }
  void Value(const Json& v) {
    if (++values_ > kMaxValues) throw Refusal{Pointer(), "more values than a document holds"};
    if (v.is_string() && v.get_ref<const std::string&>().find('\0') != std::string::npos)
      throw Refusal{Pointer(), "the text holds a NUL character"};
    Next();
  }
  std::string Pointer() const {
    std::string p;
    for (const Frame& f : frames_) p += "/" + (f.array ? std::to_string(f.index) : Token(f.key));
    return p;
  }

 private:
  struct Frame {
    bool array;
    size_t index;
    std::string key;
    std::set<std::string, std::less<>> keys;
  };
  void Next() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
  size_t values_ = 0;
};

}  // namespace

bool ParseDocument(const std::string& bytes, nlohmann::ordered_json& document, std::string& pointer,
                   std::string& why) {
  Position at;
  const auto seen = [&at](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        at.Open(event == Json::parse_event_t::array_start);
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        at.Close();
        break;
      case Json::parse_event_t::key:
        at.Key(parsed.get<std::string>());
        break;
      case Json::parse_event_t::value:
        at.Value(parsed);
        break;
    }
    return true;
  };
  try {
    document = Json::parse(bytes, seen, true);
    return true;
  } catch (const Refusal& r) {
    pointer = r.pointer;
    why = r.why;
  } catch (const Json::exception&) {
    why = "not a JSON document";
  }
  document = nullptr;
  return false;
}

bool LinesFromDocument(const nlohmann::ordered_json& document, const std::string& name,
                       const SaveFile& save, DocumentLines& result, std::ostream& err) {
  // The document's "file" is the path show was given, escaped as it prints it.
  const bool sameFile = document.is_object() && document.contains("file") &&
                        document["file"] == PrintableText(save.SaveFileName());
  Reader reader(name, save, sameFile, err, result);
  reader.Document(document);
  return reader.Good();
}

}  // namespace karvel::cli
