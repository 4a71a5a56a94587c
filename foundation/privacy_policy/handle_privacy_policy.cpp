#include "foundation/privacy_policy/handle_privacy_policy.h"

#include "foundation/privacy_policy/privacy_policy_controller.h"
#include "foundation/sdk_seams.h"

namespace Pipwick {

void HandlePrivacyPolicy::ShowPrivacyPolicy() {
  SdkSeams::Get().playButtonClick();
  PrivacyPolicyController::Show();
}

}  // namespace Pipwick
