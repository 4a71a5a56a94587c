#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/math/animation_curve.h"
#include "engine/tween/easing.h"

namespace engine {

class Object;
class GameObject;
class Transform;
struct TweenCore;

/// How a tween that plays more than once starts each further play: from the start again, back the way it
/// came (every second play runs backwards), or on from where the last play ended by the same change.
enum class LoopType { Restart, PingPong, Incremental };

/// A handle on a running tween (or sequence). Handles are cheap to copy and never own the tween: once the
/// tween ends, is killed or its target is destroyed, the handle reads as inactive and its setters do
/// nothing. Setters return the handle, so a tween is configured in one expression:
///
///   Tweens::Scale(transform(), 1.2f, 1.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::PingPong);
///
/// Settings take effect when made before the tween's first frame; delay, loops and callbacks may also be
/// changed later.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  /// The easing of every play (default `Ease::OutQuad`; sequences `Ease::Linear`).
  Tween& SetEase(Ease ease);
  /// A custom easing curve over 0..1 in place of the named easing.
  Tween& SetEase(AnimationCurve curve);
  /// Seconds to wait before the first play starts; the start values are read when it ends.
  Tween& SetDelay(float seconds);
  /// Number of plays (1, the default, plays once; -1 plays until killed) and how further plays start.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Runs on unscaled (real) frame time instead of game time.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  /// Makes the duration a speed (units, degrees or channels per second): the duration becomes the distance
  /// to travel divided by it when the tween starts.
  Tween& SetSpeedBased(bool speedBased = true);
  /// Replaces the automatic id (see `id`), so that tweens can be cancelled as a group.
  Tween& SetId(int id);
  /// A name for cancelling by name, beside the id.
  Tween& SetName(std::string name);

  /// Callbacks: when the first play starts (after the delay), after every frame it moved, at the end of
  /// every play, and once when the last play ends. A tween that is killed or whose target is destroyed calls
  /// none of them afterwards.
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  /// A number unique to this tween among those made by this process (or the one given to `SetId`); 0 for an
  /// empty handle.
  int id() const;
  const std::string& name() const;
  /// True until the tween ends or is killed.
  bool IsActive() const;
  bool IsPlaying() const;
  /// Stops the tween where it is; with `complete`, first moves it to its end and runs its completion.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  /// Moves to the end and completes (like `Kill(true)`); a tween that plays forever is only killed.
  void Complete() { Kill(true); }
  /// Seconds of one play, or of all plays and the delay (-1 for a tween that plays forever); speed-based
  /// tweens know their duration once started.
  float Duration(bool includeLoops = false) const;
  /// Plays completed so far.
  int CompletedLoops() const;

  explicit operator bool() const { return IsActive(); }
  std::shared_ptr<TweenCore> core() const { return core_.lock(); }

 private:
  std::weak_ptr<TweenCore> core_;
};

/// A timeline of tweens and callbacks played as one tween. Appended items follow each other, joined ones
/// start with the item appended last, inserted ones start at a given time. A tween put into a sequence is
/// driven by the sequence from then on (its own delay counts inside the sequence) and cannot play forever.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

/// The tween engine: value, move, scale, rotate and colour tweens on a target, stepped once per frame
/// after the late frame steps. Every tween has a target object (a scene object or component); when the
/// target is destroyed the tween stops at once without touching it. Tweens on transforms have the
/// transform's scene object as their target.
///
/// The generic forms (`To`, `Value`) take a getter and a setter, so any property of any engine type can be
/// tweened; the start value is read with the getter when the tween starts (after its delay).
class Tweens {
 public:
  static Tween Move(Transform* t, Vector3 to, float duration);
  static Tween MoveLocal(Transform* t, Vector3 to, float duration);
  static Tween MoveX(Transform* t, float to, float duration);
  static Tween MoveY(Transform* t, float to, float duration);
  static Tween MoveLocalX(Transform* t, float to, float duration);
  static Tween MoveLocalY(Transform* t, float to, float duration);
  static Tween MoveLocalZ(Transform* t, float to, float duration);
  static Tween Scale(Transform* t, Vector3 to, float duration);
  static Tween Scale(Transform* t, float uniform, float duration);
  /// Local rotation to the given Euler angles, along the shortest turn.
  static Tween Rotate(Transform* t, Vector3 eulerDegrees, float duration);
  /// Adds a turn (Euler degrees) to the local rotation it had when the tween started.
  static Tween RotateBy(Transform* t, Vector3 eulerDegrees, float duration);
  /// Adds `degrees` about `axis` (local) to the local rotation it had when the tween started.
  static Tween RotateAround(Transform* t, Vector3 axis, float degrees, float duration);

  /// A property of `target` from its current value (read at the start) to `to`.
  static Tween To(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
  static Tween To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                  float duration);
  static Tween To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                  float duration);
  static Tween To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                  float duration);
  /// A value from `from` to `to`, handed to `onValue` every frame.
  static Tween Value(Object* target, float from, float to, float duration, std::function<void(float)> onValue);
  static Tween Value(Object* target, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue);
  static Tween Value(Object* target, Color from, Color to, float duration, std::function<void(Color)> onValue);
  /// Calls `fn` after `delay` seconds (a tween that changes nothing); killed with its target like the rest.
  static Tween DelayedCall(Object* target, float delay, std::function<void()> fn);

  /// An empty sequence; `target` (optional) lets `Cancel(target)` find it.
  static Sequence NewSequence(Object* target = nullptr);

  /// Kills every tween with this id / name / target (a scene object's tweens include those of its
  /// components; a sequence goes with any of its items' targets). Nothing runs for the killed tweens unless
  /// `complete` is set, which moves each to its end and completes it first. Returns the number killed.
  static int Cancel(int id, bool complete = false);
  static int CancelByName(const std::string& name, bool complete = false);
  static int Cancel(Object* target, bool complete = false);
  static int Pause(Object* target);
  static int Resume(Object* target);
  static bool IsTweening(Object* target);
  static bool IsTweening(int id);
  /// Running tweens (sequences count once).
  static int ActiveCount();
};

}  // namespace engine
