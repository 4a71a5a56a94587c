#pragma once

namespace platform {

/// How the simulated network answers one load request: with an ad, with no ad to offer, or with an error.
enum class AdFill { Fill, NoFill, Error };

/// How one full-screen ad of a simulated network goes.
enum class AdEnding {
  Watched,       // the child watches it to the end, then closes it
  ClosedEarly,   // the child closes it before the end (where the ad lets them)
  FailsToShow,   // the SDK cannot put it on screen
  NoCloseEvent,  // it is watched and closed, but the SDK never reports the close
  StaysOpen,     // it stays on screen until a test finishes it
};

/// The next show of a simulated network: its ending, the seconds the ad stays on screen (below 0: the
/// ad's whole length for `Watched` and `NoCloseEvent`, 2 s for `ClosedEarly`) and whether the child taps
/// the ad while it is up.
struct AdShowScript {
  AdEnding ending = AdEnding::Watched;
  double seconds = -1;
  bool click = false;
};

/// What the simulated ad SDKs share about the phone they run on.
///
/// An ad SDK works on its own time: a load request is answered a moment later, and the events it reports
/// reach the game on the main thread at the start of a frame (before the components' frame steps), never
/// inside the call that asked for them (`SimulatedLatency`). A full-screen ad is a view of the SDK's own that covers the game:
/// while it is up the app has lost focus and is paused, and the device's clock moves on without the game
/// running its frames. When the view goes away the app resumes and regains focus, and the SDK's queued
/// events are delivered.
class SimulatedAdSdk {
 public:
  /// A full-screen ad view covers the game: the app loses focus and pauses (the game's focus and pause
  /// hooks run). Covers nest: only the first one pauses.
  static void CoverApp();
  /// The view is gone: once the last cover is lifted the app resumes and regains focus.
  static void UncoverApp();
  static bool AppCovered();

  /// `seconds` pass on the device's clock while the covered game runs no frames. Only a clock under test
  /// control is moved; the system clock moves by itself.
  static void PassTimeBehindAd(double seconds);
};

}  // namespace platform
