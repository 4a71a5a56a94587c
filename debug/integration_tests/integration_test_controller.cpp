/*
 * Builds the list of self-tests once at start, then reruns the whole list on a countdown until a
 * run has no failing test. Update owns the timing and RunAll the results; they share
 * all_tests_passed, which Update sets before a run and RunAll can only clear. The view is looked
 * up anew each frame and may be null, in which case the tests still run and only the display is
 * skipped. Results reach the view by slot, so the order of integration_tests must stay fixed
 * between runs.
 */
#include "debug/integration_tests/integration_test_controller.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "debug/console/console.h"
#include "debug/console/console_tab.h"
#include "debug/integration_tests/integration_tests.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "foundation/time_utils.h"

namespace Pipwick {

namespace {

using Result = IntegrationTestResult::Result;

// The error's kind and message, as a developer reads it in the results tab.
std::string Describe(const std::exception& e) {
  // __cxa_demangle returns memory from malloc that the caller must free. The name is copied into
  // kind first, and freeing null after a failure is harmless.
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string kind = status == 0 && demangled ? demangled : typeid(e).name();
  std::free(demangled);
  return kind + ": " + e.what();
}

}  // namespace

std::vector<std::unique_ptr<IntegrationTest>> IntegrationTestController::GetTests() {
  std::vector<std::unique_ptr<IntegrationTest>> tests;
  std::string text;
  // Without the list not even the built-in tests are created, whereas a list that does not parse
  // still leaves those.
  if (!engine::Files::LoadResourceText(TEST_LIST_RESOURCE, text)) {
    engine::Log::Info("No test integration data file found!");
    return tests;
  }
  IntegrationTestDataRoot root;
  std::string error;
  if (!engine::json::FromText(text, root, &error)) {
    engine::Log::Error("IntegrationTestController: the test list does not parse: " + error);
    // Drops whatever was read before the parse error, so no test sees half a list.
    root = {};
  }
  tests.push_back(std::make_unique<CompliantIntegrationTest>());
  tests.push_back(std::make_unique<DefaultPackagesIntegrationTest>());
  tests.push_back(std::make_unique<AdNetworkIntegrationTest>());
  tests.push_back(std::make_unique<AdvertisingIDIntegrationTest>());
  tests.push_back(std::make_unique<AndroidApiLevelTest>());
  for (const IntegrationTestData& entry : root.data) {
    if (!entry.enabled || entry.test_class.empty()) continue;
    std::unique_ptr<IntegrationTest> test = IntegrationTestRegistry::CreateTest(entry.test_class);
    // An unknown class becomes a placeholder that fails under its own name, so a wrong entry shows
    // up in the results.
    if (!test) {
      test = std::make_unique<IntegrationTest>();
      test->class_not_found = true;
      test->name = entry.test_class;
    }
    tests.push_back(std::move(test));
  }
  // Done last so that built-in tests and placeholders get the list too. They receive disabled
  // entries as well, since the argument lookups need to see what is off.
  for (auto& test : tests) test->integration_data = root;
  return tests;
}

void IntegrationTestController::Start() { integration_tests = GetTests(); }

IIntegrationTestView* IntegrationTestController::View() {
  Console* window = ConsoleTab::TheConsole();
  return window ? dynamic_cast<IIntegrationTestView*>(window->content_integration_tests.get()) : nullptr;
}

void IntegrationTestController::Update() {
  if (all_tests_passed) return;
  IIntegrationTestView* view = View();
  timer -= TimeUtils::capped_unscaled_delta_time();
  if (view) view->UpdateTimer(timer);
  if (timer >= 0) return;
  // Assumed true until a test fails, so an empty test list counts as passed and ends the
  // countdown.
  all_tests_passed = true;
  // The wait doubles after each run: a next_timer of 10 gives waits of 10, 20 and 40.
  timer = next_timer;
  next_timer *= 2;
  RunAll(view);
  if (all_tests_passed) {
    timer = -1;
    if (view) view->UpdateTimer(timer);
  }
}

void IntegrationTestController::RunAll(IIntegrationTestView* view) {
  IntegrationTest::Results symbols{{"Scripting Define Symbols", Result::Succeeded}};
  for (size_t key = 0; key < integration_tests.size(); ++key) {
    IntegrationTest* test = integration_tests[key].get();
    IntegrationTest::Results results;
    // A throwing test is caught here, so the tests after it still run; its partial results are
    // replaced by a heading and the error.
    try {
      results = test->TestIntegration();
      // An empty outcome has no heading to judge and counts as failed; testing for it first also
      // guards the access to results[0].
      if (results.empty() || results[0].result == Result::Failed) all_tests_passed = false;
      IntegrationTest::Results lines = test->GetScriptingSymbolsResults();
      symbols.insert(symbols.end(), lines.begin(), lines.end());
    } catch (const std::exception& e) {
      results = {{test->name.empty() ? "Failed test" : test->name, Result::Failed}, {Describe(e), Result::Failed}};
      all_tests_passed = false;
    }
    if (view) view->UpdateTestResult(key, results);
  }
  // Starts at 1 because entry 0 is the heading. A missing symbol fails this heading but does not
  // clear all_tests_passed, so by itself it causes no rerun.
  for (size_t i = 1; i < symbols.size(); ++i)
    if (symbols[i].result == Result::Failed) symbols[0].result = Result::Failed;
  // The symbol summary takes the slot after the last test: with 7 tests in slots 0 to 6 it goes to
  // slot 7.
  if (view) view->UpdateTestResult(integration_tests.size(), symbols);
}

}  // namespace Pipwick
