#pragma once

#include <memory>
#include <string>
#include <vector>

#include "debug/integration_tests/integration_test_case.h"
#include "engine/game_object.h"

namespace Pipwick {

/// Where the runner shows its results: the console's "Integration tests" tab.
class IIntegrationTestView {
 public:
  virtual ~IIntegrationTestView() = default;
  /// Shows one test's outcome as one row: the row of `key` (the test's place in the list; one more for the
  /// build-symbols group), made on the first call for that key.
  virtual void UpdateTestResult(size_t key, const IntegrationTest::Results& results) = 0;
  /// Shows the countdown to the next run, or that every test passed (`timer` of -1 or less).
  virtual void UpdateTimer(float timer) = 0;
};

/// Runs the build's integration self-tests: the packaged list "Pipwick/integration_tests" is read when the
/// runner starts; the first run comes 5 s later, then after 10, 20, 40 s and so on, until a run has no
/// failed heading. Results go to the console's tab while there is one; without it the runner still counts
/// and runs, and shows nothing. Main thread; steps once per frame on the capped unscaled frame time.
class IntegrationTestController : public engine::Component {
 public:
  static constexpr const char* TEST_LIST_RESOURCE = "Pipwick/integration_tests";

  std::vector<std::unique_ptr<IntegrationTest>> integration_tests;
  float timer = 5;
  float next_timer = 10;
  bool all_tests_passed = false;

  /// The five tests that always run, then the list's enabled entries that name a class.
  std::vector<std::unique_ptr<IntegrationTest>> GetTests();

  /// Where results are shown; null while there is no console tab. Tests may replace it.
  virtual IIntegrationTestView* View();

  void Start() override;
  void Update() override;

 private:
  void RunAll(IIntegrationTestView* view);
};

}  // namespace Pipwick
