#pragma once

#include <functional>
#include <string>

#include "platform/simulated_ad_plan.h"

namespace platform {

/// The full-screen ad of every simulated ad network: the one way an ad covers the game on the simulated
/// phone. A network's simulator decides whether it has an ad to show, takes the show's plan
/// (`AdPlans::Next()`: the tests' choice, or the host's `--ads`) and, when the plan puts an ad on screen,
/// hands it here with what the network reports at the ad's moments. The ad is a `FullScreenActivity`:
///
/// - it comes up at the end of the frame that asked for it: the game loses focus and pauses, then
///   `opened` runs;
/// - while it is up the game runs no frame: the device's time passes instead (the host's loop, or
///   `FullScreenActivity::Step` in tests), and `clicked` runs half-way through when the plan taps the ad;
/// - after `plan.seconds` on screen `closing` runs (with `watched` true for `Watched` and `NoCloseEvent`),
///   then the activity closes: the game resumes and regains focus, and the first frame after it carries
///   the time spent away. The device clock follows the frames, so by the time the network's events reach
///   the game it has moved by the ad's length, and the reward-time rule of the services applies.
///
/// The handlers post the network's events through the network's own delivery (they reach the game on the
/// first frame after the ad, in the order posted); they must not call the game directly. Plans that put no
/// ad on screen (`FailedToShow`, `ClosedUnopened`) are the network's to report: `Show` refuses them.
///
/// One ad at a time, main thread only.
class SimulatedFullScreenAd {
 public:
  struct Handlers {
    std::function<void()> opened;
    std::function<void()> clicked;
    std::function<void(bool watched)> closing;
  };

  /// Whether the plan puts an ad on screen.
  static bool PutsAdOnScreen(const AdPlan& plan);
  /// Asks for the ad of `plan`; `name` names it in the log ("Kidoz video"). False, and nothing happens,
  /// when the plan puts no ad on screen or another full-screen ad is up or coming.
  static bool Show(const std::string& name, const AdPlan& plan, Handlers handlers);
  /// True from a successful `Show` until the ad has closed.
  static bool Showing();
};

}  // namespace platform
