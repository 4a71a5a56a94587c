/*
 * Turns an impression count given as text into a milestone event name, or nothing when the text is
 * malformed or the count is no milestone.
 */
#include "foundation/ad_milestones.h"

#include <algorithm>
#include <charconv>

namespace Pipwick {

std::optional<int> ParseImpressionCount(const std::string& count) {
  int value = 0;
  const char* begin = count.data();
  const char* end = begin + count.size();
  // std::from_chars accepts a minus sign but no plus, so "+20" is read from its second character.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Trailing characters, as in "20x", leave ptr short of end; overflow sets ec.
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

std::optional<std::string> AdMilestones::FinishedEvent(const std::string& count) {
  auto n = ParseImpressionCount(count);
  if (!n || std::find(FINISHED.begin(), FINISHED.end(), *n) == FINISHED.end()) return std::nullopt;
  return "ad_finished_" + std::to_string(*n);
}

std::optional<std::string> AdMilestones::FirstDayEvent(int days_since_install, const std::string& count) {
  if (days_since_install > 0) return std::nullopt;
  auto n = ParseImpressionCount(count);
  if (!n || std::find(FIRST_DAY.begin(), FIRST_DAY.end(), *n) == FIRST_DAY.end()) return std::nullopt;
  return "ad_finished_24h_" + std::to_string(*n);
}

}  // namespace Pipwick
