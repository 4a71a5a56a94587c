/*
 * Plays scripted taps on the title screen through complete host runs with no network, then
 * inspects what each run left in memory and in the log. The cases share one body: reset the
 * process, install the silent web backend, run, compare the overlay's state, reset again and
 * delete the folder.
 */
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts_hub/screens/subscription_loading_controller.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "app/host.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/scene.h"
#include "engine/testing/scripted_web_backend.h"

namespace app {
namespace {

using State = Pipwick::SubscriptionLoadingController::LoadingPanelState;

std::filesystem::path FreshFolder() {
  std::mt19937_64 names(std::random_device{}());
  return std::filesystem::temp_directory_path() / ("pawlings-hub-" + std::to_string(names()));
}

// Matches any part of an entry, so callers can leave out whatever the log line says after the
// fragment.
bool Logged(const std::string& fragment) {
  for (const auto& entry : engine::Log::History())
    if (entry.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Offline, on a 1920 x 1080 screen: the title's hub button (top left, 155 989) reaches the overlay's
// retry view 3 s after the tap; its close button (right of the card's top, 1259 716) leaves the title
// with no hub scene loaded.
TEST(HostHubTest, OfflineTheHubButtonReachesTheRetryViewAndCloseLeavesTheTitle) {
  struct Case {
    const char* script;
    double seconds;
    State state;
  };
  // The tap ends at 5.1 s, so the wait runs out at about 8.1 s. Ending one run at 7.9 s and
  // another at 8.2 s pins the change from loading to retry from both sides; the third closes the
  // overlay at 9.1 s and runs on to 12 s.
  for (const auto& c : std::initializer_list<Case>{{"5.0 down 0 155 989\n5.1 up 0 155 989\n", 8.2, State::showing_retry},
                                                   {"5.0 down 0 155 989\n5.1 up 0 155 989\n", 7.9, State::showing_loading},
                                                   {"5.0 down 0 155 989\n5.1 up 0 155 989\n9.0 down 0 1259 716\n9.1 up 0 1259 716\n",
                                                    12, State::disabled}}) {
    auto folder = FreshFolder();
    std::vector<ScriptCommand> script;
    std::string error;
    ASSERT_TRUE(ParseScript(c.script, script, error)) << error;
    HostOptions o;
    o.dataFolder = folder.string();
    o.seconds = c.seconds;
    o.quiet = true;
    engine::ProcessState::ResetAll();
    // Installed after the reset and before the run, so the host finds this backend from its first
    // request.
    auto web = engine::testing::InstallScriptedWebBackend();  // no network
    ASSERT_EQ(app::Run(o, script), 0);
    auto* overlay = Pipwick::SubscriptionLoadingController::instance();
    ASSERT_NE(overlay, nullptr) << c.seconds;
    EXPECT_EQ(overlay->panel_state, c.state) << c.seconds;
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Start") << c.seconds;
    EXPECT_FALSE(Pipwick::SubscriptionManager::SubscriptionScenesOpened()) << c.seconds;
    // The log covers the run as a whole, so a hub scene that was loaded and left again before the
    // end fails here too.
    EXPECT_FALSE(Logged("Host: loaded scene Subscription_Screen")) << c.seconds;
    EXPECT_FALSE(Logged("Host: loaded scene Parental_Gate_Screen")) << c.seconds;
    engine::ProcessState::ResetAll();
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
}  // namespace app
