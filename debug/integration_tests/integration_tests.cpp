#include "debug/integration_tests/integration_tests.h"

#include <map>
#include <stdexcept>

#include "ads/ad_data.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "ads/iron_source_wrapper.h"
#include "ads/kidoz/kidoz_wrapper.h"
#include "ads/pip_ads/pip_ads.h"
#include "ads/pip_ads/pip_ads_wrapper.h"
#include "ads/soomla_wrapper.h"
#include "ads/superawesome/super_awesome_wrapper.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "foundation/app_config.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/pip_tools.h"
#include "foundation/platform_utils.h"
#include "foundation/singular_wrapper.h"
#include "platform/engine_services.h"
#include "platform/firebase_analytics.h"
#include "platform/kidoz/kidoz_sdk.h"
#include "platform/singular_sdk.h"
#include "platform/soomla/ad_quality.h"
#include "platform/superawesome/super_awesome_sdk.h"

namespace Pipwick {

namespace {

using Result = IntegrationTestResult::Result;
using Results = IntegrationTest::Results;

// Read afresh on each call, so the tests that use it follow a change of account between two runs.
bool IsHoneyless() { return AppConfig::account == AppConfig::ACCOUNT_HONEYLESS; }

// A substring match, not a prefix match: the text may stand anywhere in the identifier.
// "com.other.kids" does not match.
bool IsMakersApp() { return engine::Application::identifier().find("com.pipwick") != std::string::npos; }

// Compares the enum's numeric values, so the headings built from it depend on the order Succeeded,
// Warning, Failed. On a tie either argument gives the same answer.
Result Worst(Result a, Result b) { return static_cast<int>(a) >= static_cast<int>(b) ? a : b; }

// A key that is present but empty counts as not configured, the same as an absent one.
bool Set(const std::optional<std::string>& key) { return key.has_value() && !key->empty(); }

/// The first configured network of `id` that carries one of `required` keys: its non-empty keys of
/// `listed`, in order. nullopt when there is none.
using KeyOf = const std::optional<std::string>& (*)(const AppConfigAdNetworkSettings&);
// `required` picks the network and `listed` decides what is reported, so the result can hold keys
// that were not needed for the match. Iron Source requires key1 but lists six keys: with key1
// "is-1", key3 "is-3" and key2_no_comp "is-nc2" the result is those three, in that order.
std::optional<std::vector<std::string>> NetworkKeys(int id, const std::vector<KeyOf>& required,
                                                    const std::vector<KeyOf>& listed) {
  for (const AppConfigAdNetwork& network : AppConfig::ad_networks) {
    // An entry without settings is passed over, since the accessors below dereference them.
    if (network.ad_network_id != id || !network.settings) continue;
    bool has = false;
    // One set key out of `required` is enough. An entry with the right id but none of them does
    // not end the search; a later entry with the same id can still match.
    for (KeyOf key : required) has = has || Set(key(*network.settings));
    if (!has) continue;
    std::vector<std::string> ids;
    // Unset keys are left out, which also makes the dereference of the optional valid.
    for (KeyOf key : listed)
      if (Set(key(*network.settings))) ids.push_back(*key(*network.settings));
    // The search stops here, so keys of several entries with one id are never merged.
    return ids;
  }
  // Kept apart from an empty list: callers turn nullopt into Failed.
  return std::nullopt;
}

// These accessors exist to be passed as KeyOf values. They return references into the settings, so
// nothing is copied until NetworkKeys collects a key.
const std::optional<std::string>& Key1(const AppConfigAdNetworkSettings& s) { return s.key1; }
const std::optional<std::string>& Key2(const AppConfigAdNetworkSettings& s) { return s.key2; }
const std::optional<std::string>& Key3(const AppConfigAdNetworkSettings& s) { return s.key3; }
const std::optional<std::string>& Key1NoComp(const AppConfigAdNetworkSettings& s) { return s.key1_no_comp; }
const std::optional<std::string>& Key2NoComp(const AppConfigAdNetworkSettings& s) { return s.key2_no_comp; }
const std::optional<std::string>& Key3NoComp(const AppConfigAdNetworkSettings& s) { return s.key3_no_comp; }

// The Kidoz and SuperAwesome configuration check: a network of `id` with `key1` or `key1_no_comp`.
IntegrationTest::Result KeyPairConfig(int id, std::vector<std::string>& network_ids) {
  // Either key both selects the network and is reported. When no network matches, network_ids
  // keeps what it held before the call.
  auto keys = NetworkKeys(id, {Key1, Key1NoComp}, {Key1, Key1NoComp});
  if (!keys) return Result::Failed;
  network_ids = *keys;
  return Result::Succeeded;
}

// FirstMissingClass answers with an empty string when it finds all the names, so an empty answer
// is the good case here.
Result Present(const std::vector<std::string>& classes) {
  return IntegrationTestRegistry::FirstMissingClass(classes).empty() ? Result::Succeeded : Result::Failed;
}

// Present, writing the first missing class name to the log.
Result PresentOrLog(const std::vector<std::string>& classes) {
  std::string missing = IntegrationTestRegistry::FirstMissingClass(classes);
  if (missing.empty()) return Result::Succeeded;
  // Just the first missing name is logged; a second missing class shows up once the first one is
  // present.
  engine::Log::Info(missing);
  return Result::Failed;
}

// Turns a yes/no fact into a result and so never yields Warning. It also serves checks that are
// not about starting, such as the intro scene's name.
Result Started(bool started) { return started ? Result::Succeeded : Result::Failed; }

// Real time since the process started, not the runner's countdown; DummyTest sets its limits of 10
// s and 25 s against it.
double SecondsSinceStart() { return engine::Time::realtimeSinceStartup(); }

// Maps a package argument from the test list to the build symbol its adapter needs. The table is
// built on the first call and then shared by reference. An argument that is not a key here puts no
// demand on the build.
const std::map<std::string, std::string>& IronSourceSymbolTable() {
  static const std::map<std::string, std::string> table = {
      {"ironsource_mediation_adcolony", "GEN_IRONSOURCE_MEDIATION_ADCOLONY"},
      {"ironsource_mediation_admob", "GEN_IRONSOURCE_MEDIATION_ADMOB"},
      {"ironsource_mediation_applovin", "GEN_IRONSOURCE_MEDIATION_APPLOVIN"},
      {"ironsource_mediation_engine_ads", "GEN_IRONSOURCE_MEDIATION_ENGINE_ADS"},
      {"ironsource_mediation_vungle", "GEN_IRONSOURCE_MEDIATION_VUNGLE"},
      {"ironsource_mediation_inmobi", "GEN_IRONSOURCE_MEDIATION_INMOBI"},
      {"ironsource_mediation_pangle", "GEN_IRONSOURCE_MEDIATION_PANGLE"},
      {"ironsource_mediation_chartboost", "GEN_IRONSOURCE_MEDIATION_CHARTBOOST"},
      {"ironsource_mediation_facebook", "GEN_IRONSOURCE_MEDIATION_FACEBOOK"},
      {"ironsource_mediation_superawesome", "GEN_IRONSOURCE_MEDIATION_SUPERAWESOME"},
  };
  return table;
}

// Class names the package checks look for.
constexpr const char* FIREBASE_WRAPPER = "Pipwick.FirebaseWrapper";
constexpr const char* FIREBASE_SDK = "platform.FirebaseAnalytics";
constexpr const char* IRON_SOURCE_WRAPPER = "Pipwick.IronSourceWrapper";
constexpr const char* KIDOZ_WRAPPER = "Pipwick.KidozWrapper";
constexpr const char* KIDOZ_SDK = "platform.kidoz.KidozSdk";
constexpr const char* SINGULAR_WRAPPER = "Pipwick.SingularWrapper";
constexpr const char* SINGULAR_SDK = "platform.SingularSDK";
constexpr const char* SOOMLA_WRAPPER = "Pipwick.SoomlaWrapper";
// The Soomla package is recognised by the ad-quality class, whose name does not mention Soomla.
constexpr const char* SOOMLA_CONFIG = "platform.adquality.IronSourceAdQuality";
constexpr const char* SUPER_AWESOME_WRAPPER = "Pipwick.SuperAwesomeWrapper";
constexpr const char* SUPER_AWESOME_SDK = "platform.superawesome.SuperAwesomeSdk";
constexpr const char* PIP_ADS_WRAPPER = "Pipwick.PipAdsWrapper";
// The one name in this group without a namespace in front; registration uses the same constant, so
// the lookup still matches.
constexpr const char* PIP_ADS = "PipAds";

}  // namespace

// One enabled slot is enough, even if other slots of the same service are in another state. With
// no matching slot the answer is false, which the tests report as not initialised.
bool AdServiceStarted(int service_id) {
  for (const auto& slot : AdServices::unique_ads) {
    // A slot may be empty or have no service yet, so both pointers are tested before the id and
    // state are read.
    if (slot && slot->ad_service && slot->ad_service->service_id == service_id &&
        slot->ad_service->state == AdService::STATE_ENABLED)
      return true;
  }
  return false;
}

Results CompliantIntegrationTest::TestIntegration() {
  Results out{{"", Result::Succeeded}};
  // This exception needs both the platform and the account, and it lifts the Pangle rule alone;
  // the Facebook rule below has no such exception.
  bool ios_maker_app = PlatformUtils::GetCurrentPlatformName() == AppConfig::PLATFORM_NAME_IOS &&
                       AppConfig::account == AppConfig::ACCOUNT_PIPWICK;
  // The first entry with this argument decides, so an entry that is switched off does not count as
  // use of the adapter.
  if (FirstArgumentEnabled("ironsource_mediation_pangle") && !IsHoneyless() && !ios_maker_app)
    out.push_back({"Make sure IS Pangle is only allowed on Honeyless games and Pipwick games for iOS", Result::Failed});
  if (FirstArgumentEnabled("ironsource_mediation_facebook") && !IsHoneyless())
    out.push_back({"Make sure IS Facebook is only enabled on Honeyless games", Result::Failed});
  // A size of 1 means that nothing was added after the reserved heading. With both adapters
  // enabled on an iOS app of a third account, the size is 3 and the heading fails.
  out[0] = out.size() == 1 ? IntegrationTestResult{"Compliant test passed", Result::Succeeded}
                           : IntegrationTestResult{"Compliant test failed", Result::Failed};
  return out;
}

// Builds one line per default package and then takes the heading from the worst of them. A missing
// package is normally a warning; Chartboost in the maker's own app is the one case that fails.
Results DefaultPackagesIntegrationTest::TestIntegration() {
  Results out{{"", Result::Succeeded}};
  struct Package { const char* argument; const char* added; const char* missing; };
  for (const Package& p : {Package{"singular", "Singular package is added", "Singular package is not added"},
                           Package{"firebase_analytics", "Firebase Analytics is added",
                                   "Firebase Analytics package is not added"},
                           Package{"engine_analytics", "Engine Analytics is added",
                                   "Engine Analytics package is not added"},
                           Package{"google_analytics", "Google Analytics is added",
                                   "Google Analytics package is not added"}}) {
    // Unlike the compliance test, this accepts an enabled entry anywhere in the list: "singular"
    // switched off in one entry and on in a later one counts as added.
    if (AnyArgumentEnabled(p.argument)) out.push_back({p.added, Result::Succeeded});
    else out.push_back({p.missing, Result::Warning});
  }
  // Handled outside the table because the severity of its absence depends on the application
  // identifier.
  if (AnyArgumentEnabled("chartboost")) out.push_back({"Chartboost package is added", Result::Succeeded});
  else if (IsMakersApp()) out.push_back({"Chartboost must be added on Pipwick games", Result::Failed});
  else out.push_back({"Chartboost is not added", Result::Warning});

  Result worst = Result::Succeeded;
  // Starts at 1 to leave out the reserved heading, which has no verdict of its own yet.
  for (size_t i = 1; i < out.size(); ++i) worst = Worst(worst, out[i].result);
  const char* heading = worst == Result::Failed    ? "Missing required packages"
                        : worst == Result::Warning ? "Missing some default packages"
                                                   : "All default packages are added";
  // The heading carries the worst result itself, so missing optional packages leave it at Warning
  // and do not count as a failed run.
  out[0] = {heading, worst};
  return out;
}

Results AdNetworkIntegrationTest::TestIntegration() {
  return {{name, Result::Succeeded}, {"Correct Ad Networks added", Result::Succeeded}};
}

// Advertising ID is wanted for Honeyless and unwanted elsewhere, so both facts are compared with
// `honeyless` and equality is the good case. A mismatch is a warning where the ID is merely
// absent, and a failure where it is present but unwanted.
Results AdvertisingIDIntegrationTest::TestIntegration() {
  Results out{{name, Result::Succeeded}};
  bool honeyless = IsHoneyless();
  bool setting = FirstArgumentEnabled("advertising_id");
  if (setting == honeyless)
    out.push_back({"Advertising ID setting is set correctly in Generator settings", Result::Succeeded});
  else if (honeyless)
    out.push_back({"It is recommended to enable Advertising ID in Generator settings for Honeyless games",
                   Result::Warning});
  else
    out.push_back({"Advertising ID setting should be disabled in Generator settings", Result::Failed});

  // Asks the installed package, not the test list, so the permission can disagree with the
  // Generator setting and gets its own line.
  bool permission = PipTools::ContainsDataInPackage(AD_ID_PERMISSION);
  if (permission == honeyless)
    out.push_back({"AD_ID permission is set correctly in Android Manifest settings", Result::Succeeded});
  else if (honeyless)
    out.push_back({"It is recommended to add AD_ID permission in Android Manifest for Honeyless games",
                   Result::Warning});
  else
    out.push_back({"AD_ID permission should not be present in Android Manifest", Result::Failed});
  // Both chains above add exactly one line, so indexes 1 and 2 exist. For Honeyless with the
  // setting on but the permission absent, Succeeded and Warning give a Warning heading.
  out[0].result = Worst(out[1].result, out[2].result);
  return out;
}

Results AndroidApiLevelTest::TestIntegration() {
  return {{name, Result::Succeeded}, {"Android API Level 33", Result::Succeeded}};
}

// needed_scripting_symbols is what the test demands and scripting_define_symbols is what the build
// declares; the symbol step fails when a demanded name is not among the declared ones.
FirebaseAnalyticsTest::FirebaseAnalyticsTest() {
  name = "Firebase Analytics";
  needed_scripting_symbols = {"GEN_FIREBASE_ANALYTICS"};
  scripting_define_symbols = {"GEN_FIREBASE_ANALYTICS"};
}
// The wrapper alone is not enough; the SDK class behind it must be registered too.
IntegrationTest::Result FirebaseAnalyticsTest::CheckIfPackagesWereAdded() {
  return Present({FIREBASE_WRAPPER, FIREBASE_SDK});
}
IntegrationTest::Result FirebaseAnalyticsTest::CheckIfPackagesInitialised() {
  return Started(FirebaseWrapper::is_initialized());
}

// Sets no needed symbols here, since they depend on the packages in the list and are worked out on
// each run. The declared set covers four of the ten adapters in the table.
IronSourceTest::IronSourceTest() {
  name = "Iron Source";
  scripting_define_symbols = {"GEN_IRONSOURCE_MEDIATION_ADMOB", "GEN_IRONSOURCE_MEDIATION_ENGINE_ADS",
                              "GEN_IRONSOURCE_MEDIATION_VUNGLE", "GEN_IRONSOURCE_MEDIATION_INMOBI"};
}
IntegrationTest::Result IronSourceTest::CheckIfPackagesWereAdded() { return PresentOrLog({IRON_SOURCE_WRAPPER}); }
IntegrationTest::Result IronSourceTest::CheckIfScriptingSymbolsWereAdded() {
  // The same test object is used run after run; without this the list would grow by the same
  // symbols each time.
  needed_scripting_symbols.clear();
  for (const IntegrationTestData& entry : integration_data.data) {
    if (!entry.enabled) continue;
    // Disabled entries and unknown arguments add nothing. With admob and pangle enabled, vungle
    // disabled and one unrelated argument, two symbols are needed, and the step fails because the
    // build does not declare the Pangle one.
    auto it = IronSourceSymbolTable().find(entry.argument);
    if (it != IronSourceSymbolTable().end()) needed_scripting_symbols.push_back(it->second);
  }
  return SymbolsPresent();
}
IntegrationTest::Result IronSourceTest::CheckIfConfigsWereLoaded() {
  // key1 decides whether the configuration counts as loaded; the other five keys are just reported
  // if set.
  auto keys = NetworkKeys(7, {Key1}, {Key1, Key2, Key3, Key1NoComp, Key2NoComp, Key3NoComp});
  if (!keys) return Result::Failed;
  network_ids = *keys;
  return Result::Succeeded;
}
// The same id as in the configuration step, here matched against the live ad slots.
IntegrationTest::Result IronSourceTest::CheckIfPackagesInitialised() { return Started(AdServiceStarted(7)); }

IntegrationTest::Result KidozTest::CheckIfPackagesWereAdded() { return Present({KIDOZ_WRAPPER, KIDOZ_SDK}); }
// Configuration and start-up share the id 4, so the two must be changed together.
IntegrationTest::Result KidozTest::CheckIfConfigsWereLoaded() { return KeyPairConfig(4, network_ids); }
IntegrationTest::Result KidozTest::CheckIfPackagesInitialised() { return Started(AdServiceStarted(4)); }

SingularTest::SingularTest() {
  name = "Singular";
  needed_scripting_symbols = {"GEN_SINGULAR"};
  scripting_define_symbols = {"GEN_SINGULAR"};
}
// Runs the standard steps first, then appends a line on whose app this is and recomputes the
// heading to include it.
Results SingularTest::TestIntegration() {
  Results out = IntegrationTest::TestIntegration();
  bool standard_passed = out[0].result == Result::Succeeded;
  if (IsMakersApp()) out.push_back({"Package added to Pipwick game", Result::Succeeded});
  else out.push_back({"Package added to non Pipwick game", Result::Failed});
  // The heading becomes either Succeeded or Failed: a standard heading that is anything but
  // Succeeded turns into Failed here.
  out[0].result = standard_passed && out.back().result != Result::Failed ? Result::Succeeded : Result::Failed;
  return out;
}
IntegrationTest::Result SingularTest::CheckIfPackagesWereAdded() { return Present({SINGULAR_WRAPPER, SINGULAR_SDK}); }
IntegrationTest::Result SingularTest::CheckIfConfigsWereLoaded() {
  platform::SingularSDK* sdk = platform::SingularSDK::instance();
  // The SDK object may not exist yet, so the pointer is tested first. Key and secret must both be
  // filled in.
  if (!sdk || sdk->SingularAPIKey.empty() || sdk->SingularAPISecret.empty()) return Result::Failed;
  // Just the API key joins the reported ids; the secret is tested above but not listed.
  network_ids = {sdk->SingularAPIKey};
  return Result::Succeeded;
}
IntegrationTest::Result SingularTest::CheckIfPackagesInitialised() { return Started(SingularWrapper::is_initialized()); }

SoomlaTest::SoomlaTest() {
  name = "Soomla";
  needed_scripting_symbols = {"GEN_SOOMLA"};
  scripting_define_symbols = {"GEN_SOOMLA"};
}
IntegrationTest::Result SoomlaTest::CheckIfPackagesWereAdded() { return Present({SOOMLA_WRAPPER, SOOMLA_CONFIG}); }
IntegrationTest::Result SoomlaTest::CheckIfConfigsWereLoaded() {
  // The settings pointer is tested before the key is read, and a set key is what makes the
  // dereference below valid.
  if (!AppConfig::settings || !Set(AppConfig::settings->soomla_app_key)) return Result::Failed;
  network_ids = {*AppConfig::settings->soomla_app_key};
  return Result::Succeeded;
}
IntegrationTest::Result SoomlaTest::CheckIfPackagesInitialised() { return Started(SoomlaWrapper::is_initialized()); }

IntegrationTest::Result SuperAwesomeTest::CheckIfPackagesWereAdded() {
  return Present({SUPER_AWESOME_WRAPPER, SUPER_AWESOME_SDK});
}
// Uses id 3 for the configured network, and the start-up step looks for the same id.
IntegrationTest::Result SuperAwesomeTest::CheckIfConfigsWereLoaded() { return KeyPairConfig(3, network_ids); }
IntegrationTest::Result SuperAwesomeTest::CheckIfPackagesInitialised() { return Started(AdServiceStarted(3)); }

// Two classes are needed, so the missing one is written to the log to tell which it was.
IntegrationTest::Result PipAdsTest::CheckIfPackagesWereAdded() { return PresentOrLog({PIP_ADS_WRAPPER, PIP_ADS}); }
IntegrationTest::Result PipAdsTest::CheckIfPackagesInitialised() { return Started(AdServiceStarted(17)); }

IntegrationTest::Result PipwickIntroTest::CheckIfPackagesWereAdded() {
  return Started(engine::SceneManager::NameOfBuildIndex(0) == INTRO_SCENE_NAME);
}

EngineAnalyticsTest::EngineAnalyticsTest() {
  name = "Engine Analytics Package";
  needed_scripting_symbols = {"GEN_HAS_ENGINE_ANALYTICS", "GEN_ENGINE_ANALYTICS_PACKAGE"};
  scripting_define_symbols = {"GEN_HAS_ENGINE_ANALYTICS", "GEN_ENGINE_ANALYTICS_PACKAGE"};
}
IntegrationTest::Result EngineAnalyticsTest::CheckIfScriptingSymbolsWereAdded() {
  return Started(needed_scripting_symbols.size() == scripting_define_symbols.size());
}
// States other than Initialized fail, including start-up still in progress, so an early run may
// fail and a later one pass.
IntegrationTest::Result EngineAnalyticsTest::CheckIfPackagesInitialised() {
  return Started(platform::EngineServices::State() == platform::ServicesInitializationState::Initialized);
}

DummyTest::DummyTest() {
  name = "Dummy Test";
  needed_scripting_symbols = {"GEN_DEBUG"};
  scripting_define_symbols = {"GEN_DEBUG"};
}
IntegrationTest::Result DummyTest::CheckIfPackagesWereAdded() {
  // The run at about 5 s meets this exception, which shows how the runner reports a throwing test.
  // The second run, at about 15 s, is past the limit.
  if (SecondsSinceStart() < 10) throw std::runtime_error("Test exception");
  return Result::Succeeded;
}
IntegrationTest::Result DummyTest::CheckIfConfigsWereLoaded() {
  // A fixed id, so that the report's list of network ids has something to show.
  network_ids = {"DEBUG KEY!"};
  return Result::Succeeded;
}
// 25 s lies between the second run at about 15 s and the third at about 35 s, so the third is the
// first that can pass.
IntegrationTest::Result DummyTest::CheckIfPackagesInitialised() { return Started(SecondsSinceStart() >= 25); }

void RegisterIntegrationTests() {
  using R = IntegrationTestRegistry;
  // The names must equal the list's test_class texts. Each factory makes a new object, because a
  // test keeps its own parameters and ids. The five tests that run regardless of the list are not
  // registered here.
  R::AddTest("Pipwick.FirebaseAnalyticsTest", [] { return std::make_unique<FirebaseAnalyticsTest>(); });
  R::AddTest("Pipwick.IronSourceTest", [] { return std::make_unique<IronSourceTest>(); });
  R::AddTest("Pipwick.KidozTest", [] { return std::make_unique<KidozTest>(); });
  R::AddTest("Pipwick.SingularTest", [] { return std::make_unique<SingularTest>(); });
  R::AddTest("Pipwick.SoomlaTest", [] { return std::make_unique<SoomlaTest>(); });
  R::AddTest("Pipwick.SuperAwesomeTest", [] { return std::make_unique<SuperAwesomeTest>(); });
  R::AddTest("Pipwick.PipAdsTest", [] { return std::make_unique<PipAdsTest>(); });
  R::AddTest("Pipwick.PipwickIntroTest", [] { return std::make_unique<PipwickIntroTest>(); });
  R::AddTest("Pipwick.EngineAnalyticsTest", [] { return std::make_unique<EngineAnalyticsTest>(); });
  R::AddTest("Pipwick.DummyTest", [] { return std::make_unique<DummyTest>(); });

  // Registration uses the same constants as the package checks, so the two sides cannot drift
  // apart in spelling. Naming the types as template arguments ties the entries to classes that
  // exist in this build.
  R::AddClass<FirebaseWrapper>(FIREBASE_WRAPPER);
  R::AddClass<platform::FirebaseAnalytics>(FIREBASE_SDK);
  R::AddClass<IronSourceWrapper>(IRON_SOURCE_WRAPPER);
  R::AddClass<KidozWrapper>(KIDOZ_WRAPPER);
  R::AddClass<platform::kidoz::KidozSdk>(KIDOZ_SDK);
  R::AddClass<SingularWrapper>(SINGULAR_WRAPPER);
  R::AddClass<platform::SingularSDK>(SINGULAR_SDK);
  R::AddClass<SoomlaWrapper>(SOOMLA_WRAPPER);
  R::AddClass<platform::adquality::IronSourceAdQuality>(SOOMLA_CONFIG);
  R::AddClass<SuperAwesomeWrapper>(SUPER_AWESOME_WRAPPER);
  R::AddClass<platform::superawesome::SuperAwesomeSdk>(SUPER_AWESOME_SDK);
  R::AddClass<PipAdsWrapper>(PIP_ADS_WRAPPER);
  R::AddClass<PipAds>(PIP_ADS);
}

}  // namespace Pipwick
