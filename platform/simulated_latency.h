#pragma once

#include <functional>

namespace platform {

/// Delivery of the simulated SDKs' answers. A real SDK answers a request later, on a thread of its own,
/// and its continuation reaches the game on the main thread; the simulations do the same on the engine's
/// unscaled clock (the fake clock in tests): an answer scheduled with `After` runs on the main thread at
/// the start of the first frame whose unscaled time has reached its due time, never inside the call that
/// asked for it. Answers due in the same frame run in the order they were scheduled.
class SimulatedLatency {
 public:
  static void After(double seconds, std::function<void()> fn);
  /// Answers scheduled and not yet delivered.
  static int Pending();
};

}  // namespace platform
