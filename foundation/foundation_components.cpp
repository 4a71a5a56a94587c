/*
 * Gives each foundation component class a text name in the engine's registry, then hooks up the
 * services that the SDK root runs instead of the registry. One call does it all: the component
 * registrations come first, followed by the app configuration and the analytics services. It keeps
 * no state of its own.
 */
#include "foundation/foundation_components.h"

#include "engine/content.h"
#include "foundation/analytics_services.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/app_config.h"
#include "foundation/canvas_helper.h"
#include "foundation/deep_links/deep_linking_controller.h"
#include "foundation/deep_links/deep_linking_manager.h"
#include "foundation/file_wrapper.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/network_manager.h"
#include "foundation/pip_tools.h"
#include "foundation/pipwick.h"
#include "foundation/privacy_policy/handle_privacy_policy.h"
#include "foundation/privacy_policy/open_url.h"
#include "foundation/privacy_policy/privacy_policy_popup_controller.h"
#include "foundation/scene_fps_tracker.h"
#include "foundation/singular_wrapper.h"

void RegisterFoundationComponents() {
  using engine::ComponentRegistry;
  // The string is written separately from the type, so renaming a class in C++ leaves its
  // registered name unchanged until the literal is edited too.
  ComponentRegistry::Register<Pipwick::Pipwick>("Pipwick");
  ComponentRegistry::Register<Pipwick::IntroSceneController>("IntroSceneController");
  ComponentRegistry::Register<Pipwick::NetworkManager>("NetworkManager");
  ComponentRegistry::Register<Pipwick::CanvasHelper>("CanvasHelper");
  ComponentRegistry::Register<Pipwick::FileWrapper>("FileWrapper");
  ComponentRegistry::Register<Pipwick::PipTools>("PipTools");
  // Namespaces are left out of the names: Pipwick::DeepLinking::DeepLinkingManager is registered
  // as plain "DeepLinkingManager". Two classes that differ only by namespace would therefore ask
  // for the same name.
  ComponentRegistry::Register<Pipwick::DeepLinking::DeepLinkingManager>("DeepLinkingManager");
  ComponentRegistry::Register<Pipwick::DeepLinking::DeepLinkingController>("DeepLinkingController");
  ComponentRegistry::Register<Pipwick::HandlePrivacyPolicy>("HandlePrivacyPolicy");
  ComponentRegistry::Register<Pipwick::OpenURL>("OpenURL");
  ComponentRegistry::Register<Pipwick::PrivacyPolicyPopupController>("PrivacyPolicyPopupController");
  ComponentRegistry::Register<Pipwick::PrivacyPolicyCallbacks>("PrivacyPolicyCallbacks");
  ComponentRegistry::Register<Pipwick::FirebaseWrapper>("FirebaseWrapper");
  ComponentRegistry::Register<Pipwick::SingularWrapper>("SingularWrapper");
  ComponentRegistry::Register<Pipwick::SceneFPSTracker>("SceneFPSTracker");
  ComponentRegistry::Register<Pipwick::AnalyticsWrapper>("AnalyticsWrapper");
  // Services that the SDK root starts and steps.
  Pipwick::AppConfig::RegisterWithRoot();
  Pipwick::RegisterAnalyticsServices();
}
