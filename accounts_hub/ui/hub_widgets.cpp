/*
 * Keeps the single root object of the hub screen reachable through a static slot, and copies a
 * text field's content to the clipboard when a named UI action asks for it.
 */
#include "accounts_hub/ui/hub_widgets.h"

#include "engine/clipboard.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ui/graphic.h"

namespace Pipwick::SubscriptionUI {
namespace {

engine::Ref<SubscriptionScreenRoot>& Instance() {
  static engine::Ref<SubscriptionScreenRoot> root;
  return root;
}
engine::ProcessState::Registrar reset("SubscriptionScreenRoot", [] { Instance() = nullptr; });

}  // namespace

SubscriptionScreenRoot* SubscriptionScreenRoot::instance() { return Instance().get(); }

void SubscriptionScreenRoot::SetEnabled(bool enabled) {
  // Switching the root off leaves it in the slot, so a later call can find it and switch it on
  // again.
  if (auto* root = instance()) root->gameObject()->SetActive(enabled);
}

void SubscriptionScreenRoot::Awake() {
  if (Instance() && Instance().get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance() = this;
}

void SubscriptionScreenRoot::OnDestroy() {
  // A duplicate destroyed by `Awake` also comes through here and must not clear the registered
  // root.
  if (Instance().get() == this) Instance() = nullptr;
}

void CopyToClipboardUtility::CopyCodeToClipboard() {
  if (!textField) {
    engine::Log::Warning("CopyToClipboardUtility::CopyCodeToClipboard: no text field on " + gameObject()->name());
    return;
  }
  engine::Clipboard::SetText(textField->text);
}

bool CopyToClipboardUtility::InvokeAction(const std::string& method) {
  // The name comes from content and must match exactly; false tells the caller that the action was
  // not handled.
  if (method != "CopyCodeToClipboard") return false;
  CopyCodeToClipboard();
  return true;
}

void CopyToClipboardUtility::Load(const engine::Values& v) { v.Get("textField", textField); }

}  // namespace Pipwick::SubscriptionUI
