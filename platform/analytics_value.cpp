/*
 * Writes an analytics value as JSON text, escaping strings and turning NaN into null.
 */
#include "platform/analytics_value.h"

#include <nlohmann/json.hpp>

namespace platform {

std::string AnalyticsValueText(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v).dump(); }, value);
}

}  // namespace platform
