#pragma once

#include <functional>
#include <string>

namespace platform {

/// A native activity shown over the game's, the way a full-screen ad comes up on a phone. While it is up
/// the game's activity is paused: the engine gets focus false and pause true when it opens, runs no frames,
/// and gets pause false and focus true when it closes. Time keeps passing on the device meanwhile: the host
/// lets it pass with `AdvanceTime` instead of running frames, and the first frame after the close carries
/// the time spent away (`TakeTimeAway`), as the first frame after a resume does on a phone.
///
/// One activity at a time. Main thread only.
class FullScreenActivity {
 public:
  /// Called with the device time that passes while the activity is up; the activity's owner calls `Close`
  /// from it (or at any other time) when the activity finishes.
  using Advance = std::function<void(double seconds)>;
  /// Called once the activity has come up, after the game lost focus and paused.
  using Opened = std::function<void()>;

  /// Asks for the activity. As with starting an Android activity, nothing happens during the call: the
  /// activity comes up at the end of the current frame (at the end of the next frame when none runs), and
  /// only then does the game lose focus and pause. False when an activity is already up or asked for.
  static bool Start(const std::string& name, Advance advance, Opened opened = {});
  /// Ends the activity: a pending one is dropped without ever coming up; an open one closes and the game
  /// gets pause false and focus true at once.
  static void Close();

  /// True while an activity is up (the game is paused).
  static bool IsOpen();
  /// True from `Start` until the activity comes up.
  static bool IsPending();
  /// The name given to `Start` while an activity is pending or up, else "".
  static std::string Name();
  /// Device seconds the current activity has been up.
  static double OpenSeconds();

  /// Lets `seconds` pass on the device while an activity is up; nothing otherwise.
  static void AdvanceTime(double seconds);
  /// Lets time pass in steps of `step` until the activity closes or `limit` seconds have passed; returns
  /// the seconds that passed. For tests and the host.
  static double RunUntilClosed(double step = 1.0 / 64, double limit = 3600);
  /// The device time spent under activities since the last call; the caller adds it to the next frame.
  static double TakeTimeAway();
  /// One step of the device, as the host's loop makes it: while an activity is up, `seconds` pass on the
  /// device and the game runs no frame; otherwise the engine runs one frame of `seconds` plus the time
  /// spent away. True when a frame ran. For tests that run frames the way the host does.
  static bool Step(double seconds);
  /// What `TakeTimeAway` would answer, left in place.
  static double PendingTimeAway();
};

}  // namespace platform
