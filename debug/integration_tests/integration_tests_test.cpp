/*
 * Checks the self-tests, the runner's schedule and the row texts against a simulated engine. The
 * fixture registers the tests and can swap the packaged content for a temporary folder with a
 * chosen list; a recording view then stands in for the console tab and keeps the latest rows and
 * the time of each run. The runner tests advance simulated time in steps of 0.125 s, while the
 * others call a test object directly after setting the global configuration it reads.
 */
#include "debug/integration_tests/integration_tests.h"

#include <gtest/gtest.h>

#include "debug/integration_tests/integration_test_controller.h"
#include "debug/integration_tests/integration_tests_tab.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "foundation/app_config.h"
#include "foundation/pip_tools.h"
#include "platform/pipwick_tools/simulated_tools_library.h"

namespace Pipwick {
namespace {

using Result = IntegrationTestResult::Result;
using Lines = std::vector<std::pair<std::string, Result>>;

// Turns results into plain pairs, which compare with == against the expected lists.
Lines Of(const IntegrationTest::Results& results) {
  Lines out;
  for (const auto& r : results) out.emplace_back(r.text, r.result);
  return out;
}

/// Records what the runner shows, with the run's time.
class RecordingView : public IIntegrationTestView {
 public:
  // A later run overwrites the row of the same key, so this holds the latest results and its size
  // shows whether keys stay stable.
  std::map<size_t, IntegrationTest::Results> rows;
  std::vector<double> run_times;  // when the symbols group (the last row of a run) was shown
  size_t symbols_key = 0;
  float last_timer = 0;
  void UpdateTestResult(size_t key, const IntegrationTest::Results& results) override {
    rows[key] = results;
    // The symbols group is recognised by its heading and shown once per run, so its arrival marks
    // one finished run.
    if (!results.empty() && results[0].text == "Scripting Define Symbols") {
      symbols_key = key;
      run_times.push_back(engine::Time::realtimeSinceStartup());
    }
  }
  void UpdateTimer(float timer) override { last_timer = timer; }
};

// Replaces the console lookup with a pointer set by the test; null stands for no tab.
class RecordingController : public IntegrationTestController {
 public:
  RecordingView* view = nullptr;
  IIntegrationTestView* View() override { return view; }
};

class IntegrationTestsTest : public engine::testing::EngineFixture {
 protected:
  // The content root is saved before a test can redirect it, so TearDown can put it back.
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterIntegrationTests();
    packaged_ = engine::Content::Root();
  }
  void TearDown() override {
    // Restored before the base fixture is torn down, so the next test does not start on this one's
    // folder.
    engine::Content::SetRoot(packaged_);
    EngineFixture::TearDown();
  }
  // A packaged content folder holding only the test list (or none).
  void PackageList(const char* list) {
    std::string root = DataFolder() + "/content";
    engine::Files::CreateDirectory(root + "/resources/Pipwick");
    // With a null list the folder is made but no file is written, which gives the missing-list
    // case.
    if (list) engine::Files::WriteText(root + "/resources/Pipwick/integration_tests.json", list);
    engine::Content::SetRoot(root);
  }
  // The runner keeps a bare pointer to the view, so the view must live for as long as time is
  // stepped.
  RecordingController* Runner(RecordingView& view) {
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<RecordingController>();
    runner->view = &view;
    return runner;
  }
  std::string packaged_;
  static IntegrationTestDataRoot Params(std::initializer_list<IntegrationTestData> entries) {
    return IntegrationTestDataRoot{entries};
  }
};

// A test whose four checks answer as told.
class ScriptedTest : public IntegrationTest {
 public:
  // In order: packages, symbols, configuration, start-up.
  Result answers[4];
  std::vector<std::string> ids;
  ScriptedTest(Result a, Result b, Result c, Result d, std::vector<std::string> ids_) : answers{a, b, c, d},
                                                                                        ids(std::move(ids_)) {
    name = "Scripted";
  }
  Result CheckIfPackagesWereAdded() override { return answers[0]; }
  Result CheckIfScriptingSymbolsWereAdded() override { return answers[1]; }
  Result CheckIfConfigsWereLoaded() override {
    // The ids are set whatever the answer is, so the cases can show when the report uses them.
    network_ids = ids;
    return answers[2];
  }
  Result CheckIfPackagesInitialised() override { return answers[3]; }
};

// Feeds fixed answers to the base class's report. Succeeded and Failed each write a line, while
// Warning writes none, so it serves as "no answer".
TEST_F(IntegrationTestsTest, StandardRunWritesOneLinePerAnsweredCheck) {
  const Result S = Result::Succeeded, W = Result::Warning, F = Result::Failed;
  struct Case {
    ScriptedTest test;
    Lines expected;
  };
  std::vector<Case> cases;
  cases.push_back({ScriptedTest(S, S, S, S, {}),
                   {{"Scripted", S}, {"Packages were added", S}, {"Scripting symbols were added", S},
                    {"Configs were loaded", S}, {"Packages were initialised", S}}});
  // The Warning for symbols leaves no line. The ids follow a failed configuration under "Info:"
  // and a successful one under "Network Ids:".
  cases.push_back({ScriptedTest(F, W, F, S, {"k1", "k2"}),
                   {{"Scripted", F}, {"Packages were not added", F}, {"Configs were not loaded\nInfo:\nk1\nk2", F},
                    {"Packages were initialised", S}}});
  // Two of the four answers are Warning, so two lines remain under the heading, and the one
  // failure decides the heading.
  cases.push_back({ScriptedTest(W, F, S, W, {"id"}),
                   {{"Scripted", F}, {"Scripting symbols were not added", F}, {"Configs were loaded\nNetwork Ids:\nid", S}}});
  // The configuration line is dropped for its Warning, and its ids go with it.
  cases.push_back({ScriptedTest(S, S, W, F, {"ignored"}),
                   {{"Scripted", F}, {"Packages were added", S}, {"Scripting symbols were added", S},
                    {"Packages were not initialised", F}}});
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Of(cases[i].test.TestIntegration()), cases[i].expected) << i;

  // A listed name without a registered class still gives a report: its name as the heading and one
  // failed line.
  IntegrationTest missing;
  missing.name = "Pipwick.NoSuchTest";
  missing.class_not_found = true;
  EXPECT_EQ(Of(missing.TestIntegration()), (Lines{{"Pipwick.NoSuchTest", F}, {"Could not find test class", F}}));

  IronSourceTest iron;
  // Covers the three ways an entry is treated: enabled and known, known but disabled, and enabled
  // but not in the symbol table.
  iron.integration_data = Params({{"ironsource_mediation_admob", "", true},
                                  {"ironsource_mediation_pangle", "", true},
                                  {"ironsource_mediation_vungle", "", false},
                                  {"unrelated", "", true}});
  EXPECT_EQ(iron.CheckIfScriptingSymbolsWereAdded(), F) << "the Pangle adapter is not in this build";
  EXPECT_EQ(Of(iron.GetScriptingSymbolsResults()),
            (Lines{{"GEN_IRONSOURCE_MEDIATION_ADMOB", S}, {"GEN_IRONSOURCE_MEDIATION_PANGLE", F}}));
  // The same object is checked again with another list; it passes only if the symbols of the first
  // call were cleared.
  iron.integration_data = Params({{"ironsource_mediation_inmobi", "", true}});
  EXPECT_EQ(iron.CheckIfScriptingSymbolsWereAdded(), S);
}

TEST_F(IntegrationTestsTest, RunsAtDoublingIntervalsWhileATestFails) {
  PackageList(R"({"data": []})");  // the maker's app id without Chartboost: the default packages fail
  RecordingView view;
  Runner(view);
  // Small, exactly representable steps make the run times exact, so they can be compared with ==.
  StepSeconds(80, 0.125);
  // Each wait takes one step longer than its length: 5 + 0.125 = 5.125, then 10.125 more gives
  // 15.25, 20.125 more 35.375 and 40.125 more 75.5.
  EXPECT_EQ(view.run_times, (std::vector<double>{5.125, 15.25, 35.375, 75.5}));
  EXPECT_EQ(view.rows.size(), 6u) << "five default tests and the symbols group, rows kept in place";
  EXPECT_EQ(view.rows[1][0].text, "Missing required packages");
  // After the fourth run the countdown restarts at 80. By 80 s of play 4.5 s have passed, which
  // leaves 75.5.
  EXPECT_FLOAT_EQ(view.last_timer, 80 - (80 - 75.5f)) << "counting down to the fifth run";
}


TEST_F(IntegrationTestsTest, ListOrderAndTheDummyAcrossRuns) {
  // Four kinds of entry: a registered test, a disabled one, an unknown class, and a package
  // without a class. The last creates no test, but it keeps the Chartboost check from failing.
  PackageList(R"({"data": [
      {"argument": "", "test_class": "Pipwick.DummyTest", "enabled": true},
      {"argument": "", "test_class": "Pipwick.KidozTest", "enabled": false},
      {"argument": "", "test_class": "Pipwick.NoSuchTest", "enabled": true},
      {"argument": "chartboost", "test_class": "", "enabled": true}]})");
  RecordingView view;
  RecordingController* runner = Runner(view);
  // One step lets the runner start and read the list, well before the first run at 5.125 s.
  Step(1, 0.125);
  std::vector<std::string> names;
  for (const auto& test : runner->integration_tests) names.push_back(test->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Compliant Test", "Default Packages Test", "Ad Networks Test",
                                             "Advertising ID Test", "Android API Level Test", "Dummy Test",
                                             "Pipwick.NoSuchTest"}));
  // That entry would fail in each run and keep the schedule going without end.
  runner->integration_tests.pop_back();  // without the missing class the dummy decides when the runs end

  const Result S = Result::Succeeded, F = Result::Failed;
  // Together with the first step this reaches 6 s, just after the first run.
  StepSeconds(5.875, 0.125);
  // An exception replaces the lines of the steps with one line giving its type and message.
  EXPECT_EQ(Of(view.rows[5]), (Lines{{"Dummy Test", F}, {"std::runtime_error: Test exception", F}}));
  EXPECT_EQ(view.rows[1][0].text, "Missing some default packages") << "a warning does not fail the run";
  StepSeconds(10, 0.125);  // the run at 15.25 s
  // At 15.25 s the dummy no longer throws but is still under its 25 s limit, so the start-up step
  // alone fails.
  EXPECT_EQ(Of(view.rows[5]), (Lines{{"Dummy Test", F}, {"Packages were added", S}, {"Scripting symbols were added", S},
                                     {"Configs were loaded\nNetwork Ids:\nDEBUG KEY!", S},
                                     {"Packages were not initialised", F}}));
  // Six tests remain with keys 0 to 5, so the symbols group has key 6. GEN_DEBUG comes from the
  // dummy, the one remaining test that declares a symbol.
  EXPECT_EQ(Of(view.rows[6]), (Lines{{"Scripting Define Symbols", S}, {"GEN_DEBUG", S}}));
  StepSeconds(30, 0.125);  // the run at 35.375 s passes and is the last
  EXPECT_EQ(view.rows[5][0].result, S);
  // Time goes on to 46 s, yet no fourth run is recorded, as a passing run ends the schedule.
  EXPECT_EQ(view.run_times, (std::vector<double>{5.125, 15.25, 35.375}));
  EXPECT_FLOAT_EQ(view.last_timer, -1);
  EXPECT_TRUE(runner->all_tests_passed);
}

// Without the file not even the five standard tests are created. A run with nothing to fail
// passes, so the first run is also the last.
TEST_F(IntegrationTestsTest, AMissingListRunsOnlyTheSymbolsGroupOnce) {
  PackageList(nullptr);
  RecordingView view;
  RecordingController* runner = Runner(view);
  StepSeconds(40, 0.125);
  EXPECT_TRUE(LogContains("No test integration data file found!"));
  EXPECT_TRUE(runner->integration_tests.empty());
  EXPECT_EQ(view.run_times, std::vector<double>{5.125});
  // With no tests ahead of it the symbols group takes key 0 and has a heading but no symbol lines.
  EXPECT_EQ(Of(view.rows[0]), (Lines{{"Scripting Define Symbols", Result::Succeeded}}));
  EXPECT_FLOAT_EQ(view.last_timer, -1);
}

TEST_F(IntegrationTestsTest, WithoutAConsoleTheRunnerStillRuns) {
  PackageList(R"({"data": []})");
  // The plain controller is used here, so the real View is asked and finds no console tab.
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<IntegrationTestController>();
  StepSeconds(16, 0.125);
  EXPECT_FALSE(runner->all_tests_passed) << "the default packages fail for the maker's app";
  // next_timer doubles per run: 10 to 20 at 5.125 s and 20 to 40 at 15.25 s. The third run would
  // come long after 16 s.
  EXPECT_FLOAT_EQ(runner->next_timer, 40) << "two runs";
}

// Account 0 behaves as the maker's, 3 as Honeyless and 1 as neither. The cases show that Pangle
// needs Honeyless or the maker's account on iOS, that Facebook needs Honeyless, and that a
// disabled entry breaks no rule.
TEST_F(IntegrationTestsTest, ComplianceOverAccountPlatformAndParameters) {
  const Result S = Result::Succeeded, F = Result::Failed;
  const char* pangle = "Make sure IS Pangle is only allowed on Honeyless games and Pipwick games for iOS";
  const char* facebook = "Make sure IS Facebook is only enabled on Honeyless games";
  struct Case {
    int account;
    const char* platform;
    bool pangle, pangle_disabled_entry, facebook;
    Lines expected;
  };
  for (const Case& c : std::initializer_list<Case>{
           {0, "android", false, false, false, {{"Compliant test passed", S}}},
           {0, "ios", true, false, false, {{"Compliant test passed", S}}},
           {0, "android", true, false, false, {{"Compliant test failed", F}, {pangle, F}}},
           {0, "android", false, true, false, {{"Compliant test passed", S}}},
           {3, "android", true, false, true, {{"Compliant test passed", S}}},
           {1, "ios", true, false, true, {{"Compliant test failed", F}, {pangle, F}, {facebook, F}}},
           {0, "ios", false, false, true, {{"Compliant test failed", F}, {facebook, F}}},
       }) {
    AppConfig::account = c.account;
    engine::Application::Facts().storePlatform = c.platform;
    CompliantIntegrationTest test;
    if (c.pangle) test.integration_data.data.push_back({"ironsource_mediation_pangle", "", true});
    // An entry that is present but off must give the same verdict as no entry at all.
    if (c.pangle_disabled_entry) test.integration_data.data.push_back({"ironsource_mediation_pangle", "", false});
    if (c.facebook) test.integration_data.data.push_back({"ironsource_mediation_facebook", "", true});
    EXPECT_EQ(Of(test.TestIntegration()), c.expected) << c.account << " " << c.platform;
  }
}

TEST_F(IntegrationTestsTest, DefaultPackagesForTheMakersAndAnotherApp) {
  const Result S = Result::Succeeded, W = Result::Warning, F = Result::Failed;
  DefaultPackagesIntegrationTest test;
  // Four of the five packages are enabled; Chartboost is left out, which is a failure under the
  // maker's identifier the fixture starts with.
  test.integration_data = Params({{"singular", "", true}, {"firebase_analytics", "", true},
                                  {"engine_analytics", "", true}, {"google_analytics", "", true}});
  auto lines = Of(test.TestIntegration());
  EXPECT_EQ(lines.front(), (std::pair<std::string, Result>{"Missing required packages", F}));
  EXPECT_EQ(lines.back(), (std::pair<std::string, Result>{"Chartboost must be added on Pipwick games", F}));
  // Under another identifier the same absence is just a warning.
  engine::Application::Facts().bundleIdentifier = "com.other.kids";
  test.integration_data.data.push_back({"singular", "", false});
  // Both "singular" entries are now off, so the package counts as missing.
  test.integration_data.data[0].enabled = false;  // the second "singular" entry is off too
  EXPECT_EQ(Of(test.TestIntegration()), (Lines{{"Missing some default packages", W}, {"Singular package is not added", W},
                                               {"Firebase Analytics is added", S}, {"Engine Analytics is added", S},
                                               {"Google Analytics is added", S}, {"Chartboost is not added", W}}));
  test.integration_data.data.push_back({"chartboost", "", true});
  // A third "singular" entry, this time enabled, outweighs the two that are off; with Chartboost
  // added as well, no warning is left.
  test.integration_data.data.push_back({"singular", "", true});
  EXPECT_EQ(Of(test.TestIntegration())[0], (std::pair<std::string, Result>{"All default packages are added", S}));
}

// Six of the eight combinations of account, setting and permission. Under account 0 a mismatch
// fails, while under account 3 it only warns, and the heading takes the worse of the two lines.
TEST_F(IntegrationTestsTest, AdvertisingIdOverAccountParameterAndPermission) {
  const Result S = Result::Succeeded, W = Result::Warning, F = Result::Failed;
  engine::GameObject::Create("PipTools")->AddComponent<PipTools>();
  struct Case {
    int account;
    bool parameter, permission;
    Result heading, line1, line2;
  };
  for (const Case& c : std::initializer_list<Case>{{0, false, false, S, S, S},
                                                   {0, true, false, F, F, S},
                                                   {0, false, true, F, S, F},
                                                   {3, true, true, S, S, S},
                                                   {3, false, false, W, W, W},
                                                   {3, true, false, W, S, W}}) {
    AppConfig::account = c.account;
    // Sets what the simulated package declares, so the permission varies independently of the
    // list's parameter.
    platform::SimulatedToolsLibrary::SetPackageDeclarations(
        c.permission ? std::set<std::string>{AdvertisingIDIntegrationTest::AD_ID_PERMISSION} : std::set<std::string>{});
    AdvertisingIDIntegrationTest test;
    // The second entry has the opposite value; the expected lines hold only if the first entry
    // decides.
    test.integration_data = Params({{"advertising_id", "", c.parameter}, {"advertising_id", "", !c.parameter}});
    auto lines = Of(test.TestIntegration());
    // ASSERT stops the test here, because the lines below index up to 2.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (std::pair<std::string, Result>{"Advertising ID Test", c.heading})) << c.account;
    EXPECT_EQ(lines[1].second, c.line1) << lines[1].first;
    EXPECT_EQ(lines[2].second, c.line2) << lines[2].first;
  }
}

TEST_F(IntegrationTestsTest, ConfigurationChecksReadTheNetworksKeys) {
  // Three of the six keys are set, with gaps between them, to show that unset keys are skipped and
  // the order is kept.
  AppConfigAdNetworkSettings iron;
  iron.key1 = "is-1";
  iron.key3 = "is-3";
  iron.key2_no_comp = "is-nc2";
  AppConfigAdNetworkSettings kidoz_empty;
  kidoz_empty.key1 = "";
  AppConfigAdNetworkSettings kidoz;
  kidoz.key1_no_comp = "kz-nc";
  // For ids 7 and 4 the first entry has no usable key: one has none set, the other an empty key1.
  // Both tests must move on to the second entry with the same id.
  AppConfig::ad_networks = {{7, {}, {}, AppConfigAdNetworkSettings{}}, {7, {}, {}, iron}, {4, {}, {}, kidoz_empty},
                            {4, {}, {}, kidoz}};
  IronSourceTest iron_test;
  EXPECT_EQ(Of(iron_test.TestIntegration())[3].first, "Configs were loaded\nNetwork Ids:\nis-1\nis-3\nis-nc2");
  KidozTest kidoz_test;
  EXPECT_EQ(kidoz_test.CheckIfConfigsWereLoaded(), Result::Succeeded);
  // Kidoz is accepted on key1_no_comp alone, as either key of the pair will do.
  EXPECT_EQ(kidoz_test.network_ids, std::vector<std::string>{"kz-nc"});
  // No network with id 3 is configured, so this step fails and its line carries no ids.
  SuperAwesomeTest awesome;
  auto lines = Of(awesome.TestIntegration());
  EXPECT_EQ(lines[3], (std::pair<std::string, Result>{"Configs were not loaded", Result::Failed})) << "no id list";
  PipwickIntroTest intro;
  EXPECT_EQ(intro.CheckIfPackagesWereAdded(), Result::Succeeded) << "scene 0 is the intro";
}
// Each line gets its own colour and its own line break, the last one included. FFEB04 is yellow
// after rounding: 0.92 gives 235 and 0.016 gives 4.
TEST_F(IntegrationTestsTest, RowTextsAreColouredLineByLine) {
  EXPECT_EQ(ContentIntegrationTest::GetFullText({{"Kidoz", Result::Failed}, {"Packages were added", Result::Succeeded},
                                                 {"Missing some default packages", Result::Warning}}),
            "<color=#FF0000FF>Kidoz</color>\n<color=#00FF00FF>Packages were added</color>\n"
            "<color=#FFEB04FF>Missing some default packages</color>\n");
}

}  // namespace
}  // namespace Pipwick
