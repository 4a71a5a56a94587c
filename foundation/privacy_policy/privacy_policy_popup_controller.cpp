/*
 * Wires the offline popup's clicks and animation ends to its closing and retrying. Start attaches
 * a PrivacyPolicyCallbacks to each of four named objects; a name that is not found is logged and
 * its part stays without behaviour. A click on a button plays its sound and animation, and the end
 * of that animation, polled in Update or reported at once when there is none, runs the callback
 * that destroys the popup.
 */
#include "foundation/privacy_policy/privacy_policy_popup_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "foundation/privacy_policy/privacy_policy_controller.h"

namespace Pipwick {

void PrivacyPolicyCallbacks::Start() {
  if (!anim) anim = GetComponent<IPopupAnimation>();
}

void PrivacyPolicyCallbacks::Update() {
  if (!anim) return;
  bool playing = anim->isPlaying();
  // The end is the frame where the previous poll saw the animation playing and this one does not:
  // polls of true, true, false fire once, on the third.
  bool ended = anim_prev_state && !playing;
  anim_prev_state = playing;
  if (ended) OnAnimationEnd();
}

void PrivacyPolicyCallbacks::OnPointerClick() {
  if (action_callback) action_callback();
}

void PrivacyPolicyCallbacks::OnPointerClick(engine::PointerEventData&) { OnPointerClick(); }

void PrivacyPolicyCallbacks::OnAnimationEnd() {
  if (anim_completed_callback) anim_completed_callback();
}

void PrivacyPolicyCallbacks::PlayAnimation() {
  if (!anim) anim = GetComponent<IPopupAnimation>();
  if (anim) {
    anim->Play();
  } else {
    OnAnimationEnd();
  }
}

namespace {

engine::Ref<PrivacyPolicyCallbacks> Attach(const char* name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  if (!object) {
    engine::Log::Error(std::string("PrivacyPolicyPopupController: the popup has no object named ") + name);
    return nullptr;
  }
  return object->AddComponent<PrivacyPolicyCallbacks>();
}

void PlaySound(PrivacyPolicyCallbacks* button) {
  if (auto* sound = button->GetComponent<IPopupSound>()) {
    sound->Play();
  } else if (auto* source = button->GetComponent<engine::AudioSource>()) {
    source->Play();
  }
}

}  // namespace

void PrivacyPolicyPopupController::Start() {
  engine::DontDestroyOnLoad(transform()->root()->gameObject());
  // An action set before Start runs is kept; the policy flow fills in when there is none.
  if (!retry_action) retry_action = [] { PrivacyPolicyController::Show(); };
  background = Attach("PrivacyPolicyPopupBackground");
  main = Attach("PrivacyPolicyPopupMain");
  btn_close = Attach("PrivacyPolicyPopupBtnClose");
  btn_try_again = Attach("PrivacyPolicyPopupBtnTryAgain");

  engine::Ref<PrivacyPolicyPopupController> self(this);
  auto destroyPopup = [self] {
    if (self) engine::Destroy(self->gameObject());
  };
  if (background) {
    background->action_callback = [self] {
      // The popup is gone before the click returns, while the buttons use the deferred Destroy.
      if (self) engine::DestroyImmediate(self->gameObject());
    };
  }
  if (main) main->action_callback = [] {};
  if (btn_close) {
    engine::Ref<PrivacyPolicyCallbacks> button = btn_close;
    btn_close->action_callback = [button] {
      if (!button) return;
      PlaySound(button.get());
      button->PlayAnimation();
    };
    btn_close->anim_completed_callback = destroyPopup;
  }
  if (btn_try_again) {
    engine::Ref<PrivacyPolicyCallbacks> button = btn_try_again;
    btn_try_again->action_callback = [button] {
      if (!button) return;
      PlaySound(button.get());
      button->PlayAnimation();
    };
    btn_try_again->anim_completed_callback = [self, destroyPopup] {
      if (!self) return;
      // Running a copy keeps the function alive even if it replaces the action or destroys the
      // popup; destroyPopup then tests self again.
      auto retry = self->retry_action;
      if (retry) retry();
      destroyPopup();
    };
  }
}

}  // namespace Pipwick
