/*
 * Moves a popup between hidden and full size one frame at a time. Show and Hide begin a
 * transition, Update finishes it, and Start enters through the same two methods when the default
 * state asks for it. `state` and `scale` carry the progress between frames.
 */
#include "shell/popups/popup_base.h"

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/time.h"

void PopupBase::Load(const engine::Values& v) {
  v.GetEnum("defaultState", defaultState,
            {{"Inactive", PopupState::Inactive}, {"BeginShow", PopupState::BeginShow},
             {"BeginHide", PopupState::BeginHide}, {"Active", PopupState::Active},
             {"CoolDown", PopupState::CoolDown}});
  v.Get("smoothTime", smoothTime);
}

void PopupBase::Start() {
  state = defaultState;
  if (state == PopupState::BeginShow) Show();
  else if (state == PopupState::BeginHide) Hide();
}

void PopupBase::Show() {
  state = PopupState::BeginShow;
  scale = 0;
  // The first smoothing step is taken here and applied before activation, so the popup does not
  // appear at a leftover scale.
  scale = engine::Mathf::SmoothDamp(scale, 1, velocity, smoothTime, static_cast<float>(engine::Time::deltaTime()));
  ApplyScale();
  gameObject()->SetActive(true);
}

// The object stays active for now, because Update must still run to complete the hiding.
void PopupBase::Hide() { state = PopupState::BeginHide; }

// Acts in the two Begin states alone; Active, Inactive and CoolDown pass through unchanged.
void PopupBase::Update() {
  if (state == PopupState::BeginHide) {
    state = PopupState::Inactive;
    gameObject()->SetActive(false);
  } else if (state == PopupState::BeginShow) {
    scale = engine::Mathf::SmoothDamp(scale, 1, velocity, smoothTime, static_cast<float>(engine::Time::deltaTime()));
    // In float arithmetic the smooth damp settles one step below 1 and would never get there: a scale
    // within rounding of 1 counts as full size.
    if (scale < 1 && engine::Mathf::Approximately(scale, 1)) scale = 1;
    ApplyScale();
    if (scale >= 1) state = PopupState::Active;
  }
}

void PopupBase::ApplyScale() { transform()->SetLocalScale({scale, scale, scale}); }
