#include "accounts_hub/ui/time_formatter.h"

namespace Pipwick::SubscriptionUI {

bool TimeFormatter::ShouldUpdateTimeString(TimeSpan previous, TimeSpan current) {
  return previous.Minutes() != current.Minutes() || previous.Seconds() != current.Seconds();
}

std::string TimeFormatter::FormatTimespanToString(TimeSpan t) {
  auto pair = [](int64_t big, const char* bigUnit, int64_t small, const char* smallUnit) {
    std::string s = std::to_string(big) + bigUnit;
    if (small != 0) s += " " + std::to_string(small) + smallUnit;
    return s;
  };
  // A negative span has no positive unit: its whole seconds stand alone (its seconds component alone
  // would show −90 s as "-30s").
  if (t.ticks < 0) return std::to_string(t.TotalSeconds()) + "s";
  if (t.Days() >= 1) return pair(t.Days(), "d", t.Hours(), "h");
  if (t.Hours() >= 1) return pair(t.Hours(), "h", t.Minutes(), "m");
  if (t.Minutes() >= 1) return pair(t.Minutes(), "m", t.Seconds(), "s");
  return std::to_string(t.Seconds()) + "s";
}

}  // namespace Pipwick::SubscriptionUI
