#pragma once

#include "engine/event.h"

namespace Pipwick {

/// The hub's drawing-order counter and its sound mute switch. Process-wide; main thread.
class SubscriptionUtils {
 public:
  static constexpr int CANVAS_SORT_ORDER_START = 200;
  static constexpr const char* MUTE_SOUNDS_KEY = "subscription_mute_sounds";

  /// The sorting order the next hub screen or popup takes for its canvas; each one that opens takes the
  /// current value and raises it by one (`TakeCanvasSortOrder`). 200 in a fresh process.
  static inline int CanvasSortOrder = CANVAS_SORT_ORDER_START;
  /// The current value of `CanvasSortOrder`, which then goes up by one.
  static int TakeCanvasSortOrder() { return CanvasSortOrder++; }

  /// Whether the hub's sounds are muted: the saved int "subscription_mute_sounds" is 1 (absent reads 0).
  static bool SubscriptionSoundsMuted();
  /// Saves 1 or 0 under "subscription_mute_sounds", then raises `OnSubscriptionMuteSoundsValueChanged`.
  static void SetSubscriptionSoundsMuted(bool muted);
  static engine::Event<bool>& OnSubscriptionMuteSoundsValueChanged();
};

}  // namespace Pipwick
