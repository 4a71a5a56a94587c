#pragma once

#include "engine/ref.h"
#include "shell/input/touch_receivers.h"
#include "shell/popups/popup_base.h"

/// The clothes rack's small hint: while no hat has ever been hung on the rack ("hats_hanger_used" 0) it
/// grows in, stays 10 s, shrinks away and rests 10 s, over and over; once the hanger has been used it stays
/// hidden after its current cycle. A tap on it (or `TryShowHint`) shows it again while it may show.
///
/// Content fields: "popupTransform" (the object that is scaled), "coolDownTime", "activeTime" and the base's.
class PopupHangerHint : public PopupBase, public ITouchReceiver {
 public:
  static constexpr const char* HANGER_USED = "hats_hanger_used";

  engine::Ref<engine::GameObject> popupTransform;
  float coolDownTime = 10;
  float coolDownTimer = 10;
  float activeTime = 10;
  float activeTimer = 0;

  PopupHangerHint() {
    defaultState = PopupState::BeginHide;
    smoothTime = 0.1f;
  }

  /// True while the saved "hats_hanger_used" is 0.
  static bool CanShowHint();
  /// `BeginShow` when the hint may show, else `Inactive`.
  void TryShowHint();
  void Hide() override;
  void OnTouch(const PipTouchPtr& touch) override;

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;

 private:
  void SetScale(float s);
};
