/*
 * Ties the name of each console component to its C++ class in the engine's registry. Scene and
 * prefab content refers to a component by this string in its "type" field, so a string changed
 * here has to change in the content too. Most classes are registered directly, while the
 * integration tests and the package versions add theirs through functions of their own.
 */
#include "debug/debug_components.h"

#include "debug/ads_tabs/content_ads.h"
#include "debug/ads_tabs/content_pip_ads.h"
#include "debug/console/action_button.h"
#include "debug/console/console.h"
#include "debug/console/console_tab.h"
#include "debug/console/content_saved_data.h"
#include "debug/console/content_sdk_debugging.h"
#include "debug/console/create_snapshot_popup.h"
#include "debug/console/content_text.h"
#include "debug/console/debug_console.h"
#include "debug/console/event_trigger.h"
#include "debug/console/input.h"
#include "debug/console/log_entry.h"
#include "debug/console/login_form.h"
#include "debug/console/saved_data_snapshot_entry.h"
#include "debug/console/sdk_debugging_entry.h"
#include "debug/console/sdk_debugging_log_entry.h"
#include "debug/game_tab/cheats.h"
#include "debug/game_tab/debug_reset.h"
#include "debug/game_tab/debug_tab.h"
#include "debug/hub_tab/subscription_tab.h"
#include "debug/integration_tests/integration_tests_tab.h"
#include "debug/integration_tests/integration_test_controller.h"
#include "debug/integration_tests/integration_tests.h"
#include "debug/versions/package_versions.h"
#include "engine/content.h"

void RegisterDebugComponents() {
  using engine::ComponentRegistry;
  Pipwick::RegisterIntegrationTests();
  ComponentRegistry::Register<Pipwick::IntegrationTestController>("IntegrationTestController");
  ComponentRegistry::Register<Pipwick::ContentAds>("ContentAds");
  ComponentRegistry::Register<Pipwick::AdServiceData>("AdServiceData");
  ComponentRegistry::Register<Pipwick::ContentStats>("ContentStats");
  ComponentRegistry::Register<Pipwick::ContentIntegrationTest>("ContentIntegrationTest");
  ComponentRegistry::Register<Pipwick::IntegrationTestEntry>("IntegrationTestEntry");
  ComponentRegistry::Register<Pipwick::ContentPipAds>("ContentPipAds");
  ComponentRegistry::Register<Pipwick::DebugConsole>("DebugConsole");
  ComponentRegistry::Register<Pipwick::Console>("Console");
  ComponentRegistry::Register<Pipwick::ConsoleTab>("ConsoleTab");
  ComponentRegistry::Register<Pipwick::ContentText>("ContentText");
  ComponentRegistry::Register<Pipwick::LogEntry>("LogEntry");
  ComponentRegistry::Register<Pipwick::ActionButton>("ActionButton");
  // The one name in this list that differs from its class: content has to say "ConsoleInput", not
  // "Input".
  ComponentRegistry::Register<Pipwick::Input>("ConsoleInput");
  ComponentRegistry::Register<Pipwick::EventTrigger>("EventTrigger");
  ComponentRegistry::Register<Pipwick::ContentSDKDebugging>("ContentSDKDebugging");
  // This row and the marker below work as a pair: the row's click shows or hides the markers with
  // its number, so content that uses one without the other gets a switch with no effect on the log
  // rows, or rows that stay hidden.
  ComponentRegistry::Register<Pipwick::SDKDebuggingEntry>("SDKDebuggingEntry");
  ComponentRegistry::Register<Pipwick::SDKDebuggingLogEntry>("SDKDebuggingLogEntry");
  ComponentRegistry::Register<Pipwick::ContentSavedData>("ContentSavedData");
  ComponentRegistry::Register<Pipwick::SavedDataSnapshotEntry>("SavedDataSnapshotEntry");
  ComponentRegistry::Register<Pipwick::CreateSnapshotPopup>("CreateSnapshotPopup");
  ComponentRegistry::Register<Pipwick::LoginForm>("LoginForm");
  // DebugTab adds the panel built from its template and then looks for a PawlingsDebugTab on it,
  // whose buttons carry PawlingsDebugTabButton. The three names therefore belong together.
  ComponentRegistry::Register<DebugTab>("DebugTab");
  ComponentRegistry::Register<PawlingsDebugTab>("PawlingsDebugTab");
  ComponentRegistry::Register<PawlingsDebugTabButton>("PawlingsDebugTabButton");
  ComponentRegistry::Register<DebugReset>("DebugReset");
  ComponentRegistry::Register<CheatDisableUIVisibility>("CheatDisableUIVisibility");
  // Needed although the class only destroys its own object: that removal runs in its Awake, so it
  // depends on the component being created from content.
  ComponentRegistry::Register<CheatObject>("CheatObject");
  ComponentRegistry::Register<Pipwick::SubscriptionTabButtonWithAction>("SubscriptionTabButtonWithAction");
  ComponentRegistry::Register<Pipwick::SubscriptionTabTextUpdate>("SubscriptionTabTextUpdate");
  Pipwick::PackageVersions::RegisterEntries();
}
