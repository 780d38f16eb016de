#include "cli/Diff.h"

#include <algorithm>
#include <ostream>

#include "cli/Keys.h"

namespace karvel::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kNotLoaded = "(not loaded)";
constexpr const char* kLoaded = "(loaded)";
constexpr const char* kNone = "(none)";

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
  const size_t size = std::min(bytesA.size(), bytesB.size());
  const std::vector<bool> insideA = LoadedBytes(a, size);
  const std::vector<bool> insideB = LoadedBytes(b, size);
  int64_t count = 0;
  for (size_t i = 0; i < size; ++i) {
    if (!insideA[i] && !insideB[i] && bytesA[i] != bytesB[i]) ++count;
  }
  return count;
}

std::vector<Change> EditedValues(const EditList& edits) {
  std::vector<Change> changes;
  auto value = [](const FieldRef& ref, const std::optional<FieldValue>& v) {
    return v ? std::optional<Value>(ValueText(ref, *v)) : std::nullopt;
  };
  for (const Edit& e : edits.Net()) {
    const auto a = value(e.ref, e.old);
    const auto b = value(e.ref, e.now);
    const bool same = a.has_value() == b.has_value() && (!a || a->json == b->json);
    if (!same) changes.push_back({KeyText(e.ref), false, true, true, a, b});
  }
  return changes;
}

}  // namespace karvel::cli
