/*
 * Runs two clocks one after the other for a tap hint. `Update` first fills `waitTimer` up to
 * `waitTime`, then counts `repeatIntervalTimer` towards the drawn interval and, when that is due,
 * asks `HintManager` for permission to play. A granted play restarts the repeat timers of the
 * whole list, which holds the hint only after `Start` or `Enable` has registered it.
 */
#include "house/hints/hint.h"

#include "engine/content.h"
#include "engine/random.h"
#include "engine/time.h"
#include "house/hints/hint_manager.h"

void Hint::Load(const engine::Values& v) {
  v.Get("repeatInterval", repeatInterval);
  v.Get("waitTime", waitTime);
  v.Get("animator", animator);
  v.Get("animationClip", animationClip);
  v.GetEnum("state", state, {{"Disable", HintState::Disable}, {"Enable", HintState::Enable}, {"Destroy", HintState::Destroy}});
  v.GetEnum("hintType", type,
            {{"HintTapEgg", HintType::HintTapEgg}, {"HintTapGift", HintType::HintTapGift}, {"HintOther", HintType::HintOther}});
}

float Hint::DrawInterval(float base) const { return base + static_cast<float>(engine::Random::Range(-2, 2)); }

void Hint::Start() {
  finalRepeatInterval = DrawInterval(repeatInterval);
  if (state == HintState::Enable) HintManager::ManageHint(this);
}

void Hint::Enable() {
  HintManager::ManageHint(this);
  state = HintState::Enable;
}

void Hint::Disable() { state = HintState::Disable; }

void Hint::Init(HintType t, float interval, float wait) {
  if (interval != 0) finalRepeatInterval = DrawInterval(interval);
  if (wait != 0) waitTime = wait;
  type = t;
  repeatIntervalTimer = repeatInterval;
}

void Hint::ResetRepeatTimer() {
  repeatIntervalTimer = 0;
  finalRepeatInterval = DrawInterval(repeatInterval);
}

void Hint::DestroyHint() {
  state = HintState::Destroy;
  HintManager::RemoveHint(this);
  engine::Destroy(this);
}

void Hint::OnDestroy() { HintManager::RemoveHint(this); }

void Hint::Update() {
  if (state != HintState::Enable || (type != HintType::HintTapEgg && type != HintType::HintTapGift)) return;
  float dt = static_cast<float>(engine::Time::deltaTime());
  waitTimer += dt;
  // `waitTimer` stays full once the quiet time is over, so later frames pass this test until
  // `ResetWaitTimer` empties it.
  if (waitTimer < waitTime) return;
  repeatIntervalTimer += dt;
  if (repeatIntervalTimer < finalRepeatInterval) return;
  // A true answer has already claimed the manager's single slot, so ask only when the clip is
  // played straight after.
  if (HintManager::CanShowHint(this)) {
    PlayClip();
    if (type == HintType::HintTapEgg) HintManager::ResetEggHintTimers();
    else HintManager::ResetGiftHintTimers();
  }
  // Runs after a refusal too: a refused hint waits a whole new interval instead of asking again on
  // the next frame.
  ResetRepeatTimer();
}

void Hint::PlayClip() {
  if (animator) animator->Play(animationClip);
}
