#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger as the touch layer reports it for the current frame.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 deltaPosition;  // movement since the previous frame
  bool operator==(const Touch&) const = default;
};

/// The per-frame touch list. At the start of every frame it takes the raw finger events of `InputFeed`
/// (pushed by the host's input script or by tests) and turns them into one `Touch` per finger:
/// - a finger that went down is `Began` for exactly one frame, then `Moved` on frames it moved and
///   `Stationary` on frames it did not;
/// - a finger that lifted (or was cancelled) is `Ended` (`Canceled`) for one frame and gone the next;
/// - several moves of one finger within a frame add up to one `Moved` with the summed delta;
/// - a move or lift that arrives in the frame a finger went down is kept for the next frame, so every
///   finger is seen `Began` first, and the order of one finger's events is never lost.
/// Events for unknown fingers (a move or lift without a down) are ignored; a second down for a finger that
/// is still held is ignored too.
class Input {
 public:
  static const std::vector<Touch>& touches();
  static int touchCount();
  /// The touch at `index` of this frame's list; an empty touch for an index out of range.
  static Touch GetTouch(int index);
  /// True on the frame the primary pointer went down: the oldest finger of this frame's list began this
  /// frame, so no earlier finger is still held (as a mouse's main button stands for the first finger).
  static bool PrimaryPointerDown();

  /// Hooks the touch layer into the engine's frame (idempotent; the engine components' registration calls
  /// it after every process reset).
  static void Install();
  /// The per-frame step (normally run by the engine before the frame's hooks).
  static void Update();
};

}  // namespace engine
