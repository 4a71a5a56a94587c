/*
 * Turns JSON text into event and reply records. Object parses the text without throwing, and
 * Member then reads single fields out of it as text.
 */
#include "foundation/pip_tools_utils.h"

#include <nlohmann/json.hpp>

namespace Pipwick::Tools {
namespace {

std::optional<std::string> Member(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // Numbers, booleans, arrays and objects keep their JSON form, so {"value": 5} gives "5".
  return it->dump();
}

std::optional<nlohmann::json> Object(const std::string& text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

}  // namespace

std::optional<Utils::PipToolsEventData> Utils::ParseEventJson(const std::string& key_value_pair) {
  auto j = Object(key_value_pair);
  if (!j) return std::nullopt;
  return PipToolsEventData{Member(*j, "key"), Member(*j, "value")};
}

std::optional<Utils::PipToolsAsyncData> Utils::ParseAsyncJson(const std::string& text) {
  auto j = Object(text);
  if (!j) return std::nullopt;
  // A missing operation or key becomes an empty text, while a missing value stays nullopt.
  return PipToolsAsyncData{Member(*j, "operation").value_or(""), Member(*j, "key").value_or(""), Member(*j, "value")};
}

}  // namespace Pipwick::Tools
