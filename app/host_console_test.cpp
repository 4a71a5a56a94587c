#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "app/host.h"
#include "debug/console/debug_console.h"
#include "debug/console/debug_console_key.h"
#include "engine/environment.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "foundation/saved_data.h"

namespace app {
namespace {

constexpr const char* PASSWORD = "open sesame 42";

// A fresh process with an unlock setting whose password is `PASSWORD`.
void FreshProcessWithTestKey() {
  engine::ProcessState::ResetAll();
  using Pipwick::DebugConsoleKey;
  engine::Environment::SetOverride(DebugConsoleKey::SALT_VARIABLE, "host-test-salt");
  engine::Environment::SetOverride(DebugConsoleKey::ITERATIONS_VARIABLE, "1000");
  engine::Environment::SetOverride(DebugConsoleKey::DIGEST_VARIABLE,
                                   DebugConsoleKey::Digest(PASSWORD, "host-test-salt", 1000));
}

int SavedState() { return Pipwick::SavedData::GetInt(Pipwick::DebugConsole::KEY_SAVED_STATE, -1); }

// Seven taps on the tap area (the screen's top left corner) and the password open the console; the next
// run opens it at once; "close" closes it for good.
TEST(HostConsoleTest, TapsAndThePasswordOpenTheConsoleAcrossRuns) {
  std::mt19937_64 names(std::random_device{}());
  auto folder = std::filesystem::temp_directory_path() / ("pawlings-console-" + std::to_string(names()));
  HostOptions o;
  o.dataFolder = folder.string();
  o.seconds = 3;
  o.quiet = true;

  std::string script;
  for (int i = 0; i < 7; ++i) {
    double t = 0.5 + 0.2 * i;
    script += std::to_string(t) + " down 0 60 1020\n" + std::to_string(t + 0.1) + " up 0 60 1020\n";
  }
  script += std::string("2.2 text ") + PASSWORD + "\n";
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(ParseScript(script, commands, error)) << error;
  EXPECT_EQ(commands.back().verb, "text");
  EXPECT_EQ(commands.back().text, PASSWORD);

  FreshProcessWithTestKey();
  ASSERT_EQ(app::Run(o, commands), 0);
  ASSERT_NE(Pipwick::DebugConsole::instance(), nullptr);
  EXPECT_TRUE(Pipwick::DebugConsole::instance()->console_active());
  EXPECT_EQ(SavedState(), 1);
  for (const auto& entry : engine::Log::History()) EXPECT_EQ(entry.text.find(PASSWORD), std::string::npos) << entry.text;

  // The next run opens at once, and stays open through the scene loads.
  FreshProcessWithTestKey();
  o.seconds = 8;
  ASSERT_EQ(app::Run(o, {}), 0);
  ASSERT_NE(Pipwick::DebugConsole::instance(), nullptr);
  EXPECT_TRUE(Pipwick::DebugConsole::instance()->console_active());
  EXPECT_TRUE(engine::Log::Contains("Host: loaded scene Start"));

  commands.clear();
  ASSERT_TRUE(ParseScript("0.5 text close\n", commands, error)) << error;
  FreshProcessWithTestKey();
  o.seconds = 1;
  ASSERT_EQ(app::Run(o, commands), 0);
  EXPECT_FALSE(Pipwick::DebugConsole::instance()->console_active());
  EXPECT_EQ(SavedState(), 0);

  FreshProcessWithTestKey();
  ASSERT_EQ(app::Run(o, {}), 0);
  EXPECT_FALSE(Pipwick::DebugConsole::instance()->console_active());
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app
