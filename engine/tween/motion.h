#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/tween/tween.h"

namespace engine {

class GameObject;

/// How a motion repeats: not at all, from the start again forever, or back and forth forever.
enum class MotionLoop { None, Loop, PingPong };

/// The parameters of one motion, given by name (the named-parameter idiom: each setter returns the set):
///
///   Motion::ScaleTo(gameObject(), MotionArgs().x(0.6f).y(0.6f).z(0.6f).time(1)
///                                     .easeType(Ease::InOutQuad).loopType(MotionLoop::PingPong));
///
/// Axes left out keep the value they have when the motion is made. `speed` (units or degrees per second),
/// when above 0, replaces `time`.
struct MotionArgs {
  std::optional<float> x_, y_, z_;
  float time_ = 1;
  float speed_ = 0;
  float delay_ = 0;
  Ease easeType_ = Ease::OutExpo;
  MotionLoop loopType_ = MotionLoop::None;
  bool isLocal_ = false;  // moves: local instead of world position
  bool ignoreTimeScale_ = false;
  std::string name_;  // for `StopByName`
  std::function<void()> onStart_;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;  // once, when a motion that does not repeat ends

  MotionArgs& x(float v) { x_ = v; return *this; }
  MotionArgs& y(float v) { y_ = v; return *this; }
  MotionArgs& z(float v) { z_ = v; return *this; }
  /// The same amount on all three axes.
  MotionArgs& amount(Vector3 v) { x_ = v.x; y_ = v.y; z_ = v.z; return *this; }
  MotionArgs& time(float v) { time_ = v; return *this; }
  MotionArgs& speed(float v) { speed_ = v; return *this; }
  MotionArgs& delay(float v) { delay_ = v; return *this; }
  MotionArgs& easeType(Ease v) { easeType_ = v; return *this; }
  MotionArgs& loopType(MotionLoop v) { loopType_ = v; return *this; }
  MotionArgs& isLocal(bool v) { isLocal_ = v; return *this; }
  MotionArgs& ignoreTimeScale(bool v) { ignoreTimeScale_ = v; return *this; }
  MotionArgs& name(std::string v) { name_ = std::move(v); return *this; }
  MotionArgs& onStart(std::function<void()> fn) { onStart_ = std::move(fn); return *this; }
  MotionArgs& onUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return *this; }
  MotionArgs& onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
};

/// Motions of scene objects addressed by named parameters, run by the same engine as `Tweens` (so
/// `Tweens::Cancel(gameObject)` stops them too). Scales are local; rotations are local Euler angles.
class Motion {
 public:
  static Tween ScaleTo(GameObject* go, const MotionArgs& args);
  /// Adds the amounts to the scale it has when the motion starts.
  static Tween ScaleBy(GameObject* go, const MotionArgs& args);
  static Tween MoveTo(GameObject* go, const MotionArgs& args);
  static Tween MoveBy(GameObject* go, const MotionArgs& args);
  static Tween RotateTo(GameObject* go, const MotionArgs& args);
  /// Turns by the amounts given in full turns (1 = 360 degrees) about the local axes.
  static Tween RotateBy(GameObject* go, const MotionArgs& args);
  /// Stops every motion and tween of the object (and of its components) where it is.
  static int Stop(GameObject* go);
  static int StopByName(const std::string& name);
  /// Motions and tweens running on the object.
  static bool IsRunning(GameObject* go);
};

}  // namespace engine
