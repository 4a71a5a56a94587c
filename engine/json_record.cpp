/*
 * Turns a single parsed JSON value into a bool, number or string field. The record, optional and
 * vector templates of the header recurse until they reach these overloads, passing down the path
 * of the value. An overload writes `out` only when the conversion succeeds; otherwise it fills
 * `error` and returns false, which stops the read.
 */
#include "engine/json_record.h"

#include <algorithm>
#include <cctype>

namespace engine::json::detail {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Returns false in every case, so a caller can report and give up in one statement. Long values
// are cut to 57 characters plus "...", which keeps the quoted part at 60.
bool Fail(std::string& error, const std::string& path, const char* expected, const nlohmann::json& j) {
  std::string shown = j.dump();
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  error = "could not convert " + shown + " to " + expected + " at " + path;
  return false;
}

// Accepts whole numbers within `lo`..`hi`, whichever JSON form they come in. The unsigned branch
// must come first: `is_number_integer` is also true for unsigned values, and one above the int64
// range would wrap there. It skips `lo`, which is negative for both callers.
bool ReadInteger(const nlohmann::json& j, int64_t lo, int64_t hi, int64_t& out) {
  if (j.is_number_unsigned()) {
    uint64_t v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int64_t>(v);
    return true;
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if (v < lo || v > hi) return false;
    out = v;
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // A fraction is refused rather than rounded: 4.0 reads as 4, while 1.5 fails because its floor
    // is 1.
    if (!std::isfinite(d) || std::floor(d) != d || d < static_cast<double>(lo) || d > static_cast<double>(hi))
      return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  if (j.is_string()) {
    int64_t v = 0;
    if (!ParseInt64(j.get<std::string>(), v) || v < lo || v > hi) return false;
    out = v;
    return true;
  }
  return false;
}

}  // namespace

bool ReadValue(const nlohmann::json& j, bool& out, const std::string& path, std::string& error) {
  if (j.is_boolean()) {
    out = j.get<bool>();
    return true;
  }
  // Any nonzero integer counts as true, so 2 does too; a float such as 1.0 falls through to the
  // failure.
  if (j.is_number_integer() || j.is_number_unsigned()) {
    out = j.get<int64_t>() != 0;
    return true;
  }
  if (j.is_string()) {
    std::string s = Lower(j.get<std::string>());
    if (s == "true" || s == "false") {
      out = s == "true";
      return true;
    }
  }
  return Fail(error, path, "a bool", j);
}

bool ReadValue(const nlohmann::json& j, int& out, const std::string& path, std::string& error) {
  int64_t v = 0;
  if (!ReadInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
    return Fail(error, path, "an int", j);
  out = static_cast<int>(v);
  return true;
}

bool ReadValue(const nlohmann::json& j, int64_t& out, const std::string& path, std::string& error) {
  if (!ReadInteger(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out))
    return Fail(error, path, "a long", j);
  return true;
}

bool ReadValue(const nlohmann::json& j, double& out, const std::string& path, std::string& error) {
  if (j.is_number()) {
    out = j.get<double>();
    return true;
  }
  if (j.is_string() && ParseDouble(j.get<std::string>(), out)) return true;
  return Fail(error, path, "a double", j);
}

bool ReadValue(const nlohmann::json& j, float& out, const std::string& path, std::string& error) {
  double d = 0;
  if (!ReadValue(j, d, path, error)) {
    // Relies on the wording of the double overload: if its message no longer held "a double",
    // `find` would give npos and `replace` would throw.
    error.replace(error.find("a double"), 8, "a float");
    return false;
  }
  // A finite double beyond the float range, such as 1e39, has no float value, so it is refused
  // before the cast.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return Fail(error, path, "a float", j);
  out = static_cast<float>(d);
  return true;
}

bool ReadValue(const nlohmann::json& j, std::string& out, const std::string& path, std::string& error) {
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  if (j.is_number() || j.is_boolean()) {
    out = j.dump();
    return true;
  }
  return Fail(error, path, "a text", j);
}

}  // namespace engine::json::detail
