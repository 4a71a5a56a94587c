/*
 * Runs the host without input for eight seconds on a throwaway data folder, then looks into the
 * debug console it left behind and counts the entries of its integration tests tab.
 */
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "app/host.h"
#include "debug/console/console.h"
#include "debug/console/debug_console.h"
#include "debug/integration_tests/integration_tests_tab.h"
#include "engine/process_state.h"

namespace app {
namespace {

// The intro scene with the simulated networks: the console's runner fills the Integration tests tab.
TEST(HostConsoleTabsTest, TheIntegrationTestsFillTheirTab) {
  std::mt19937_64 names(std::random_device{}());
  auto folder = std::filesystem::temp_directory_path() / ("pawlings-console-tabs-" + std::to_string(names()));
  HostOptions o;
  o.dataFolder = folder.string();
  o.seconds = 8;
  o.quiet = true;
  engine::ProcessState::ResetAll();
  ASSERT_EQ(app::Run(o, {}), 0);
  Pipwick::DebugConsole* console = Pipwick::DebugConsole::instance();
  ASSERT_NE(console, nullptr);
  // The tab is held through a more general pointer, so the cast yields null if a different kind of
  // content was put there, and the next check stops the test.
  auto* results = dynamic_cast<Pipwick::ContentIntegrationTest*>(console->console->content_integration_tests.get());
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->integration_test_entries.size(), 15u);
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app
