/*
 * Parses dotted version texts, prints them and orders them. Parsing builds the list of parts from
 * left to right and stops at the first rule broken, so a returned version has two to four parts;
 * printing and comparing rely on that list alone.
 */
#include "accounts_hub/hub_data/subscription_version.h"

#include <cstdint>

namespace Pipwick {

std::optional<SubscriptionVersion> SubscriptionVersion::Parse(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<SubscriptionVersion> {
    if (error) *error = "the version '" + std::string(text) + "' " + why;
    return std::nullopt;
  };
  SubscriptionVersion v;
  size_t start = 0;
  for (;;) {
    size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Catches an empty text, a doubled dot as in "3..1" and a trailing dot as in "3.".
    if (part.empty()) return fail("has an empty part");
    int64_t value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return fail("has a part that is not a whole number");
      value = value * 10 + (c - '0');
      // Checked after every digit, so the value is at most 2147483647 before the next
      // multiplication and the 64-bit number cannot overflow, however long the part is.
      if (value > INT32_MAX) return fail("has a part above 2147483647");
    }
    v.parts_.push_back(static_cast<int>(value));
    if (v.parts_.size() > 4) return fail("has more than four parts");
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (v.parts_.size() < 2) return fail("has fewer than two parts");
  return v;
}

std::string SubscriptionVersion::ToString() const {
  std::string out;
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (i) out += '.';
    out += std::to_string(parts_[i]);
  }
  return out;
}

int SubscriptionVersion::CompareTo(const SubscriptionVersion& other) const {
  const size_t n = parts_.size() > other.parts_.size() ? parts_.size() : other.parts_.size();
  for (size_t i = 0; i < n; ++i) {
    // A missing part reads as -1: lower than every present part.
    const int a = i < parts_.size() ? parts_[i] : -1;
    const int b = i < other.parts_.size() ? other.parts_[i] : -1;
    // The first difference decides. For 3.1 against 3.1.0 the first two parts match, then -1 meets
    // 0 and the result is -1.
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

}  // namespace Pipwick
