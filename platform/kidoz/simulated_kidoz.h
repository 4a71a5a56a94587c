#pragma once

#include <string>
#include <vector>

#include "platform/kidoz/kidoz_sdk.h"
#include "platform/simulated_ad_plan.h"
#include "platform/simulated_ad_sdk.h"

namespace platform::kidoz {

/// The Kidoz SDK as it behaves on a phone, behind `Sdk()`.
///
/// - `Init` with a developer id and a token starts it; with either missing it stays unstarted and every
///   load fails.
/// - A load is answered `LoadSeconds()` later, at the start of a frame: "ready" when the network has an ad
///   (the SDK then holds one ad of that format), "no offers" when it has none, "load failed" on an error.
///   A load asked while one of that format is under way is ignored; one asked while an ad is held fetches
///   a fresh ad. `autoShow` shows the ad as soon as it is ready.
/// - A show without a held ad, or while a full-screen ad is up, does nothing. Otherwise the held ad is
///   used and the show's `AdPlan` (`AdPlans::Next()`) says how it goes: the ad is a
///   `SimulatedFullScreenAd` that covers the game, and on the first frame after it the SDK reports it
///   opened (a rewarded video: "opened", then "video started") and its end: a rewarded video watched to
///   the end reports "done" before "closed"; one closed early only "closed"; a lost close (`NoCloseEvent`)
///   nothing more. Kidoz reports no clicks and no failed shows: an ad that fails to show is simply never
///   opened. A plan `ClosedUnopened` reports only "closed", on the next frame.
///
/// Tests choose the fill through the static controls and the endings through `AdPlans`; each fresh
/// process starts with every load filling and every ad watched to the end.
class SimulatedKidoz {
 public:
  enum class Format { Interstitial, Rewarded };

  static constexpr double LOAD_SECONDS = 2.0;
  static constexpr const char* UNAVAILABLE_MESSAGE = "KidozSDK native plugin is not available";

  static double LoadSeconds();
  static void SetLoadSeconds(double seconds);

  /// The answer of every load that has no queued answer (`AdFill::Fill` at first).
  static void SetDefaultFill(AdFill fill);
  /// Answers for the next loads of one format, in order.
  static void QueueFill(Format format, AdFill fill);

  /// The SDK drops its held ad of this format without telling the app (an ad that expired).
  static void ExpireAd(Format format);

  /// A device without the SDK's native side: every call throws.
  static void SetUnavailable(bool unavailable);

  struct Observed {
    bool initialized = false;
    std::string developerId;
    std::string token;
    int interstitialLoads = 0;
    int rewardedLoads = 0;
    int shows = 0;  // shows that put an ad on screen
    bool adOnScreen = false;
    std::vector<std::string> calls;  // method names, in call order
  };
  static Observed Seen();
};

}  // namespace platform::kidoz
