#include "foundation/foundation_components.h"

#include "engine/content.h"
#include "foundation/deep_links/deep_linking_controller.h"
#include "foundation/deep_links/deep_linking_manager.h"
#include "foundation/pip_tools.h"
#include "foundation/privacy_policy/handle_privacy_policy.h"
#include "foundation/privacy_policy/open_url.h"
#include "foundation/privacy_policy/privacy_policy_popup_controller.h"

void RegisterFoundationComponents() {
  engine::ComponentRegistry::Register<Pipwick::PipTools>("PipTools");
  engine::ComponentRegistry::Register<Pipwick::DeepLinking::DeepLinkingManager>("DeepLinkingManager");
  engine::ComponentRegistry::Register<Pipwick::DeepLinking::DeepLinkingController>("DeepLinkingController");
  engine::ComponentRegistry::Register<Pipwick::HandlePrivacyPolicy>("HandlePrivacyPolicy");
  engine::ComponentRegistry::Register<Pipwick::OpenURL>("OpenURL");
  engine::ComponentRegistry::Register<Pipwick::PrivacyPolicyPopupController>("PrivacyPolicyPopupController");
  engine::ComponentRegistry::Register<Pipwick::PrivacyPolicyCallbacks>("PrivacyPolicyCallbacks");
}
