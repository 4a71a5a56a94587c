#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pipwick {

/// The version of a hub data file: two to four non-negative integers separated by dots ("3.1", "3.1.2").
/// Versions compare part by part from the left; a part that one of them lacks is lower than any present
/// part, so 3.1 < 3.1.0 < 3.1.0.0.
class SubscriptionVersion {
 public:
  /// The version of `text`, or nullopt when it is ill-formed (fewer than two or more than four parts, an
  /// empty part, anything but the digits 0-9 in a part, a part above 2147483647), with `error` saying why.
  static std::optional<SubscriptionVersion> Parse(std::string_view text, std::string* error = nullptr);

  const std::vector<int>& parts() const { return parts_; }
  /// The parts joined by dots.
  std::string ToString() const;

  /// Negative, zero or positive as this version is lower than, equal to or higher than `other`.
  int CompareTo(const SubscriptionVersion& other) const;
  bool operator==(const SubscriptionVersion& o) const { return CompareTo(o) == 0; }
  bool operator<(const SubscriptionVersion& o) const { return CompareTo(o) < 0; }

 private:
  std::vector<int> parts_;
};

}  // namespace Pipwick
