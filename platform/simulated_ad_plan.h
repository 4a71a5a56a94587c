#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

/// How the next full-screen ad of a simulated ad network goes on the simulated phone: chosen by tests and
/// by the host (`--ads`), taken by every simulated network's SDK, one per show, whatever the network. The
/// ad itself is `SimulatedFullScreenAd`; each network turns the plan into its own events.
struct AdPlan {
  enum class Ending {
    Watched,         // the ad plays to its end (a rewarded ad grants its reward) and closes
    ClosedEarly,     // the user closes it after `seconds`, before its end (no reward)
    FailedToShow,    // the network cannot show it: no ad comes up, the network reports a failed show
    ClosedUnopened,  // no ad comes up, and the network reports a close without any start before it
    NoCloseEvent     // watched to its end and closed, but the network never reports the close
  };
  /// When the network's revenue record of the impression arrives, counted from the game's resume.
  enum class Impression {
    Early,  // with the ad's other events, on the first frame after the ad
    Late,   // `impression_delay` seconds after the resume
    Never
  };
  /// When a watched rewarded ad's reward event arrives.
  enum class Reward {
    BeforeClose,  // before the close event (in the same frame)
    AfterClose,   // `reward_delay_frames` frames after the close event
    Never
  };

  Ending ending = Ending::Watched;
  /// Seconds the ad is on screen (its length when watched, the moment of the close when closed early).
  double seconds = 15;
  Impression impression = Impression::Early;
  double impression_delay = 2;
  Reward reward = Reward::BeforeClose;
  int reward_delay_frames = 0;
  /// The user taps the ad once while it shows.
  bool click = false;
  /// The revenue reported with the impression, absent when the network reports none.
  std::optional<double> revenue = 0.0125;
  /// The network that served the ad, as impression records name it.
  std::string ad_network = "ironSource";
};

/// The plans of the coming shows, shared by every simulated ad network: queued plans first, then the
/// default plan for every later show.
class AdPlans {
 public:
  static void Queue(AdPlan plan);
  static void SetDefault(AdPlan plan);
  static AdPlan Default();
  /// The plan of the next show (the queue's first, else the default), taken.
  static AdPlan Next();
  static size_t Queued();

  /// Reads a host's list of plans: items separated by ',', each `<ending>[:<impression>][:<seconds>]` with
  /// ending `watched`, `closed` (after 3 s unless seconds are given) or `failed` and impression `early`,
  /// `late` or `never` (`watched:30` gives the seconds without an impression). The host queues the plans and keeps the last one as the default. False with
  /// `error` set for a list it cannot read.
  static bool Parse(const std::string& text, std::vector<AdPlan>& plans, std::string& error);
};

}  // namespace platform
