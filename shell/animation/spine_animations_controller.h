#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/animation/spine_ani.h"
#include "shell/animation/spine_track.h"

/// The game's driver over one skeleton: binds animations to track numbers and plays, queues and resets
/// them so that every entry it puts on a track (play, random play, reset, first use) runs at that track's
/// stored time scale. A track slowed down or sped up keeps its speed through the next `PlayAni`; entries
/// queued by `AddToPlaySequence` are the exception and start at the default speed.
///
/// Owned by the animated object's component. With no valid skeleton, plays return null and write one log
/// line; tracks are still handed out.
class SpineAnimationsController {
 public:
  explicit SpineAnimationsController(engine::SkeletonAnimation* skeleton);

  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  /// Track records by number, made on first use.
  std::map<int, std::unique_ptr<SpineTrack>> tracks;
  /// The next free track number for `AddRef(refAni)`.
  int aniInd = 0;
  /// An entry the owner wants to watch; set and read by the owner.
  engine::TrackEntryPtr trackableEntry;

  /// Binds `refAni` to track `trackInd`; the next free track becomes `trackInd` + 1.
  SpineAni AddRef(const engine::AnimationReference& refAni, int trackInd);
  /// Binds `refAni` to the next free track and moves that on by one.
  SpineAni AddRef(const engine::AnimationReference& refAni);
  /// Binds every reference to `trackInd`; the next free track becomes `trackInd` + 1.
  std::vector<SpineAni> AddRef(const std::vector<engine::AnimationReference>& refAnis, int trackInd);

  /// The record of track `ind`. On first use it is made (time scale 1) with an empty animation put on that
  /// track of the state (no delay) as its entry.
  SpineTrack* GetTrack(int ind);

  /// Sets the animation on its track, replacing what plays and is queued there, at the track's time
  /// scale; the entry becomes the track's. Returns it (null when nothing plays).
  engine::TrackEntryPtr PlayAni(const SpineAni& ani, bool loop);
  /// Plays one element of `anis`, drawn uniformly. Nothing (one log line) for an empty list.
  void PlayRandomAni(const std::vector<SpineAni>& anis, bool loop);
  /// Sets the track's stored and current time scale to `timeScale`, then queues the animation behind the
  /// track's last entry `delay` seconds after it (0 or less: counted from its end). Returns the queued
  /// entry, which runs at the default speed.
  engine::TrackEntryPtr AddToPlaySequence(const SpineAni& ani, bool loop, float delay, float timeScale);

  /// Clears the track, puts the whole skeleton into its setup pose, advances the skeleton by one frame
  /// time and leaves an empty animation on the track (at the stored time scale).
  void ResetTrack(SpineTrack* track);
  /// As `ResetTrack` without the setup pose and the frame advance.
  void ClearTrack(SpineTrack* track);
  /// `ResetTrack` on the animation's track.
  void RemoveAnimation(const SpineAni& ani);
  /// Sets `trackableEntry`.
  void TrackEntry(engine::TrackEntryPtr entry);
  /// Does nothing.
  void PlayAniFromRef(const engine::AnimationReference& refAni);

 private:
  /// The skeleton's state, or null (one log line naming `operation`).
  engine::AnimationState* State(const char* operation) const;
};
