#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

/// Raw finger events as the device reports them, fed by the host's input script or by tests and consumed
/// by the touch input layer once per frame.
struct FingerEvent {
  enum class Kind { Down, Move, Up, Cancel } kind = Kind::Down;
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin bottom left
};

class InputFeed {
 public:
  static void Push(const FingerEvent& e);
  /// Everything pushed since the last call, in order.
  static std::vector<FingerEvent> Take();
};

}  // namespace engine
