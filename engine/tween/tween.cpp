/*
 * Runs tweens and sequences from one shared list of cores that Update advances after each frame. A
 * factory makes a core through NewCore and fills in its closures; Update adds the frame time to
 * the core's position, and Goto turns that position into a loop index and an eased progress,
 * writes the value and fires the callbacks. A sequence is a core too: Goto passes its time to
 * GotoChildren, which calls Goto on the children. The public handles lock a reference to the core
 * on each call, so they do nothing once it is gone. Killing only marks a core as ended; the next
 * Update removes it.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace engine {

// For a child tween, this shared pointer is what keeps the core alive after Update has dropped it
// from the active list.
struct SequenceEntry {
  float at = 0;
  std::shared_ptr<TweenCore> tween;  // or
  std::function<void()> callback;
};

// The whole state of one tween or sequence. Settings are written through the handles, play state
// by Goto and its helpers. `position` drives top-level cores only: a child is handed its time by
// its sequence.
struct TweenCore {
  int id = 0;
  std::string name;

  // Target: the tween stops when it is destroyed.
  bool hasTarget = false;
  Object* target = nullptr;
  std::weak_ptr<Object> targetLife;
  GameObject* targetObject = nullptr;  // the scene object of the target

  // Timing.
  float duration = 0;  // of one play; for a speed-based tween the speed until it starts
  bool speedBased = false;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::shared_ptr<AnimationCurve> curve;
  bool ignoreTimeScale = false;

  // State.
  float position = 0;  // seconds since it was made, delay included
  bool started = false;
  bool paused = false;
  bool ended = false;  // completed or killed
  bool inSequence = false;
  // Needed because a child in a sequence is not marked ended when it finishes and is visited again
  // on later frames; the flag keeps OnComplete to one call per play.
  bool completeFired = false;
  int completedLoops = 0;
  // Increments alter the stored ends for good, so this counts those already made and is not reset
  // by a rewind.
  int incrementsApplied = 0;

  // What it changes: `capture` reads the start values (returning the distance to travel), `apply` writes
  // the value at an eased progress, `increment` moves start and end on by one change.
  std::function<float()> capture;
  std::function<void(float)> apply;
  std::function<void()> increment;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

  // Sequences.
  bool isSequence = false;
  std::vector<SequenceEntry> entries;
  float lastAppendAt = 0;
  // Starts below zero so that a callback placed at time 0 lies after the previous time and fires
  // on the first visit.
  float lastChildTime = -1;
  int sequenceLoop = 0;
};

namespace {

struct TweenState {
  std::vector<std::shared_ptr<TweenCore>> active;
  int nextId = 1;
  bool hooked = false;
};

TweenState& State() {
  static TweenState s;
  return s;
}

// Replacing the whole state also clears `hooked`, so the next tween made adds Update to the frame
// hook again.
ProcessState::Registrar reset("engine::Tweens", [] { State() = TweenState{}; });

bool TargetAlive(const TweenCore& c) {
  if (!c.hasTarget) return true;
  // The weak pointer is tested first: once it has expired, `target` dangles and must not be
  // dereferenced.
  return !c.targetLife.expired() && !c.target->IsDestroyed();
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5 seconds. Endless
// tweens give -1, which callers must not use as a time.
float FullDuration(const TweenCore& c) {
  if (c.loops < 0) return -1;
  return c.delay + c.duration * static_cast<float>(c.loops);
}

void Call(const std::function<void()>& fn, const char* where) {
  if (fn) Engine::Guard(where, nullptr, fn);
}

// A custom curve takes precedence over the named ease.
float Eased(const TweenCore& c, float p) { return c.curve ? c.curve->Evaluate(p) : EaseValue(c.ease, p); }

// Halted: killed, or (outside a sequence) finished.
bool Halted(const TweenCore& c) { return c.ended; }

void Goto(TweenCore& c, float pos);

// Moves the items of a sequence to `time`. Going forward, callbacks in the interval (previous,
// time] fire, so one long frame skips none and none fires twice; going backward, no callback
// fires. Finished children are written again on every visit, clamped to their end.
void GotoChildren(TweenCore& seq, float time) {
  bool forward = time >= seq.lastChildTime;
  float previous = seq.lastChildTime;
  seq.lastChildTime = time;
  auto visit = [&](SequenceEntry& e) {
    if (e.callback) {
      if (forward && e.at > previous && e.at <= time) Call(e.callback, "Sequence callback");
      return;
    }
    TweenCore& t = *e.tween;
    if (t.ended || !TargetAlive(t)) return;
    float local = time - e.at;
    // A child whose turn has not come is left alone, so its start value is read only when its time
    // arrives. One already started is held at its beginning instead, which matters when playing
    // backward.
    if (local < 0 && !t.started) return;
    Goto(t, Mathf::Clamp(local, 0.0f, std::max(0.0f, FullDuration(t))));
  };
  // Copy: a callback may add to the sequence.
  auto entries = seq.entries;
  if (forward) {
    for (auto& e : entries) {
      if (seq.ended) return;
      visit(e);
    }
  } else {
    // Reverse order lets the earlier child write last. With A at 0..1 and B at 1..2 moving the
    // same value, going back to 0.5 first puts B at its start, then A at its middle, which is the
    // value that stays.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (seq.ended) return;
      visit(*it);
    }
  }
}

// Back to the start of the timeline for the next play (the start values read in the first play are kept).
void RewindChildren(TweenCore& seq) {
  for (auto it = seq.entries.rbegin(); it != seq.entries.rend(); ++it) {
    if (!it->tween) continue;
    TweenCore& t = *it->tween;
    if (t.ended || !TargetAlive(t) || !t.started) continue;
    if (t.apply) t.apply(Eased(t, 0));
    if (t.isSequence) {
      RewindChildren(t);
      t.sequenceLoop = 0;
    }
    t.completedLoops = 0;
    t.completeFired = false;
  }
  seq.lastChildTime = -1;
}

// Puts a tween at `pos` seconds, delay included. User callbacks run at several points and may kill
// the tween, hence the repeated Halted checks.
void Goto(TweenCore& c, float pos) {
  if (Halted(c)) return;
  if (pos < c.delay) {
    // Only a sequence moves a started tween back before its delay.
    if (c.started && c.apply) c.apply(Eased(c, 0));
    return;
  }
  // First arrival past the delay: start values are read now, not when the tween was made. Capture
  // must come before `duration` is used, since a sequence settles its length there and a
  // speed-based tween needs the distance: 10 units at speed 4 become 2.5 seconds. A speed of 0
  // gives duration 0, so it ends at once.
  if (!c.started) {
    c.started = true;
    float distance = c.capture ? c.capture() : 0;
    if (c.speedBased) c.duration = c.duration > 0 ? distance / c.duration : 0;
    Call(c.onStart, "Tween OnStart");
    if (Halted(c)) return;
  }
  float t = pos - c.delay;
  int loopIndex = 0;
  float progress = 1;
  bool finished = false;
  if (c.duration <= 0) {
    // Nothing to play: it ends at once (even when asked to play forever).
    loopIndex = c.loops > 0 ? c.loops - 1 : 0;
    finished = true;
  } else {
    // With duration 2, t = 5 gives index 2, local time 1 and progress 0.5. The cap keeps the
    // conversion to int in range on an endless tween with a tiny duration.
    double index = std::floor(static_cast<double>(t) / c.duration);
    loopIndex = static_cast<int>(std::min(index, 1e9));
    float local = t - static_cast<float>(loopIndex) * c.duration;
    // The end belongs to the last play: with 2 loops of 2 seconds, t = 4 gives index 2, which is
    // pulled back to play 1 at progress 1 rather than the start of a third.
    if (c.loops > 0 && loopIndex >= c.loops) {
      loopIndex = c.loops - 1;
      local = c.duration;
      finished = true;
    }
    progress = Mathf::Clamp01(local / c.duration);
  }
  // Catches up one change per play, also when a single frame spans several. A tween from 0 to 10
  // that reaches loop index 2 then runs from 20 to 30.
  if (c.loopType == LoopType::Incremental && c.increment)
    while (c.incrementsApplied < loopIndex) {
      c.increment();
      c.incrementsApplied++;
    }
  // Odd plays run backward. Flipping before easing retraces the same curve: progress 0.25 is eased
  // as 0.75. An even number of loops therefore ends at the start value.
  if (c.loopType == LoopType::PingPong && loopIndex % 2 == 1) progress = 1 - progress;

  if (c.isSequence) {
    while (c.sequenceLoop < loopIndex) {
      // Finish the play that just ended before the next one starts.
      bool backwards = c.loopType == LoopType::PingPong && c.sequenceLoop % 2 == 1;
      GotoChildren(c, backwards ? 0 : c.duration);
      if (Halted(c)) return;
      c.sequenceLoop++;
      // A ping-pong play begins where the last one ended, so only the other loop types go back to
      // the start.
      if (c.loopType != LoopType::PingPong) RewindChildren(c);
    }
    // The sequence's own ease bends its timeline: an eased progress of 0.25 in a 4-second sequence
    // puts the children at second 1.
    GotoChildren(c, Eased(c, progress) * c.duration);
  } else if (c.apply) {
    c.apply(Eased(c, progress));
  }
  if (Halted(c)) return;
  Call(c.onUpdate, "Tween OnUpdate");
  // OnStepComplete fires once for each play passed, even if one frame passed several. An endless
  // tween of zero duration counts as one play.
  int done = finished ? (c.loops > 0 ? c.loops : loopIndex + 1) : loopIndex;
  while (c.completedLoops < done) {
    c.completedLoops++;
    Call(c.onStepComplete, "Tween OnStepComplete");
    if (Halted(c)) return;
  }
  if (finished && !c.completeFired) {
    c.completeFired = true;
    // Set before the callback, so OnComplete already sees the tween as inactive. A child stays
    // open because its sequence may play it again or move it backward.
    if (!c.inSequence) c.ended = true;
    Call(c.onComplete, "Tween OnComplete");
  }
}

// Advances each top-level tween by one frame. When its target is gone, a tween ends silently,
// without OnComplete.
void Update() {
  auto& s = State();
  // The copy also keeps the loop valid, since a new tween is pushed onto the active list.
  auto list = s.active;  // tweens made by callbacks start moving next frame
  for (auto& c : list) {
    if (c->ended || c->inSequence || c->paused) continue;
    if (!TargetAlive(*c)) {
      c->ended = true;
      continue;
    }
    float dt = static_cast<float>(c->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
    c->position += dt;
    Goto(*c, c->position);
  }
  auto& a = State().active;
  // Children adopted by a sequence leave the list here as well; from then on the sequence's
  // entries own them.
  a.erase(std::remove_if(a.begin(), a.end(), [](auto& c) { return c->ended || c->inSequence; }), a.end());
}

// Makes a core and puts it in the active list, which holds the owning reference: a tween plays on
// even if the caller drops the handle. The frame hook is added with the first tween.
std::shared_ptr<TweenCore> NewCore(Object* target, float duration) {
  auto& s = State();
  if (!s.hooked) {
    Engine::postFrame().Add(Update);
    s.hooked = true;
  }
  auto c = std::make_shared<TweenCore>();
  c->id = s.nextId++;
  c->duration = duration;
  if (target) {
    c->hasTarget = true;
    c->target = target;
    c->targetLife = target->weak_from_this();
    // Recording the game object behind a component lets a cancel on the object also find tweens
    // aimed at its components.
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      c->targetObject = go;
    } else if (auto* comp = dynamic_cast<Component*>(target)) {
      c->targetObject = comp->gameObject();
    }
  }
  s.active.push_back(c);
  return c;
}

// A dead tween for calls on nothing (a null transform): inactive from the start.
Tween Dead(const char* where) {
  Log::Warning(std::string("Tweens::") + where + ": no target");
  return Tween();
}

float Distance(float a, float b) { return std::fabs(b - a); }
float Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
float Distance(Color a, Color b) {
  return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                   (b.a - a.a) * (b.a - a.a));
}
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Mix(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
// Unclamped, because back and elastic eases pass progress below 0 or above 1 and the overshoot
// must show.
Vector3 Mix(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, t); }
Color Mix(Color a, Color b, float t) { return LerpUnclamped(a, b, t); }
// These Color overloads are preferred to the templates below and work on each channel, alpha
// included.
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
template <class V>
V Add(V a, V b) {
  return a + b;
}
template <class V>
V Sub(V a, V b) {
  return a - b;
}

// A tween of one value between two ends; `get` (optional) reads the start at the start.
template <class V>
Tween MakeValueTween(Object* target, std::function<V()> get, std::function<void(V)> set, V from, V to,
                     float duration) {
  auto c = NewCore(target, duration);
  struct Ends {
    V from, to;
  };
  // The three closures share one Ends object, so what capture reads and increment shifts is what
  // apply mixes.
  auto ends = std::make_shared<Ends>(Ends{from, to});
  c->capture = [ends, get] {
    if (get) ends->from = get();
    return Distance(ends->from, ends->to);
  };
  c->apply = [ends, set](float p) {
    if (set) set(Mix(ends->from, ends->to, p));
  };
  c->increment = [ends] {
    // The ends 0 and 10 become 10 and 20, then 20 and 30.
    V change = Sub(ends->to, ends->from);
    ends->from = ends->to;
    ends->to = Add(ends->to, change);
  };
  return Tween(c);
}

// A quaternion and its negative stand for the same rotation, so the sign of the dot product is
// dropped and the result is at most 180 degrees. The min guards acos against a dot product rounded
// just above 1, which would give NaN.
float AngleBetween(Quaternion a, Quaternion b) {
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2 * std::acos(std::min(dot, 1.0f)) * Mathf::Rad2Deg;
}

// Adds `delta(progress)` to the local rotation the transform had at the start.
Tween MakeTurn(Transform* t, std::function<Quaternion(float)> delta, float degrees, float duration) {
  auto c = NewCore(t->gameObject(), duration);
  auto start = std::make_shared<Quaternion>();
  c->capture = [t, start, degrees] {
    *start = t->localRotation();
    return std::fabs(degrees);
  };
  c->apply = [t, start, delta](float p) { t->SetLocalRotation(*start * delta(p)); };
  c->increment = [start, delta] { *start = *start * delta(1); };
  return Tween(c);
}

// A sequence matches if any child at any depth does. Cancelling by object therefore kills or
// completes the whole sequence, not just that child.
bool Matches(const TweenCore& c, Object* target) {
  if (c.hasTarget && (c.target == target || c.targetObject == target)) return true;
  for (auto& e : c.entries)
    if (e.tween && Matches(*e.tween, target)) return true;
  return false;
}

// Completing jumps to the full duration through Goto, so the value is written and callbacks fire
// as in normal play. Endless tweens have no end to jump to and are just stopped, without
// OnComplete.
void KillCore(TweenCore& c, bool complete) {
  if (c.ended) return;
  if (complete && c.loops >= 0 && TargetAlive(c)) {
    float end = FullDuration(c);
    c.position = end;
    Goto(c, end);
  }
  // Still needed after Goto, which does not mark children in a sequence as ended.
  c.ended = true;
}

template <class Pred>
int KillWhere(Pred pred, bool complete) {
  // Completing runs user callbacks that may make new tweens, so the search goes over a copy.
  auto list = State().active;
  int n = 0;
  for (auto& c : list)
    if (!c->ended && !c->inSequence && pred(*c)) {
      KillCore(*c, complete);
      ++n;
    }
  return n;
}

}  // namespace

// ---- Tween -------------------------------------------------------------------------------------------------

#define WITH_CORE(...)                    \
  if (auto c = core_.lock(); c && !c->ended) { \
    __VA_ARGS__;                          \
  }                                       \
  return *this

// Clears the curve, which would otherwise keep precedence in Eased. Like the other setters, it
// does nothing on an ended or empty tween.
Tween& Tween::SetEase(Ease ease) {
  WITH_CORE(c->ease = ease; c->curve.reset());
}
Tween& Tween::SetEase(AnimationCurve curve) {
  WITH_CORE(c->curve = std::make_shared<AnimationCurve>(std::move(curve)));
}
Tween& Tween::SetDelay(float seconds) {
  WITH_CORE(c->delay = std::max(0.0f, seconds));
}
// Any negative count is stored as -1, and 0 becomes 1. Endless play is refused inside a sequence,
// whose length is summed from its children.
Tween& Tween::SetLoops(int loops, LoopType type) {
  WITH_CORE(c->loops = loops < 0 ? -1 : std::max(1, loops); c->loopType = type;
            if (c->inSequence && c->loops < 0) {
              Log::Warning("Tween.SetLoops: a tween in a sequence cannot play forever; it plays once");
              c->loops = 1;
            });
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  WITH_CORE(c->ignoreTimeScale = ignore);
}
// Ignored after the start, when `duration` has already been turned from a speed into seconds.
Tween& Tween::SetSpeedBased(bool speedBased) {
  WITH_CORE(if (!c->started) c->speedBased = speedBased);
}
// Ids need not stay unique after this: Cancel by id acts on each top-level tween that has it.
Tween& Tween::SetId(int id) {
  WITH_CORE(c->id = id);
}
Tween& Tween::SetName(std::string name) {
  WITH_CORE(c->name = std::move(name));
}
Tween& Tween::OnStart(std::function<void()> fn) {
  WITH_CORE(c->onStart = std::move(fn));
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  WITH_CORE(c->onUpdate = std::move(fn));
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  WITH_CORE(c->onStepComplete = std::move(fn));
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  WITH_CORE(c->onComplete = std::move(fn));
}
#undef WITH_CORE

int Tween::id() const {
  auto c = core_.lock();
  return c ? c->id : 0;
}

// The reference points into the core and lasts no longer than it does, so copy the name to keep
// it.
const std::string& Tween::name() const {
  static const std::string empty;
  auto c = core_.lock();
  return c ? c->name : empty;
}

bool Tween::IsActive() const {
  auto c = core_.lock();
  return c && !c->ended && TargetAlive(*c);
}

bool Tween::IsPlaying() const {
  auto c = core_.lock();
  return IsActive() && !c->paused;
}

void Tween::Kill(bool complete) {
  if (auto c = core_.lock()) KillCore(*c, complete);
}

// Only Update reads this flag, for top-level tweens; a child keeps following its sequence.
void Tween::Pause() {
  if (auto c = core_.lock()) c->paused = true;
}

void Tween::Play() {
  if (auto c = core_.lock()) c->paused = false;
}

// Gives 0 for a speed-based tween that has not started, as its field still holds a speed, and -1
// for an endless one with loops included.
float Tween::Duration(bool includeLoops) const {
  auto c = core_.lock();
  if (!c) return 0;
  if (c->speedBased && !c->started) return 0;
  return includeLoops ? FullDuration(*c) : c->duration;
}

int Tween::CompletedLoops() const {
  auto c = core_.lock();
  return c ? c->completedLoops : 0;
}

// ---- Sequence ----------------------------------------------------------------------------------------------

namespace {
// Takes `tween` into `seq` at `at`; false (with a log line) for a tween that cannot go in.
bool Adopt(TweenCore& seq, const Tween& tween, float at) {
  auto t = tween.core();
  if (!t || t->ended) return false;
  if (t.get() == &seq || t->inSequence || t->started) {
    Log::Warning("Sequence: a tween that is running or already in a sequence cannot be added");
    return false;
  }
  // Its length is unknown until it starts, while the sequence needs it now to place what follows.
  if (t->speedBased) {
    Log::Warning("Sequence: a speed-based tween cannot be added; it plays on its own");
    return false;
  }
  if (t->loops < 0) {
    Log::Warning("Sequence: a tween in a sequence cannot play forever; it plays once");
    t->loops = 1;
  }
  // From here on Update skips the tween and only the sequence moves it. The sequence grows if the
  // child ends later: a 2-second child at 3 makes it at least 5 long.
  t->inSequence = true;
  seq.entries.push_back(SequenceEntry{at, t, nullptr});
  seq.duration = std::max(seq.duration, at + FullDuration(*t));
  return true;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  auto s = core();
  if (!s || s->ended) return *this;
  // Read before Adopt lengthens the sequence. After appending 1 and 2 seconds, `lastAppendAt` is
  // 1, so joining a 3-second tween starts it at 1 and makes the length 4.
  float at = s->duration;
  if (Adopt(*s, tween, at)) s->lastAppendAt = at;
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  auto s = core();
  if (s && !s->ended) Adopt(*s, tween, s->lastAppendAt);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  auto s = core();
  if (s && !s->ended) Adopt(*s, tween, std::max(0.0f, at));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto s = core();
  // Only the length grows; a following Join still lines up with the last appended tween.
  if (s && !s->ended) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto s = core();
  // Refused after the start, since shifting entries under a running timeline would make passed
  // callbacks due again.
  if (!s || s->ended || s->started) return *this;
  seconds = std::max(0.0f, seconds);
  for (auto& e : s->entries) e.at += seconds;
  s->lastAppendAt += seconds;
  s->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto s = core();
  if (s && !s->ended) s->entries.push_back(SequenceEntry{s->duration, nullptr, std::move(fn)});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  auto s = core();
  if (!s || s->ended) return *this;
  at = std::max(0.0f, at);
  s->entries.push_back(SequenceEntry{at, nullptr, std::move(fn)});
  // The timeline must reach `at`, or the callback would never fall inside a visited interval.
  s->duration = std::max(s->duration, at);
  return *this;
}

// ---- Tweens ------------------------------------------------------------------------------------------------

Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
  if (!t) return Dead("Move");
  return MakeValueTween<Vector3>(
      t->gameObject(), [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, {}, to, duration);
}

Tween Tweens::MoveLocal(Transform* t, Vector3 to, float duration) {
  if (!t) return Dead("MoveLocal");
  return MakeValueTween<Vector3>(
      t->gameObject(), [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, {}, to,
      duration);
}

namespace {
// One axis of the world or local position.
Tween MoveAxis(Transform* t, int axis, bool local, float to, float duration) {
  auto get = [t, local] { return local ? t->localPosition() : t->position(); };
  auto set = [t, local](Vector3 v) { local ? t->SetLocalPosition(v) : t->SetPosition(v); };
  auto pick = [axis](Vector3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  return MakeValueTween<float>(
      t->gameObject(), [get, pick] { return pick(get()); },
      [get, set, axis](float value) {
        Vector3 v = get();
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        set(v);
      },
      0, to, duration);
}
}  // namespace

Tween Tweens::MoveX(Transform* t, float to, float duration) {
  return t ? MoveAxis(t, 0, false, to, duration) : Dead("MoveX");
}
Tween Tweens::MoveY(Transform* t, float to, float duration) {
  return t ? MoveAxis(t, 1, false, to, duration) : Dead("MoveY");
}
Tween Tweens::MoveLocalX(Transform* t, float to, float duration) {
  return t ? MoveAxis(t, 0, true, to, duration) : Dead("MoveLocalX");
}
Tween Tweens::MoveLocalY(Transform* t, float to, float duration) {
  return t ? MoveAxis(t, 1, true, to, duration) : Dead("MoveLocalY");
}
Tween Tweens::MoveLocalZ(Transform* t, float to, float duration) {
  return t ? MoveAxis(t, 2, true, to, duration) : Dead("MoveLocalZ");
}

Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
  if (!t) return Dead("Scale");
  return MakeValueTween<Vector3>(
      t->gameObject(), [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, {}, to, duration);
}

Tween Tweens::Scale(Transform* t, float uniform, float duration) {
  return Scale(t, Vector3(uniform, uniform, uniform), duration);
}

// Interpolates between orientations, so 360 degrees means the same as 0; full turns need RotateBy.
// No increment is set, so Incremental loops repeat like Restart.
Tween Tweens::Rotate(Transform* t, Vector3 euler, float duration) {
  if (!t) return Dead("Rotate");
  auto c = NewCore(t->gameObject(), duration);
  auto from = std::make_shared<Quaternion>();
  Quaternion to = Quaternion::Euler(euler);
  c->capture = [t, from, to] {
    *from = t->localRotation();
    return AngleBetween(*from, to);
  };
  c->apply = [t, from, to](float p) { t->SetLocalRotation(Quaternion::SlerpUnclamped(*from, to, p)); };
  return Tween(c);
}

Tween Tweens::RotateBy(Transform* t, Vector3 euler, float duration) {
  if (!t) return Dead("RotateBy");
  // The largest axis serves as the distance: (90, 0, 180) at a speed of 90 takes 2 seconds.
  float degrees = std::max({std::fabs(euler.x), std::fabs(euler.y), std::fabs(euler.z)});
  return MakeTurn(t, [euler](float p) { return Quaternion::Euler(euler * p); }, degrees, duration);
}

Tween Tweens::RotateAround(Transform* t, Vector3 axis, float degrees, float duration) {
  if (!t) return Dead("RotateAround");
  return MakeTurn(t, [axis, degrees](float p) { return Quaternion::AngleAxis(degrees * p, axis); }, degrees,
                  duration);
}

Tween Tweens::To(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
  return MakeValueTween<float>(target, std::move(get), std::move(set), 0, to, duration);
}
Tween Tweens::To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                 float duration) {
  return MakeValueTween<Vector2>(target, std::move(get), std::move(set), {}, to, duration);
}
Tween Tweens::To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                 float duration) {
  return MakeValueTween<Vector3>(target, std::move(get), std::move(set), {}, to, duration);
}
Tween Tweens::To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float duration) {
  return MakeValueTween<Color>(target, std::move(get), std::move(set), {}, to, duration);
}

Tween Tweens::Value(Object* target, float from, float to, float duration, std::function<void(float)> onValue) {
  // With no getter, capture leaves the given `from` in place.
  return MakeValueTween<float>(target, nullptr, std::move(onValue), from, to, duration);
}
Tween Tweens::Value(Object* target, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue) {
  return MakeValueTween<Vector3>(target, nullptr, std::move(onValue), from, to, duration);
}
Tween Tweens::Value(Object* target, Color from, Color to, float duration, std::function<void(Color)> onValue) {
  return MakeValueTween<Color>(target, nullptr, std::move(onValue), from, to, duration);
}

// The wait is the tween's duration, and `fn` sits in the OnComplete slot: setting OnComplete on
// the returned handle replaces it, and killing without completing drops it.
Tween Tweens::DelayedCall(Object* target, float delay, std::function<void()> fn) {
  auto c = NewCore(target, std::max(0.0f, delay));
  c->ease = Ease::Linear;
  c->onComplete = std::move(fn);
  return Tween(c);
}

// Starts with length 0 and grows as items are added. Capture holds a raw pointer because a shared
// one, stored inside the core itself, would keep the core alive forever.
Sequence Tweens::NewSequence(Object* target) {
  auto c = NewCore(target, 0);
  c->isSequence = true;
  c->ease = Ease::Linear;
  // Items may have changed their delay or loops since they were added: the length is settled at the start.
  c->capture = [seq = c.get()] {
    // Taking the maximum lets the length grow but not shrink, so trailing intervals survive.
    for (auto& e : seq->entries)
      if (e.tween) seq->duration = std::max(seq->duration, e.at + FullDuration(*e.tween));
    return 0.0f;
  };
  return Sequence(c);
}

int Tweens::Cancel(int id, bool complete) {
  return KillWhere([id](const TweenCore& c) { return c.id == id; }, complete);
}

int Tweens::CancelByName(const std::string& name, bool complete) {
  // Unnamed tweens have an empty name, so without this test an empty argument would match all of
  // them.
  if (name.empty()) return 0;
  return KillWhere([&name](const TweenCore& c) { return c.name == name; }, complete);
}

int Tweens::Cancel(Object* target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const TweenCore& c) { return Matches(c, target); }, complete);
}

// Flags matching top-level tweens, including ones already paused, which count again in the result.
int Tweens::Pause(Object* target) {
  int n = 0;
  for (auto& c : State().active)
    if (!c->ended && !c->inSequence && target && Matches(*c, target)) {
      c->paused = true;
      ++n;
    }
  return n;
}

int Tweens::Resume(Object* target) {
  int n = 0;
  for (auto& c : State().active)
    if (!c->ended && !c->inSequence && target && Matches(*c, target)) {
      c->paused = false;
      ++n;
    }
  return n;
}

// Paused and delayed tweens count as tweening. The target check leaves out tweens whose target
// died since the last Update.
bool Tweens::IsTweening(Object* target) {
  if (!target) return false;
  for (auto& c : State().active)
    if (!c->ended && !c->inSequence && TargetAlive(*c) && Matches(*c, target)) return true;
  return false;
}

bool Tweens::IsTweening(int id) {
  for (auto& c : State().active)
    if (!c->ended && !c->inSequence && TargetAlive(*c) && c->id == id) return true;
  return false;
}

// A sequence counts as one, whatever it contains.
int Tweens::ActiveCount() {
  int n = 0;
  for (auto& c : State().active)
    if (!c->ended && !c->inSequence && TargetAlive(*c)) ++n;
  return n;
}

}  // namespace engine
