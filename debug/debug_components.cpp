#include "debug/debug_components.h"

#include "debug/ads_tabs/content_ads.h"
#include "debug/integration_tests/content_integration_test.h"
#include "debug/integration_tests/integration_test_controller.h"
#include "debug/integration_tests/integration_tests.h"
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
}
