#include "cli/Diff.h"

#include <algorithm>
#include <ostream>

#include "savefile/Blocks.h"
#include "savefile/TableSizes.h"

namespace karvel::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kNotLoaded = "(not loaded)";
constexpr const char* kLoaded = "(loaded)";
constexpr const char* kNone = "(none)";

// Marks the bytes of every block and table the file loaded.
void MarkFields(const SaveFile& save, std::vector<bool>& inside) {
  auto mark = [&](int64_t offset, int64_t size) {
    if (offset < 0) return;
    const int64_t end = std::min<int64_t>(offset + size, static_cast<int64_t>(inside.size()));
    for (int64_t i = offset; i < end; ++i) inside[static_cast<size_t>(i)] = true;
  };
  for (const BlockLayout& layout : BlockLayouts()) {
    if (!save.BlockOf(layout.id).Loaded) continue;
    for (const Piece& p : layout.pieces) mark(p.offset, p.size);
  }
  if (save.TableOf(TableId::Skills).Loaded)
    mark(save.TableOf(TableId::Skills).offset, SkillsTableSize);
  if (save.TableOf(TableId::WeaponSkills).Loaded)
    mark(save.TableOf(TableId::WeaponSkills).offset, WeaponSkillsTableSize);
  if (save.TableOf(TableId::Spells).Loaded)
    mark(save.TableOf(TableId::Spells).offset, SpellsTableSize);
  if (save.TableOf(TableId::Equipment).Loaded) {
    mark(save.TableOf(TableId::Equipment).offset, int64_t{save.ItemCount} * EquipmentItemSize);
  }
}

}  // namespace

std::vector<Change> Changes(const std::vector<ValueGroup>& a, const std::vector<ValueGroup>& b) {
  std::vector<Change> changes;
  bool equipmentDiffers = false;
  for (size_t g = 0; g < std::min(a.size(), b.size()); ++g) {
    const ValueGroup& ga = a[g];
    const ValueGroup& gb = b[g];
    const bool item = ga.name.rfind("equipment.", 0) == 0;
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
      const bool same = va.has_value() == vb.has_value() && (!va || va->json == vb->json);
      if (!same) changes.push_back({ga.values[v].key, false, true, true, va, vb});
    }
  }
  return changes;
}

void PrintChange(const Change& c, std::ostream& out) {
  auto side = [&](bool loaded, const std::optional<Value>& v) -> std::string {
    if (c.group) return loaded ? kLoaded : kNotLoaded;
    return v ? v->text : kNone;
  };
  out << c.key << ": " << side(c.loadedA, c.a) << " -> " << side(c.loadedB, c.b) << '\n';
}

Json ChangeJson(const Change& c) {
  auto side = [&](bool loaded, const std::optional<Value>& v) -> Json {
    if (c.group) return loaded ? Json(kLoaded) : Json(nullptr);
    return v ? v->json : Json(nullptr);
  };
  return Json::array({side(c.loadedA, c.a), side(c.loadedB, c.b)});
}

int64_t BytesDifferingOutsideFields(const SaveFile& a, const std::vector<uint8_t>& bytesA,
                                    const SaveFile& b, const std::vector<uint8_t>& bytesB) {
  std::vector<bool> inside(std::min(bytesA.size(), bytesB.size()), false);
  MarkFields(a, inside);
  MarkFields(b, inside);
  int64_t count = 0;
  for (size_t i = 0; i < inside.size(); ++i) {
    if (!inside[i] && bytesA[i] != bytesB[i]) ++count;
  }
  return count;
}

}  // namespace karvel::cli
