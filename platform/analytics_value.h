#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace platform {

/// One parameter value of an analytics event, as the analytics SDKs take them: text, a whole number, a
/// floating-point number or a flag.
using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;

/// Named parameters of one event, ordered by name.
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

/// "text" in double quotes, numbers in the shortest form that reads back, flags as true/false (logs).
std::string AnalyticsValueText(const AnalyticsValue& value);

}  // namespace platform
