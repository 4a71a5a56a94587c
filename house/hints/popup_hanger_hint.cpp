/*
 * Drives the scale of a bubble through a loop of states: `BeginShow` grows it, `Active` holds it,
 * `BeginHide` shrinks it and `CoolDown` rests before the next try. `Update` handles one state per
 * frame, and each timer is set to 0 on the way into the state that counts it. The saved flag is
 * consulted through `TryShowHint`, at the start, on a tap and after the rest, so using the hanger
 * in mid-cycle does not cut the cycle short.
 */
#include "house/hints/popup_hanger_hint.h"

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/time.h"
#include "foundation/saved_data.h"

void PopupHangerHint::Load(const engine::Values& v) {
  PopupBase::Load(v);
  v.Get("popupTransform", popupTransform);
  v.Get("coolDownTime", coolDownTime);
  v.Get("activeTime", activeTime);
}

bool PopupHangerHint::CanShowHint() { return Pipwick::SavedData::GetInt(HANGER_USED, 0) == 0; }

void PopupHangerHint::TryShowHint() { state = CanShowHint() ? PopupState::BeginShow : PopupState::Inactive; }

void PopupHangerHint::Start() {
  scale = 0;
  TryShowHint();
}

void PopupHangerHint::Hide() { state = PopupState::BeginHide; }

// A tap while `Active` goes back to `BeginShow` with the scale already at 1, so the stay starts
// over. Once the hanger has been used it leads to `Inactive` instead, and the next `Update` sets
// the scale to 0 without shrinking.
void PopupHangerHint::OnTouch(const PipTouchPtr&) { TryShowHint(); }

void PopupHangerHint::SetScale(float s) {
  if (popupTransform) popupTransform->transform()->SetLocalScale({s, s, s});
}

void PopupHangerHint::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  switch (state) {
    case PopupState::Inactive:
      SetScale(0);
      return;
    case PopupState::BeginShow:
      scale = engine::Mathf::SmoothDamp(scale, 1, velocity, smoothTime, dt);
      // `SmoothDamp` slows down as it nears its target, so the last hundredth is skipped and the
      // scale set to exactly 1.
      if (scale >= 0.99f) {
        scale = 1;
        state = PopupState::Active;
        activeTimer = 0;
      }
      SetScale(scale);
      return;
    case PopupState::Active:
      activeTimer += dt;
      if (activeTimer >= activeTime) Hide();
      return;
    case PopupState::BeginHide:
      scale = engine::Mathf::SmoothDamp(scale, 0, velocity, smoothTime, dt);
      if (scale <= 0.01f) {
        scale = 0;
        state = PopupState::CoolDown;
        coolDownTimer = 0;
      }
      SetScale(scale);
      return;
    case PopupState::CoolDown:
      coolDownTimer += dt;
      if (coolDownTimer >= coolDownTime) TryShowHint();
      return;
  }
}
