/*
 * Binds the button on the same object to a click that plays a sound, when a sound service is
 * found, and then starts the policy flow.
 */
#include "foundation/privacy_policy/handle_privacy_policy.h"

#include "engine/ref.h"
#include "engine/services.h"
#include "engine/ui/selectable.h"
#include "foundation/privacy_policy/privacy_policy_controller.h"
#include "foundation/sdk_services.h"

namespace Pipwick {

void HandlePrivacyPolicy::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  // The listener holds a Ref and tests it, so a click after this component is gone does nothing.
  engine::Ref<HandlePrivacyPolicy> self(this);
  button->onClick.Add([self] {
    if (self) self->ShowPrivacyPolicy();
  });
}

void HandlePrivacyPolicy::ShowPrivacyPolicy() {
  if (auto* sound = engine::Services::Get<IButtonSound>("HandlePrivacyPolicy::ShowPrivacyPolicy"))
    sound->PlayButtonClick();
  PrivacyPolicyController::Show();
}

}  // namespace Pipwick
