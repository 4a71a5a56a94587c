/*
 * Plays an ad plan as a full-screen activity. Show hands the activity two callbacks, one for the
 * opening and one run as time passes, which reports the click at half time and, once the length is
 * reached, the closing.
 */
#include "platform/simulated_full_screen_ad.h"

#include <cstdio>
#include <memory>

#include "engine/log.h"
#include "platform/full_screen_activity.h"

namespace platform {

bool SimulatedFullScreenAd::PutsAdOnScreen(const AdPlan& plan) {
  return plan.ending != AdPlan::Ending::FailedToShow && plan.ending != AdPlan::Ending::ClosedUnopened;
}

bool SimulatedFullScreenAd::Show(const std::string& name, const AdPlan& plan, Handlers handlers) {
  if (!PutsAdOnScreen(plan) || Showing()) return false;
  // Shared because copying a std::function copies its captures: all copies must agree on whether
  // the click was reported.
  auto clicked = std::make_shared<bool>(false);
  const bool watched = plan.ending == AdPlan::Ending::Watched || plan.ending == AdPlan::Ending::NoCloseEvent;
  auto h = std::make_shared<Handlers>(std::move(handlers));
  auto advance = [name, plan, watched, clicked, h](double) {
    const double elapsed = FullScreenActivity::OpenSeconds();
    // Tested before the length, so a single step that jumps past the end still reports the click
    // ahead of the closing.
    if (plan.click && !*clicked && elapsed >= plan.seconds / 2) {
      *clicked = true;
      if (h->clicked) h->clicked();
    }
    // Device time comes in steps (the host's frames of 1/60 s): a sum that misses the length by a rounding
    // error has reached it.
    if (elapsed + 1e-9 < plan.seconds) return;
    char after[32];
    std::snprintf(after, sizeof after, "%.2f", elapsed);
    engine::Log::Info("SimulatedFullScreenAd: " + name + (watched ? " ad watched" : " ad closed early") + " after " +
                      after + " s");
    // Runs before Close, so the events it posts are already waiting when the game resumes.
    if (h->closing) h->closing(watched);
    FullScreenActivity::Close();
  };
  auto opened = [name, h] {
    engine::Log::Info("SimulatedFullScreenAd: " + name + " ad on screen");
    if (h->opened) h->opened();
  };
  return FullScreenActivity::Start(name, advance, opened);
}

bool SimulatedFullScreenAd::Showing() { return FullScreenActivity::IsOpen() || FullScreenActivity::IsPending(); }

}  // namespace platform
