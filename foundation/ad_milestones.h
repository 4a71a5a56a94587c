#pragma once

#include <array>
#include <optional>
#include <string>

namespace Pipwick {

/// The ad-impression milestones that every analytics and attribution wrapper reports, so that each
/// service sees the same events for the same count.
class AdMilestones {
 public:
  /// Finished-ad counts that send "ad_finished_" + count.
  static constexpr std::array<int, 5> FINISHED = {10, 20, 30, 40, 50};
  /// Finished-ad counts of the first day that send "ad_finished_24h_" + count.
  static constexpr std::array<int, 8> FIRST_DAY = {2, 4, 6, 8, 10, 15, 20, 25};

  /// "ad_finished_" + count when `count` (decimal text) is one of `FINISHED`; none otherwise.
  static std::optional<std::string> FinishedEvent(const std::string& count);
  /// While `days_since_install` is 0 or less: "ad_finished_24h_" + count when `count` is one of
  /// `FIRST_DAY`; none otherwise.
  static std::optional<std::string> FirstDayEvent(int days_since_install, const std::string& count);
};

/// Parses the decimal text of an impression count strictly (optional sign, digits only); nullopt otherwise.
std::optional<int> ParseImpressionCount(const std::string& count);

}  // namespace Pipwick
