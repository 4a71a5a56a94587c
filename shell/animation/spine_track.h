#pragma once

#include "engine/skeleton/animation_state.h"

/// One track of an animation driver: its number, the speed every entry the driver puts on it runs at,
/// and the entry the driver last put there.
struct SpineTrack {
  int index = 0;
  float timeScale = 1;
  engine::TrackEntryPtr track;

  /// Stores `s` for later entries and applies it to the current one at once.
  void setTimeScale(float s);
  /// Makes `entry` the current one and gives it the stored time scale.
  void setAnimation(engine::TrackEntryPtr entry);
  /// Holds the current entry still (its time scale 0); the stored scale is kept.
  void pause();
  /// Back to the stored scale after `pause`.
  void continueT();
};
