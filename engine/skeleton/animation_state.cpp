/*
 * Plays animations on numbered tracks, each with a current entry and a linked queue behind it, and
 * reports what happens to listeners. Update moves the entries and switches to queued ones, while
 * Apply only reads the resulting times to pose a skeleton. Changes merely queue their
 * notifications, and Drain delivers them once the tracks are consistent, so listeners may call
 * back into the state.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

namespace {
// More passes of a looping animation than this in one update are skipped over without notifications.
constexpr int MAX_PASSES_PER_UPDATE = 1000;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const Animation* AnimationState::EmptyAnimation() {
  static const Animation empty = [] {
    Animation a;
    a.name = "<empty>";
    return a;
  }();
  return &empty;
}

const Animation* AnimationState::Find(const std::string& name, const char* operation) const {
  const Animation* a = data_->FindAnimation(name);
  if (!a) Log::Warning(std::string("AnimationState::") + operation + ": " + data_->name() + " has no animation " + name);
  return a;
}

bool AnimationState::ValidTrack(int track, const char* operation) const {
  if (track >= 0) return true;
  Log::Warning(std::string("AnimationState::") + operation + ": no track " + std::to_string(track));
  return false;
}

void AnimationState::Queue(Kind kind, const TrackEntryPtr& entry, const AnimationEvent* event) {
  pending_.push_back({kind, entry, event ? *event : AnimationEvent{}});
}

void AnimationState::Drain() {
  if (draining_) return;  // the outer drain delivers what listeners cause
  draining_ = true;
  while (!pending_.empty()) {
    // Taken out of the queue before the listeners run, as they may add more; the moved pointer
    // also keeps the entry alive when a listener clears its track.
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    TrackEntry* e = p.entry.get();
    switch (p.kind) {
      case Kind::Start:
        e->Start.Invoke(e);
        Start.Invoke(e);
        break;
      case Kind::End:
        e->End.Invoke(e);
        End.Invoke(e);
        break;
      case Kind::Complete:
        e->Complete.Invoke(e);
        Complete.Invoke(e);
        break;
      case Kind::Event:
        e->Event.Invoke(e, p.event);
        Event.Invoke(e, p.event);
        break;
    }
  }
  draining_ = false;
}

// Leaves the End notification pending, so the caller has to run Drain afterwards.
void AnimationState::EndCurrent(int track) {
  if (track >= trackCount() || !tracks_[track]) return;
  TrackEntryPtr old = std::move(tracks_[track]);
  tracks_[track] = nullptr;
  old->next_ = nullptr;  // a queue that never started is dropped silently
  if (!old->ended_) {
    old->ended_ = true;
    Queue(Kind::End, old);
  }
}

void AnimationState::SetCurrent(int track, TrackEntryPtr entry) {
  if (track >= trackCount()) tracks_.resize(track + 1);
  EndCurrent(track);
  tracks_[track] = entry;
  Queue(Kind::Start, entry);
}

TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const Animation* a = Find(name, "SetAnimation");
  return a ? SetAnimation(track, a, loop) : nullptr;
}

TrackEntryPtr AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
  if (!animation || !ValidTrack(track, "SetAnimation")) return nullptr;
  auto entry = std::make_shared<TrackEntry>(track, animation, loop);
  SetCurrent(track, entry);
  // Start is delivered before the caller has the entry, so a listener added to the returned entry
  // misses it, unless this call came from inside a listener, where the outer drain delivers it
  // later.
  Drain();
  return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  const Animation* a = Find(name, "AddAnimation");
  return a ? AddAnimation(track, a, loop, delay) : nullptr;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const Animation* animation, bool loop, float delay) {
  if (!animation || !ValidTrack(track, "AddAnimation")) return nullptr;
  auto entry = std::make_shared<TrackEntry>(track, animation, loop);
  TrackEntryPtr last = GetCurrent(track);
  if (!last) {
    // On an empty track Start goes out even if the entry then has to wait; a zero or negative
    // delay means no wait.
    entry->delay_ = delay > 0 ? delay : 0;
    SetCurrent(track, entry);
    Drain();
    return entry;
  }
  while (last->next_) last = last->next_;
  // A delay of 0 or less is turned into a point on the last entry's track time. For a loop of
  // length 1 at time 1.25, delay 0 becomes 1 * (1 + 1) = 2, the end of the running pass.
  if (delay <= 0) {
    float duration = last->animation_->duration;
    if (duration > 0) {
      if (last->loop) {
        delay += duration * (1 + std::floor(last->track_time_ / duration));
      } else {
        delay += std::max(duration, last->track_time_);
      }
    } else {
      delay += last->track_time_;
    }
    if (delay < 0) delay = 0;
  }
  entry->delay_ = delay;
  last->next_ = entry;
  return entry;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track) { return SetAnimation(track, EmptyAnimation(), false); }

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float delay) {
  return AddAnimation(track, EmptyAnimation(), false, delay);
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= trackCount()) return;
  EndCurrent(track);
  Drain();
}

void AnimationState::ClearTracks() {
  // The ends are all queued before a listener runs, so an animation that a listener sets in
  // response is not cleared by this loop.
  for (int i = 0; i < trackCount(); ++i) EndCurrent(i);
  Drain();
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= trackCount()) return nullptr;
  return tracks_[track];
}

void AnimationState::AdvanceEntry(TrackEntry& e, float newTime) {
  float duration = e.animation_->duration;
  // Times passed in this step: (low, high], counting from before the start on the first step.
  float low = e.advanced_ ? e.track_time_ : -1;
  float high = newTime;
  e.track_time_ = newTime;
  e.advanced_ = true;
  TrackEntryPtr self = e.shared_from_this();
  if (!e.loop || duration <= 0) {
    for (auto& ev : e.animation_->events)
      if (ev.time > low && ev.time <= high && ev.time <= duration) Queue(Kind::Event, self, &ev);
    // With low at -1 on the first step, an animation of length 0 also starts below its end and
    // completes at once.
    if (!e.completed_ && low < duration && high >= duration) {
      e.completed_ = true;
      Queue(Kind::Complete, self);
    }
    return;
  }
  // Without the clamp, the -1 of the first step would yield negative passes and report completions
  // that never happened.
  int first = low < 0 ? 0 : static_cast<int>(std::floor(low / duration));
  int last = static_cast<int>(std::floor(high / duration));
  if (last - first > MAX_PASSES_PER_UPDATE) first = last - MAX_PASSES_PER_UPDATE;
  for (int pass = first; pass <= last; ++pass) {
    float base = pass * duration;
    for (auto& ev : e.animation_->events) {
      float at = base + ev.time;
      // Leaving out low and including high keeps a boundary from firing twice. A step from 0.9 to
      // 1.1 with length 1 gives Complete for pass 0, then the event at time 0 of pass 1.
      if (ev.time < duration && at > low && at <= high) Queue(Kind::Event, self, &ev);
    }
    float end = base + duration;
    if (end > low && end <= high) {
      e.completed_ = true;
      Queue(Kind::Complete, self);
    }
  }
}

// Each track spends the delta in portions: waiting, playing up to a switch, then playing the
// successor with what is left, so one large delta can pass through several entries.
void AnimationState::Update(float delta) {
  delta *= timeScale;
  if (delta < 0) delta = 0;
  for (int track = 0; track < trackCount(); ++track) {
    TrackEntryPtr e = tracks_[track];
    float remaining = delta;
    while (e) {
      if (e->delay_ > 0 && !e->advanced_) {  // the first entry of a track waits for its delay
        if (remaining < e->delay_) {
          e->delay_ -= remaining;
          break;
        }
        remaining -= e->delay_;
        e->delay_ = 0;
      }
      float scale = e->timeScale > 0 ? e->timeScale : 0;
      float local = remaining * scale;
      TrackEntryPtr next = e->next_;
      if (next && e->track_time_ + local >= next->delay_) {
        // Playing stops at the switch point, so events of this entry beyond it are not raised. The
        // need is in the entry's own time and is divided by scale to charge the delta: at scale 2,
        // a need of 1 uses up 0.5.
        float need = std::max(0.0f, next->delay_ - e->track_time_);
        AdvanceEntry(*e, e->track_time_ + need);
        remaining = scale > 0 ? std::max(0.0f, remaining - need / scale) : remaining;
        // A positive delay on an entry that has not advanced reads as a wait at the top of the
        // loop, so leaving it set would hold the successor a second time.
        next->delay_ = 0;
        next->advanced_ = false;
        e->next_ = nullptr;
        tracks_[track] = nullptr;
        e->ended_ = true;
        Queue(Kind::End, e);
        tracks_[track] = next;
        Queue(Kind::Start, next);
        e = next;
        continue;
      }
      AdvanceEntry(*e, e->track_time_ + local);
      break;
    }
  }
  Drain();
}

void AnimationState::Apply(Skeleton& skeleton) const {
  for (auto& e : tracks_) {
    if (!e || (e->delay_ > 0 && !e->advanced_)) continue;
    e->animation_->Apply(skeleton, e->track_time_, e->loop);
  }
}

}  // namespace engine
