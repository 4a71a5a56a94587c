/*
 * Puts the loading overlay in front of hub data downloads that fail, lag or succeed, and checks
 * which view, scene and callback result. One handler on a local HTTP server answers from a mode, a
 * status and a body that a test swaps through Answer; it runs on a server thread, so those fields
 * sit behind a mutex. A test first starts the title with a download that fails, since data already
 * loaded from the server would make the overlay skip its loading view. It then makes the overlay
 * request and pumps frames until the state under test is reached.
 */
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/screens/parental_gate.h"
#include "accounts_hub/screens/subscription_loading_controller.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "engine/device.h"
#include "engine/http.h"
#include "engine/input_feed.h"
#include "engine/testing/loopback_server.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick {
namespace {

using State = SubscriptionLoadingController::LoadingPanelState;
using SM = SubscriptionManager;

// The overlay against the hub data service on a real socket: the game keeps stepping while the loading
// and retry views show.
class LoadingOverlayTest : public accounts_hub::testing::HubDataFixture {
 protected:
  void SetUp() override {
    HubDataFixture::SetUp();
    engine::Device::SetScreenSize(2048, 1536);
    engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
    // The reply is copied out and the lock dropped before any waiting, so Answer does not block
    // behind a request that is being held.
    server.server().Get("/games_data.json", [this](const httplib::Request&, httplib::Response& res) {
      std::string m, b;
      int s;
      {
        std::lock_guard<std::mutex> lock(mutex);
        m = mode;
        b = body;
        s = status;
      }
      // Holds a slow reply until `release`, or for at least ten seconds (10000 sleeps of 1 ms), so
      // the thread ends even if nobody sets the flag. The reply itself is good, so the slow case
      // counts on the client giving up before this wait does.
      if (m == "slow")
        for (int i = 0; i < 10000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      res.status = s;
      res.set_content(b, "application/json");
    });
    ASSERT_TRUE(server.Start());
    {
      // A port nobody listens on: the server is down.
      engine::testing::LoopbackServer gone;
      // Started only to be given a port; it is destroyed at the end of this block, after the port
      // has gone into `downUrl`.
      ASSERT_TRUE(gone.Start());
      downUrl = "http://127.0.0.1:" + std::to_string(gone.port()) + "/games_data.json";
    }
    Answer("", 200, Good());
  }
  void TearDown() override {
    // Set before the base class tears down, so that a handler still in its slow loop ends soon
    // instead of holding up the shutdown.
    release = true;
    HubDataFixture::TearDown();
  }
  static std::string Good() { return File("2.0", Game(BUNDLE, true, true)); }
  void Answer(const std::string& m, int s, const std::string& b) {
    std::lock_guard<std::mutex> lock(mutex);
    mode = m;
    status = s;
    body = b;
  }
  /// The title with its event system and the hub data service, the first download over.
  void StartTitle(const std::string& url) {
    ConfigLoaded(url);
    LoadScene(R"({"objects": [{"name": "EventSystem", "components": [{"type": "UI.EventSystem"}]},
                              {"name": "Hub", "components": [{"type": "SubscriptionDataConfig"}]}]})", "Start");
    ASSERT_TRUE(Pump([] { return !SubscriptionDataConfig::isCurrentlyLoading; }));
  }
  static std::vector<std::string> Bundles() {
    std::vector<std::string> out;
    for (const auto& g : SubscriptionDataConfig::gamesData) out.push_back(g.bundle);
    return out;
  }
  static bool Pump(const std::function<bool()>& done, double wall = 30) { return engine::testing::PumpFramesUntil(done, wall); }
  // Presses the centre of the target: x 100 with width 50 gives 125. Down and up go into separate
  // steps, so the press is handled in a frame of its own before the release.
  void Tap(engine::RectTransform* target) {
    auto r = target->GetWorldRect();
    engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, at});
    Step();
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, at});
    Step();
  }
  /// Pumps until the overlay leaves the loading view; the seconds of loading shown.
  static double LoadingSeconds(SubscriptionLoadingController* overlay) {
    // Engine time, counted from this call and not from the moment the view appeared; frames
    // stepped before the call are missing from the result.
    const double start = engine::Time::unscaledTime();
    EXPECT_TRUE(Pump([&] { return overlay->panel_state != State::showing_loading; }));
    return engine::Time::unscaledTime() - start;
  }

  std::atomic<bool> release{false};
  std::mutex mutex;
  std::string mode, body, downUrl;
  int status = 200;
  // Declared last and so destroyed first, while the mutex, strings and flag its handler reads
  // through `this` still exist.
  engine::testing::LoopbackServer server;
};

TEST_F(LoadingOverlayTest, AQuickDownloadStillShowsThreeSecondsOfLoading) {
  StartTitle(downUrl);
  EXPECT_FALSE(SubscriptionDataConfig::isLoadedFromServer);
  AppConfig::settings->subscription_data_url = server.BaseUrl() + "/games_data.json";
  int closed = 0, popUp = 0;
  auto* overlay = SubscriptionLoadingController::GetController();
  ASSERT_NE(overlay, nullptr);
  overlay->TryToOpenSubscriptionScene(true, [&] { ++closed; }, [&] { ++popUp; });
  EXPECT_EQ(overlay->panel_state, State::showing_loading);
  const double shown = LoadingSeconds(overlay);
  EXPECT_GE(shown, 3.0);
  EXPECT_LT(shown, 3.0 + 2.0 / 64) << "the download was quick; the loading view held for its 3 s";
  EXPECT_TRUE(SubscriptionDataConfig::isLoadedFromServer);
  EXPECT_EQ(overlay->panel_state, State::disabled);
  EXPECT_FLOAT_EQ(overlay->background_scale, 0);
  ASSERT_TRUE(Pump([] { return SM::SubscriptionSceneOpened(); }));
  // Closed from its header bar: the scene-closed action runs once, after the scene has gone.
  SM::CloseSubscriptionScene();
  ASSERT_TRUE(Pump([] { return !SM::SubscriptionScenesOpened(); }));
  // The counter makes the condition true on its sixth check; the extra frames give a second,
  // unwanted run of the action time to show up.
  Pump([n = 0]() mutable { return ++n > 5; });
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(popUp, 0);

  // With the data downloaded in this run, a request opens at once.
  overlay->TryToOpenSubscriptionScene(false);
  // Read before another frame is pumped, which shows that the loading view was skipped and not
  // just brief.
  EXPECT_EQ(overlay->panel_state, State::disabled);
  EXPECT_TRUE(Pump([] { return SM::SubscriptionSceneOpened(); }));
}

// Down, slow, garbage and 5xx: the retry view after 3 s while the game steps on the last good hub data;
// a retry once the server is back opens the request's own scene; close runs the popup-closed action once.
TEST_F(LoadingOverlayTest, FailedDownloadsOfferRetry) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool gate;
  };
  // The order matters: "down" runs first, with only the two packaged games. Its retry downloads
  // and caches the one-game file, which the three later cases then start from.
  for (const auto& c : std::initializer_list<Case>{{"down", 200, "", false},
                                                   {"slow", 200, Good(), true},
                                                   {"garbage", 200, "\x01 not json {", false},
                                                   {"server error", 503, Good(), true}}) {
    // Stands for a new run of the game: the in-memory state goes, so screen size and web backend
    // are set again as in SetUp, while the cached hub file stays.
    RestartProcess();
    SavedData::Init();
    engine::Device::SetScreenSize(2048, 1536);
    engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
    const std::string name = c.name;
    // The case before left this true, which would let a slow reply through at once.
    release = false;
    Answer(name, c.status, c.body);
    const std::string url = name == "down" ? downUrl : server.BaseUrl() + "/games_data.json";
    StartTitle(url);
    ASSERT_FALSE(SubscriptionDataConfig::isLoadedFromServer) << c.name;
    const std::vector<std::string> lastGood = Bundles();
    EXPECT_EQ(lastGood.size(), name == "down" ? 2u : 1u) << c.name;
    int closed = 0, popUp = 0;
    auto* overlay = SubscriptionLoadingController::GetController();
    ASSERT_NE(overlay, nullptr);
    if (c.gate) overlay->TryToOpenParentGateScene([&] { ++closed; }, [&] { ++popUp; });
    else overlay->TryToOpenSubscriptionScene(true, [&] { ++closed; }, [&] { ++popUp; });
    const long frames = engine::Time::frameCount();
    EXPECT_GE(LoadingSeconds(overlay), 3.0) << c.name;
    EXPECT_EQ(overlay->panel_state, State::showing_retry) << c.name;
    EXPECT_GT(engine::Time::frameCount(), frames + 190) << c.name << ": the game steps";
    EXPECT_TRUE(overlay->retry_panel->activeSelf()) << c.name;
    EXPECT_FALSE(overlay->loading_panel->activeSelf()) << c.name;
    // The last good data stays in force: the packaged copy, or the file cached by the case before.
    EXPECT_EQ(Bundles(), lastGood) << c.name;
    EXPECT_FALSE(SM::SubscriptionScenesOpened()) << c.name;
    // The card has grown and the overlay dims with it.
    EXPECT_FLOAT_EQ(overlay->background_scale, 1) << c.name;
    EXPECT_FLOAT_EQ(overlay->overlay->color.a, 0.3f) << c.name;

    // The held request is freed first, then the good answer is put in place, and the tap waits
    // until no download is running, so the retry makes a fresh request.
    release = true;
    Answer("", 200, Good());
    AppConfig::settings->subscription_data_url = server.BaseUrl() + "/games_data.json";
    Pump([] { return !SubscriptionDataConfig::isCurrentlyLoading; });
    Tap(overlay->retry_button.get());
    EXPECT_EQ(overlay->panel_state, State::showing_loading) << c.name;
    // Slightly under 3 s, because the tap's last step has already run by the time counting starts.
    EXPECT_GE(LoadingSeconds(overlay), 2.9) << c.name;
    EXPECT_EQ(overlay->panel_state, State::disabled) << c.name;
    const std::string opened = c.gate ? "Parental_Gate_Screen" : "Subscription_Screen";
    const std::string other = c.gate ? "Subscription_Screen" : "Parental_Gate_Screen";
    ASSERT_TRUE(Pump([&] { return SM::SceneLoaded(opened); })) << c.name;
    EXPECT_FALSE(SM::SceneLoaded(other)) << c.name;
    if (c.gate) {
      engine::FindObjectOfType<ParentalGateAge::SubscriptionParentalGateScreen>()->Close();
    } else {
      SM::CloseSubscriptionScene();
    }
    ASSERT_TRUE(Pump([] { return !SM::SubscriptionScenesOpened(); })) << c.name;
    Pump([n = 0]() mutable { return ++n > 5; });
    EXPECT_EQ(closed, 1) << c.name;
    EXPECT_EQ(popUp, 0) << c.name;
  }
}

TEST_F(LoadingOverlayTest, CloseRunsThePopUpClosedActionOnce) {
  StartTitle(downUrl);
  int closed = 0, popUp = 0;
  auto* overlay = SubscriptionLoadingController::GetController();
  ASSERT_NE(overlay, nullptr);
  overlay->TryToOpenSubscriptionScene(true, [&] { ++closed; }, [&] { ++popUp; });
  Pump([n = 0]() mutable { return ++n > 30; });
  Tap(overlay->close_button.get());
  // The action has already run while the overlay is still hiding; `disabled` follows some frames
  // later.
  EXPECT_EQ(overlay->panel_state, State::hide);
  EXPECT_EQ(popUp, 1);
  ASSERT_TRUE(Pump([&] { return overlay->panel_state == State::disabled; }));
  EXPECT_FALSE(overlay->background->gameObject()->activeSelf());
  Tap(overlay->close_button.get());
  EXPECT_EQ(popUp, 1) << "a hidden close button takes no taps";
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(SM::SubscriptionScenesOpened());

  // Without a popup-closed action the scene-closed action takes its place.
  overlay->TryToOpenParentGateScene([&] { ++closed; });
  Pump([n = 0]() mutable { return ++n > 30; });
  overlay->HideAllPanels();
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace Pipwick
