#pragma once

#include <string>
#include <vector>

#include "platform/simulated_ad_plan.h"
#include "platform/simulated_ad_sdk.h"
#include "platform/superawesome/super_awesome_sdk.h"

namespace platform::superawesome {

/// The SuperAwesome SDK as it behaves on a phone, behind `Sdk()`.
///
/// - Loads before `Init` fail, and so do loads of placement ids that cannot exist (0 or below).
/// - A load is answered `LoadSeconds()` later, at the start of a frame, through the format's callback:
///   "loaded" when the network has an ad for the placement (the SDK then holds it), "empty" when it has
///   none, "failed to load" on an error. A load asked while that placement loads is ignored; one asked
///   while its ad is held answers "already loaded" on the next frame. In test mode every load fills.
/// - `Play` of a placement without a held ad, or while a full-screen ad is up, answers "failed to show" on
///   the next frame. Otherwise the ad is used and the show's `AdPlan` (`AdPlans::Next()`) says how it
///   goes: a failed plan answers "failed to show", a plan `ClosedUnopened` only "closed", on the next
///   frame; otherwise the ad is a `SimulatedFullScreenAd` that covers the game, and on the first frame
///   after it the SDK reports, in order, "shown", a tap ("clicked"), a video's end ("ended", only for a
///   video watched to its end) and "closed" (not for `NoCloseEvent`). A video whose close button is
///   disabled cannot be closed early: it plays to its end.
/// - A format without a callback reports nothing.
///
/// Tests choose the fill per placement through the static controls and the endings through `AdPlans`;
/// each fresh process starts with every load filling and every ad watched to the end.
class SimulatedSuperAwesome {
 public:
  enum class Format { Interstitial, Video };
  enum class Orientation { Any, Portrait, Landscape };
  enum class CloseButton { Enabled, EnabledWithWarning, Disabled };

  static constexpr double LOAD_SECONDS = 1.5;
  static constexpr const char* UNAVAILABLE_MESSAGE = "AwesomeAds native plugin is not available";

  static double LoadSeconds();
  static void SetLoadSeconds(double seconds);

  /// The answer of every load that has no queued answer and no placement answer (`AdFill::Fill` at first).
  static void SetDefaultFill(AdFill fill);
  /// The standing answer for one placement id.
  static void SetPlacementFill(int placementId, AdFill fill);
  /// Answers for the next loads of one format, in order, before any standing answer.
  static void QueueFill(Format format, AdFill fill);

  /// The SDK drops the held ad of a placement without telling the app (an ad that expired).
  static void ExpireAd(Format format, int placementId);

  /// A device without the SDK's native side: every call throws.
  static void SetUnavailable(bool unavailable);

  struct FormatSeen {
    bool production = false;
    bool staging = false;
    bool testMode = false;
    Orientation orientation = Orientation::Any;
    bool hasCallback = false;
    std::vector<int> loads;  // placement ids, in request order
    std::vector<int> plays;
  };
  struct Observed {
    bool initialized = false;
    bool loggingEnabled = false;
    FormatSeen interstitials;
    FormatSeen videos;
    CloseButton videoCloseButton = CloseButton::Enabled;
    int shows = 0;  // shows that put an ad on screen
    bool adOnScreen = false;
    std::vector<std::string> calls;  // method names, in call order
  };
  static Observed Seen();
};

}  // namespace platform::superawesome
