/*
 * Handles a click in one of two ways, chosen by the connection at that moment. Online, it opens an
 * address in the in-app browser; offline, it puts up a popup and hands it a retry action that runs
 * the same click again. The addresses start from the packaged links and can be replaced by content
 * values in Load.
 */
#include "foundation/privacy_policy/open_url.h"

#include "engine/content.h"
#include "engine/device.h"
#include "engine/log.h"
#include "foundation/iab/pip_in_app_browser.h"
#include "foundation/privacy_policy/pipwick_links.h"
#include "foundation/privacy_policy/privacy_policy_popup_controller.h"

namespace Pipwick {

OpenURL::OpenURL() {
  const PipwickLinks& links = PipwickLinks::Get();
  url_android = links.store_android;
  url_amazon = links.store_amazon;
}

void OpenURL::Load(const engine::Values& values) {
  Component::Load(values);
  values.Get("customUrl", customUrl);
  values.Get("url_android", url_android);
  values.Get("url_amazon", url_amazon);
  values.Get("url_ios", url_ios);
}

void OpenURL::OnPointerClick(engine::PointerEventData&) { OnPointerClick(); }

void OpenURL::OnPointerClick() {
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
    // A custom address wins over the store address.
    IABrowser::PipInAppBrowser::instance().OpenURL(!customUrl.empty() ? customUrl : url_android);
    return;
  }
  // One popup at a time: a second copy would find the first one's parts by name and could never close.
  if (engine::FindObjectOfType<PrivacyPolicyPopupController>()) {
    engine::Log::Info("OpenURL::OnPointerClick: the offline popup is already up");
    return;
  }
  engine::Prefab popup = engine::Prefab::Load(POPUP_TEMPLATE);
  if (!popup) {
    engine::Log::Error("OpenURL::OnPointerClick: the offline popup is not packaged");
    return;
  }
  engine::GameObject* root = engine::GameObject::Find("Pipwick");
  // The popup becomes a sibling of the "Pipwick" object; without that object it gets no parent.
  engine::Transform* parent = root ? root->transform()->parent() : nullptr;
  engine::GameObject* copy = engine::Content::Instantiate(popup, parent);
  if (!copy) return;
  if (auto* controller = copy->GetComponentInChildren<PrivacyPolicyPopupController>(true)) {
    engine::Ref<OpenURL> self(this);
    // The retry checks the connection afresh, and does nothing if the button has gone in the
    // meantime.
    controller->retry_action = [self] {
      if (self) self->OnPointerClick();
    };
  }
}

}  // namespace Pipwick
