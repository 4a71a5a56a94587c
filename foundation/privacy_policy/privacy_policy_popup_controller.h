#pragma once

#include <functional>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/event_system.h"
#include "foundation/privacy_policy/popup_media.h"

namespace Pipwick {

/// Added to each of the offline popup's objects: calls `action_callback` on a click on the object and
/// `anim_completed_callback` when the object's animation ends.
class PrivacyPolicyCallbacks : public engine::Component, public engine::IPointerClickHandler {
 public:
  void Start() override;
  void Update() override;
  /// The click on the object (the interface's pointer-click event).
  void OnPointerClick();
  void OnPointerClick(engine::PointerEventData& data) override;
  /// The end of the object's animation; also callable from an event at the animation's end.
  void OnAnimationEnd();
  /// Plays the object's animation; without one, its end follows at once.
  void PlayAnimation();

  std::function<void()> action_callback;
  std::function<void()> anim_completed_callback;
  IPopupAnimation* anim = nullptr;
  bool anim_prev_state = false;
};

/// The offline popup (template "PrivacyPolicyPopup"): a background that closes it at once, a main panel
/// that swallows clicks, a close button and a try-again button that play their animation and sound (the
/// `engine::AudioSource` on the button) and
/// then close it (the try-again button first runs `retry_action`: the action that opened the popup, by
/// default the privacy-policy flow).
class PrivacyPolicyPopupController : public engine::Component {
 public:
  void Start() override;

  std::function<void()> retry_action;

  engine::Ref<PrivacyPolicyCallbacks> background, main, btn_close, btn_try_again;
};

}  // namespace Pipwick
