/*
 * Keeps a track's stored speed apart from its entry's, so pausing can zero one and continuing can
 * copy the other back.
 */
#include "shell/animation/spine_track.h"

void SpineTrack::setTimeScale(float s) {
  timeScale = s;
  if (track) track->timeScale = s;
}

void SpineTrack::setAnimation(engine::TrackEntryPtr entry) {
  track = std::move(entry);
  if (track) track->timeScale = timeScale;
}

// A new entry or a `setTimeScale` call during the pause takes the stored speed and so moves again.
void SpineTrack::pause() {
  if (track) track->timeScale = 0;
}

void SpineTrack::continueT() {
  if (track) track->timeScale = timeScale;
}
