#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Skeleton;
class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

/// One animation put on a track: playing (the track's current entry) or queued behind it. Entries stay
/// valid for as long as anyone holds them; an entry that was replaced or cleared simply no longer plays.
///
/// Notifications, raised after the state's `Update` has moved every track (or at once by the call that
/// caused them), each first to the entry's listeners and then to the state's:
/// - `Start`: the entry became its track's current entry.
/// - `Event`: the animation passed one of its named events.
/// - `Complete`: the animation reached its end: once for an entry that does not loop, at the end of every
///   pass for one that loops. An animation without length (the empty animation) completes once, at once.
/// - `End`: the entry stopped being current (replaced, cleared, or followed by its queued successor).
///   Entries dropped from a queue before they started raise nothing.
class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
 public:
  TrackEntry(int track, const Animation* animation, bool loop) : loop(loop), track_(track), animation_(animation) {}

  const Animation* animation() const { return animation_; }
  const std::string& animationName() const { return animation_->name; }
  int trackIndex() const { return track_; }
  /// Speed of this entry relative to the state (0 holds it still).
  float timeScale = 1;
  bool loop;

  /// For a queued entry: the point of the entry before it (in that entry's track time) at which this
  /// one starts. For the first entry of an empty track: seconds still to wait. 0 once it plays.
  float delay() const { return delay_; }
  /// Seconds this entry has played, at its own time scale.
  float trackTime() const { return track_time_; }
  /// Where in the animation this entry stands (wrapped for a loop, held at the end otherwise).
  float animationTime() const { return animation_->LocalTime(track_time_, loop); }
  /// True once the animation reached its end at least once.
  bool isComplete() const { return completed_; }
  /// The entry queued behind this one, or null.
  TrackEntryPtr next() const { return next_; }

  engine::Event<TrackEntry*> Start;
  engine::Event<TrackEntry*> End;
  engine::Event<TrackEntry*> Complete;
  engine::Event<TrackEntry*, const AnimationEvent&> Event;

 private:
  friend class AnimationState;
  int track_;
  const Animation* animation_;
  float delay_ = 0;
  float track_time_ = 0;
  bool advanced_ = false;   // events at time 0 fire on the first advance
  bool completed_ = false;  // for entries that do not loop: Complete fired
  bool ended_ = false;
  TrackEntryPtr next_;
};

/// The animation state of one skeleton: numbered tracks, each with a current entry and a queue behind
/// it. Every track poses the bones its animation keys, in track order, so a higher track wins where two
/// key the same bone. This runtime does not blend: a new animation takes over at once.
///
/// Queue rule (`AddAnimation`): a positive delay starts the new entry that many seconds (of the track
/// time of the entry before it) after that entry started; a delay of 0 or less counts from the end of the
/// entry before it (its duration, or the end of its current pass when it loops; at once after an entry
/// without length), so -0.25 starts a quarter second before that end.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  /// Speed of every track.
  float timeScale = 1;

  /// Replaces the track's current entry and its queue with `animation`, started now. Null (with one log
  /// line) for an unknown animation name or a negative track.
  TrackEntryPtr SetAnimation(int track, const std::string& animationName, bool loop);
  TrackEntryPtr SetAnimation(int track, const Animation* animation, bool loop);
  /// Queues `animation` behind the last entry of the track (see the queue rule); on an empty track it
  /// becomes current at once and waits `delay` seconds before it plays.
  TrackEntryPtr AddAnimation(int track, const std::string& animationName, bool loop, float delay);
  TrackEntryPtr AddAnimation(int track, const Animation* animation, bool loop, float delay);
  /// As `SetAnimation` and `AddAnimation` with the empty animation, which keys nothing and has no length.
  TrackEntryPtr SetEmptyAnimation(int track);
  TrackEntryPtr AddEmptyAnimation(int track, float delay);
  static const Animation* EmptyAnimation();

  /// Removes the track's current entry (which ends) and its queue. The skeleton keeps its pose.
  void ClearTrack(int track);
  void ClearTracks();

  /// The track's current entry, or null.
  TrackEntryPtr GetCurrent(int track) const;
  /// One more than the highest track number used.
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  /// Moves every track on by `delta` × `timeScale` seconds, starts queued entries whose time has come
  /// and raises the notifications of everything passed.
  void Update(float delta);
  /// Poses the skeleton with every track's current entry (entries still waiting for their delay do not).
  void Apply(Skeleton& skeleton) const;

  engine::Event<TrackEntry*> Start;
  engine::Event<TrackEntry*> End;
  engine::Event<TrackEntry*> Complete;
  engine::Event<TrackEntry*, const AnimationEvent&> Event;

 private:
  enum class Kind { Start, End, Complete, Event };
  struct Pending {
    Kind kind;
    TrackEntryPtr entry;
    AnimationEvent event;
  };
  const Animation* Find(const std::string& name, const char* operation) const;
  bool ValidTrack(int track, const char* operation) const;
  void SetCurrent(int track, TrackEntryPtr entry);
  void EndCurrent(int track);
  void AdvanceEntry(TrackEntry& entry, float newTime);
  void Queue(Kind kind, const TrackEntryPtr& entry, const AnimationEvent* event = nullptr);
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<TrackEntryPtr> tracks_;
  std::deque<Pending> pending_;
  bool draining_ = false;
};

}  // namespace engine
