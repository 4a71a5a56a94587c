#pragma once

#include "engine/game_object.h"

/// The base of small hint popups. Shown, it grows in from nothing towards full size along a smooth damp
/// and becomes `Active` once it is full size; hidden, it goes inactive on the next frame (a derived popup
/// may shrink out first by overriding `Hide` and the frame step). Its first frame applies `defaultState`.
class PopupBase : public engine::Component {
 public:
  enum class PopupState { Inactive, BeginShow, BeginHide, Active, CoolDown };

  PopupState defaultState = PopupState::BeginHide;
  PopupState state = PopupState::Inactive;
  float smoothTime = 0.1f;
  float scale = 0;
  float velocity = 0;

  void Start() override;
  virtual void Init() {}
  virtual void Hide();
  virtual void Show();
  void Update() override;
  void Load(const engine::Values& values) override;

 protected:
  void ApplyScale();
};
