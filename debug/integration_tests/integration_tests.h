#pragma once

#include <string>
#include <vector>

#include "debug/integration_tests/integration_test_case.h"

namespace Pipwick {

// The self-tests of this build's SDK packages. The first five always run; the others run when the
// packaged list names them. Build symbols "present" are facts of this build's configuration.

class CompliantIntegrationTest : public IntegrationTest {
 public:
  CompliantIntegrationTest() { name = "Compliant Test"; }
  Results TestIntegration() override;
};

class DefaultPackagesIntegrationTest : public IntegrationTest {
 public:
  DefaultPackagesIntegrationTest() { name = "Default Packages Test"; }
  Results TestIntegration() override;
};

class AdNetworkIntegrationTest : public IntegrationTest {
 public:
  AdNetworkIntegrationTest() { name = "Ad Networks Test"; }
  Results TestIntegration() override;
};

class AdvertisingIDIntegrationTest : public IntegrationTest {
 public:
  static constexpr const char* AD_ID_PERMISSION = "com.google.android.gms.permission.AD_ID";
  AdvertisingIDIntegrationTest() { name = "Advertising ID Test"; }
  Results TestIntegration() override;
};

class AndroidApiLevelTest : public IntegrationTest {
 public:
  AndroidApiLevelTest() { name = "Android API Level Test"; }
  Results TestIntegration() override;
};

class FirebaseAnalyticsTest : public IntegrationTest {
 public:
  FirebaseAnalyticsTest();
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override { return SymbolsPresent(); }
  Result CheckIfPackagesInitialised() override;
};

class IronSourceTest : public IntegrationTest {
 public:
  IronSourceTest();
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override;
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

class KidozTest : public IntegrationTest {
 public:
  KidozTest() { name = "Kidoz"; }
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

class SingularTest : public IntegrationTest {
 public:
  SingularTest();
  Results TestIntegration() override;
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override { return SymbolsPresent(); }
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

class SoomlaTest : public IntegrationTest {
 public:
  SoomlaTest();
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override { return SymbolsPresent(); }
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

class SuperAwesomeTest : public IntegrationTest {
 public:
  SuperAwesomeTest() { name = "Super Awesome"; }
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

class PipAdsTest : public IntegrationTest {
 public:
  PipAdsTest() { name = "Pip Ads"; }
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfPackagesInitialised() override;
};

/// Checks that scene 0 of the build list is the intro scene, by the name this build gives it.
class PipwickIntroTest : public IntegrationTest {
 public:
  static constexpr const char* INTRO_SCENE_NAME = "PipwickIntro";
  PipwickIntroTest() { name = "Pipwick Intro Spine"; }
  Result CheckIfPackagesWereAdded() override;
};

class EngineAnalyticsTest : public IntegrationTest {
 public:
  EngineAnalyticsTest();
  Result CheckIfScriptingSymbolsWereAdded() override;
  Result CheckIfPackagesInitialised() override;
};

/// Exercises the runner: throws in its first seconds and reports "not initialised" until 25 s.
class DummyTest : public IntegrationTest {
 public:
  DummyTest();
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override { return SymbolsPresent(); }
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

/// Whether some ad slot of the ad manager belongs to a service of `service_id` that is enabled.
bool AdServiceStarted(int service_id);

/// Fills the test-class and build-class registries with this build's tests and SDK classes.
void RegisterIntegrationTests();

}  // namespace Pipwick
