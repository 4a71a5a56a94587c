/*
 * Keeps one static reference to the latest panel and shows or hides it by switching its object on
 * and off. `Awake` claims the reference and hides the panel at once, and `OnDestroy` gives it up.
 * `Show`, `Hide`, the button and the timeout all go through `SetShown`.
 */
#include "shell/global_message.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace {
engine::Ref<GlobalMessage>& Instance() {
  static engine::Ref<GlobalMessage> instance;
  return instance;
}
engine::ProcessState::Registrar reset("GlobalMessage", [] { Instance() = nullptr; });
}  // namespace

GlobalMessage* GlobalMessage::instance() { return Instance().get(); }

void GlobalMessage::Show(const std::string& /*message*/) {
  GlobalMessage* panel = instance();
  if (!panel) {
    engine::Log::Warning("GlobalMessage::Show: there is no message panel");
    return;
  }
  panel->SetShown(true);
}

void GlobalMessage::Hide() {
  if (GlobalMessage* panel = instance()) panel->SetShown(false);
}

bool GlobalMessage::IsActive() {
  GlobalMessage* panel = instance();
  return panel && panel->gameObject()->activeSelf();
}

void GlobalMessage::HideOnClick() { SetShown(false); }

void GlobalMessage::SetShown(bool shown) {
  // Reset on showing as well as hiding, so a second `Show` gives a visible panel its full time
  // again.
  visibleTimer = 0;
  gameObject()->SetActive(shown);
}

bool GlobalMessage::InvokeAction(const std::string& method) {
  if (method != "HideOnClick") return false;
  HideOnClick();
  return true;
}

void GlobalMessage::Load(const engine::Values& v) {
  v.Get("visibleTime", visibleTime);
  v.Get("visibleTimer", visibleTimer);
}

void GlobalMessage::Awake() {
  Instance() = this;
  SetShown(false);
}

void GlobalMessage::Update() {
  visibleTimer += static_cast<float>(engine::Time::deltaTime());
  if (visibleTimer >= visibleTime) SetShown(false);
}

void GlobalMessage::OnDestroy() {
  // A newer panel may have taken the reference, and destroying an older one must not clear it.
  if (Instance().get() == this) Instance() = nullptr;
}
