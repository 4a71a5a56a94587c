/*
 * Keeps the process-wide queue of ad plans with its fallback, and turns a host's text list into
 * plans. Next uses up the queue front to back, then hands out copies of the fallback, which is
 * never used up. Parse only fills the caller's vector; queueing the result is a separate step. A
 * process reset drops both the queue and the fallback.
 */
#include "platform/simulated_ad_plan.h"

#include <cctype>
#include <deque>
#include <sstream>

#include "engine/process_state.h"

namespace platform {
namespace {

struct Plans {
  std::deque<AdPlan> queue;
  AdPlan fallback;
};
Plans& P() {
  static Plans p;
  return p;
}
engine::ProcessState::Registrar reset("platform::AdPlans", [] { P() = Plans{}; }, 100);

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline gives no empty last field after a trailing separator, so it is added here: "watched,"
  // splits into "watched" and "", and Parse then rejects the empty item because it has no fields.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

}  // namespace

void AdPlans::Queue(AdPlan plan) { P().queue.push_back(std::move(plan)); }
void AdPlans::SetDefault(AdPlan plan) { P().fallback = std::move(plan); }
AdPlan AdPlans::Default() { return P().fallback; }
size_t AdPlans::Queued() { return P().queue.size(); }

AdPlan AdPlans::Next() {
  if (P().queue.empty()) return P().fallback;
  AdPlan plan = std::move(P().queue.front());
  P().queue.pop_front();
  return plan;
}

bool AdPlans::Parse(const std::string& text, std::vector<AdPlan>& plans, std::string& error) {
  // Plans are added as they are read, so after a failure the vector holds those before the bad
  // item; use it only when the result is true.
  plans.clear();
  for (const std::string& item : Split(text, ',')) {
    std::vector<std::string> fields = Split(item, ':');
    if (fields.empty() || fields.size() > 3) {
      error = "ad plan '" + item + "': expected <ending>[:<impression>][:<seconds>]";
      return false;
    }
    AdPlan plan;
    const std::string& ending = fields[0];
    if (ending == "watched") {
      plan.ending = AdPlan::Ending::Watched;
    } else if (ending == "closed") {
      plan.ending = AdPlan::Ending::ClosedEarly;
      // Replaces the 15 s default, and is itself replaced when the item has a seconds field, as in
      // "closed:4.5".
      plan.seconds = 3;
    } else if (ending == "failed") {
      plan.ending = AdPlan::Ending::FailedToShow;
    } else {
      error = "ad plan '" + item + "': the ending is watched, closed or failed";
      return false;
    }
    // `<ending>:<seconds>`: a number in the second place is the seconds.
    if (fields.size() == 2 && !fields[1].empty() && (std::isdigit(static_cast<unsigned char>(fields[1][0])) ||
                                                     fields[1][0] == '-' || fields[1][0] == '.')) {
      // Moves the number to the third place, so "watched:30" becomes watched, early, 30 and passes
      // the same check as a full item. "watched:-1" also comes through here and fails on its
      // seconds, not on its impression.
      fields.insert(fields.begin() + 1, "early");
    }
    if (fields.size() > 1) {
      const std::string& impression = fields[1];
      if (impression == "early") {
        plan.impression = AdPlan::Impression::Early;
      } else if (impression == "late") {
        plan.impression = AdPlan::Impression::Late;
      } else if (impression == "never") {
        plan.impression = AdPlan::Impression::Never;
      } else {
        error = "ad plan '" + item + "': the impression is early, late or never";
        return false;
      }
    }
    if (fields.size() > 2) {
      try {
        size_t used = 0;
        plan.seconds = std::stod(fields[2], &used);
        // The used count catches trailing text such as "30s", and the negated comparison also
        // rejects NaN. Text that stod cannot read throws by itself and ends in the same handler.
        if (used != fields[2].size() || !(plan.seconds >= 0)) throw std::invalid_argument(fields[2]);
      } catch (const std::exception&) {
        error = "ad plan '" + item + "': the seconds are a number of 0 or more";
        return false;
      }
    }
    plans.push_back(plan);
  }
  if (plans.empty()) {
    error = "the ad plan list is empty";
    return false;
  }
  return true;
}

}  // namespace platform
