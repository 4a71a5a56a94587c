/*
 * Turns named-parameter requests into tweens. A motion checks its object, works out an end value
 * from the axes given and the transform's present state, has `Tweens` make the tween, and passes
 * it through Configure for ease, delay, loops and callbacks. Without a live object it logs a
 * warning and returns an empty Tween. No state is kept here: stopping and querying go straight to
 * the tween engine.
 */
#include "engine/tween/motion.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {
namespace {

Vector3 Pick(const MotionArgs& a, Vector3 keep) { return {a.x_.value_or(keep.x), a.y_.value_or(keep.y), a.z_.value_or(keep.z)}; }
Vector3 Amounts(const MotionArgs& a) { return {a.x_.value_or(0), a.y_.value_or(0), a.z_.value_or(0)}; }

// Puts the speed in the tween's duration argument when one is set; Configure marks the tween
// speed-based under the same test. If the two tests differed, a speed of 5 would play as 5
// seconds.
float TimeOrSpeed(const MotionArgs& a) { return a.speed_ > 0 ? a.speed_ : a.time_; }

// The settings every motion shares.
Tween Configure(Tween t, const MotionArgs& a) {
  t.SetEase(a.easeType_).SetDelay(a.delay_).SetIgnoreTimeScale(a.ignoreTimeScale_).SetName(a.name_);
  if (a.speed_ > 0) t.SetSpeedBased();
  switch (a.loopType_) {
    case MotionLoop::None: break;
    case MotionLoop::Loop: t.SetLoops(-1, LoopType::Restart); break;
    case MotionLoop::PingPong: t.SetLoops(-1, LoopType::PingPong); break;
  }
  if (a.onStart_) t.OnStart(a.onStart_);
  if (a.onUpdate_) t.OnUpdate(a.onUpdate_);
  if (a.onComplete_) t.OnComplete(a.onComplete_);
  return t;
}

bool Check(GameObject* go, const char* where) {
  if (go && !go->IsDestroyed()) return true;
  Log::Warning(std::string("Motion::") + where + ": no object");
  return false;
}

}  // namespace

Tween Motion::ScaleTo(GameObject* go, const MotionArgs& a) {
  if (!Check(go, "ScaleTo")) return {};
  Transform* t = go->transform();
  return Configure(Tweens::Scale(t, Pick(a, t->localScale()), TimeOrSpeed(a)), a);
}

Tween Motion::ScaleBy(GameObject* go, const MotionArgs& a) {
  if (!Check(go, "ScaleBy")) return {};
  Transform* t = go->transform();
  return Configure(Tweens::Scale(t, t->localScale() + Amounts(a), TimeOrSpeed(a)), a);
}

Tween Motion::MoveTo(GameObject* go, const MotionArgs& a) {
  if (!Check(go, "MoveTo")) return {};
  Transform* t = go->transform();
  if (a.isLocal_) return Configure(Tweens::MoveLocal(t, Pick(a, t->localPosition()), TimeOrSpeed(a)), a);
  return Configure(Tweens::Move(t, Pick(a, t->position()), TimeOrSpeed(a)), a);
}

Tween Motion::MoveBy(GameObject* go, const MotionArgs& a) {
  if (!Check(go, "MoveBy")) return {};
  Transform* t = go->transform();
  if (a.isLocal_) return Configure(Tweens::MoveLocal(t, t->localPosition() + Amounts(a), TimeOrSpeed(a)), a);
  return Configure(Tweens::Move(t, t->position() + Amounts(a), TimeOrSpeed(a)), a);
}

Tween Motion::RotateTo(GameObject* go, const MotionArgs& a) {
  if (!Check(go, "RotateTo")) return {};
  Transform* t = go->transform();
  return Configure(Tweens::Rotate(t, Pick(a, t->localEulerAngles()), TimeOrSpeed(a)), a);
}

Tween Motion::RotateBy(GameObject* go, const MotionArgs& a) {
  if (!Check(go, "RotateBy")) return {};
  // An amount of 0.25 becomes 90 degrees. It is passed on as an amount to turn, not as an end
  // orientation, so 2 gives two full turns where an end orientation would give none.
  return Configure(Tweens::RotateBy(go->transform(), Amounts(a) * 360.0f, TimeOrSpeed(a)), a);
}

int Motion::Stop(GameObject* go) { return go ? Tweens::Cancel(go) : 0; }

int Motion::StopByName(const std::string& name) { return Tweens::CancelByName(name); }

bool Motion::IsRunning(GameObject* go) { return go && Tweens::IsTweening(go); }

}  // namespace engine
