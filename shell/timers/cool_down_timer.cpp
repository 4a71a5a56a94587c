/*
 * Runs one cooldown at a time: StartTimer records the object and length, Update adds game time,
 * and Reset clears everything at the end. IsCoolDownCompleteForObject reads only `timerObject`,
 * not `state`, so clearing that reference is what frees the other objects.
 */
#include "shell/timers/cool_down_timer.h"

#include <cmath>

#include "engine/content.h"
#include "engine/time.h"
#include "shell/house_objects.h"

void CoolDownTimer::StartTimer(engine::GameObject* obj, float customTimeValue) {
  // NaN stands for "no length given", which keeps 0 usable as a real length; NaN never equals
  // itself, hence isnan.
  assignedTime = std::isnan(customTimeValue) ? time : customTimeValue;
  timerObject = obj;
  state = TimerState::Counting;
}

void CoolDownTimer::Complete() { Reset(); }

void CoolDownTimer::Reset() {
  timerObject = nullptr;
  state = TimerState::None;
  timer = 0;
}

bool CoolDownTimer::IsCoolDownCompleteForObject(const engine::GameObject* obj) const {
  const engine::GameObject* current = timerObject.get();
  if (!current) return true;
  auto* toyBefore = FindOn<IToyBase>(current);
  auto* toy = FindOn<IToyBase>(obj);
  // Both objects must be toys for this rule: slide then slide is blocked, slide then bed is free.
  bool free = !(toyBefore && toy && toyBefore->toy_type() == toy->toy_type());
  if (FindOn<IBedBehaviour>(current)) free = free && !FindOn<IBedBehaviour>(obj);
  if (FindOn<IToyBallPit>(current)) free = free && !FindOn<IToyBallPit>(obj);
  if (FindOn<IToyBox>(current)) free = free && !FindOn<IToyBox>(obj);
  return free;
}

void CoolDownTimer::Update() {
  if (state != TimerState::Counting) return;
  timer += static_cast<float>(engine::Time::deltaTime());
  if (timer >= assignedTime) Reset();
}

void CoolDownTimer::Load(const engine::Values& v) { v.Get("time", time); }
