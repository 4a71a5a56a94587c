#pragma once

#include <cstdint>

namespace Pipwick {

/// Frame rates of the running application, reported as Google Analytics "FPS" events: the run's average
/// after its first and fifth minute, and the last minute's average after any other minute in which no
/// hit has left the device for 300 s. Owned and stepped by the SDK root.
class FPSTracker {
 public:
  double total_time = 0;        // seconds
  double last_minute_time = 0;  // seconds
  int64_t total_frames = 0;
  int64_t last_minute_frames = 0;
  int64_t minutes_passed = 0;

  /// Every counter back to 0.
  void Init();
  /// Counts one frame of `frameSeconds` (the SDK's configured-cap unscaled frame time when not given).
  void Update();
  void Update(double frameSeconds);

  /// `x` rounded to the nearest integer, halves to the even neighbour.
  static int64_t RoundHalfEven(double x);
};

}  // namespace Pipwick
