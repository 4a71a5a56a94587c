/*
 * Maps layer names to numbers and bit masks through a table loaded on first lookup and kept until
 * the registered reset drops it. The lookups all go through `Names`, which falls back to a table
 * holding just "Default" when the resource is missing or malformed.
 */
#include "engine/layers.h"

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace engine {

namespace {
constexpr int LAYER_COUNT = 32;

// An empty optional means not loaded yet, which differs from a loaded table with no names.
std::optional<std::vector<std::string>>& Table() {
  static std::optional<std::vector<std::string>> table;
  return table;
}
ProcessState::Registrar reset("LayerMask", [] { Table().reset(); });

const std::vector<std::string>& Names() {
  auto& table = Table();
  if (table) return *table;
  // Filled before loading, so a failed load is remembered too and its warning is not repeated on
  // each lookup.
  table.emplace();
  std::string text;
  if (!Files::LoadResourceText("layers", text)) {
    Log::Warning("LayerMask: no layer table in the packaged resources; only \"Default\" is named");
    table->push_back("Default");
    return *table;
  }
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("layers") || !doc["layers"].is_array()) {
    Log::Warning("LayerMask: the layer table is not a {\"layers\": [...]} document; only \"Default\" is named");
    table->push_back("Default");
    return *table;
  }
  for (auto& n : doc["layers"]) {
    if (static_cast<int>(table->size()) == LAYER_COUNT) break;
    // An entry that is not text still takes its place, so later numbers do not shift: in
    // ["Default", 5, "Ground"], Ground is layer 2.
    table->push_back(n.is_string() ? n.get<std::string>() : "");
  }
  return *table;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Without this, an empty name would match the first unnamed entry.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  const auto& names = Names();
  if (layer < 0 || layer >= static_cast<int>(names.size())) return "";
  return names[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  int mask = 0;
  for (auto& n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warning("LayerMask::GetMask: no layer named \"" + n + "\"");
      continue;
    }
    // Layers 0 and 2 give 1 | 4 = 5. Layer 31 sets the sign bit, so such a mask is negative.
    mask |= 1 << layer;
  }
  return mask;
}

}  // namespace engine
