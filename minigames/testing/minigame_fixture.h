#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "ads/testing/ads_fixture.h"
#include "engine/camera/camera.h"
#include "engine/input_feed.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/coins/coins_bar.h"
#include "house/house_components.h"
#include "house/ui/popup_controller.h"
#include "minigames/frame/minigame_controller.h"
#include "minigames/frame/minigame_table.h"
#include "minigames/minigames_components.h"
#include "shell/scenes/scenes.h"
#include "toys/toys_components.h"

namespace minigames::testing {

/// How the next ad shown by the scripted network ends.
enum class AdEnd {
  NotStarted,    ///< the network starts nothing: `AdServices::ShowAd` returns false
  Completed,     ///< it starts and is watched to the end
  NotCompleted,  ///< it starts and is closed early
};

/// A game scene from the packaged content on the ads fixture: the house's and the games' components, one
/// scripted ad network (id 17) with a rewarded ad at "purchase_live" and "movie_theater" and an interstitial at
/// "branch_start_end", the play time past the forced-ad delay, and page views recorded.
///
///     JumperControllerV2* game = LoadGame<JumperControllerV2>(GamesList::Jumper);
///     NextAd(AdEnd::Completed);
///     game->ShowAd();
///     FinishAd();  // the network closes the ad; the frames after it see the manager enabled again
class MinigameFixture : public Pipwick::testing::AdsFixture {
 protected:
  static constexpr int NETWORK = 17;

  void RegisterComponents() override {
    AdsFixture::RegisterComponents();
    RegisterHouseComponents();
    RegisterToysComponents();
    RegisterMinigamesComponents();
  }

  void SetUp() override {
    AdsFixture::SetUp();
    managerStarted_ = false;
    Pipwick::GoogleAnalytics::Init();
    Pipwick::SavedData::total_play_time = 1000;
    network = UseTestNetwork(NETWORK);
    Network(NETWORK, "PipAds");
    Placement("purchase_live", NETWORK, "rv", "video");
    Placement("movie_theater", NETWORK, "rv2", "video");
    Placement("branch_start_end", NETWORK, "int", "interstitial");
  }

  /// Loads the packaged scene of `game` and runs its start. With `startAds` the ad manager is started first
  /// (enabled, slots loaded, once per process); without it a manager not yet started stays disabled
  /// (state 0). Rewarded ads follow
  /// `settings().rewarded_ads_enabled`, to be set before the call.
  template <class T>
  T* LoadGame(GamesList game, bool startAds = true) {
    if (startAds && !managerStarted_) {
      managerStarted_ = true;
      StartEnabled();
      // The manager's driver is kept across scene loads, as the SDK root is.
      if (auto* driver = engine::GameObject::Find("AdServicesDriver")) engine::DontDestroyOnLoad(driver);
    }
    engine::SceneManager::LoadScene(ScenesName(MinigameOf(game).scene));
    Step(2);  // loaded at the end of the first frame, started in the second
    T* controller = engine::FindObjectOfType<T>();
    EXPECT_NE(controller, nullptr) << MinigameOf(game).controller;
    return controller;
  }

  /// The next ad of the scripted network ends as `end` (at `FinishAd`).
  void NextAd(AdEnd end) {
    next_ = end;
    network->show_fills = end != AdEnd::NotStarted;
  }
  /// The network closes the ad it shows as `NextAd` said, and two frames run (the manager ends the show in
  /// the first). Nothing is closed when no ad shows.
  void FinishAd() {
    if (Pipwick::AdServices::state == Pipwick::AdServices::STATE_SHOWING_AD && Service(NETWORK))
      Service(NETWORK)->Close(next_ == AdEnd::Completed);
    Step(2);
  }
  /// The scene's coin counter, or null.
  static CoinsBar* Counter() { return CoinsBar::Instance(); }
  static int SavedCoins() { return Pipwick::SavedData::GetInt("Coins", 0); }
  /// True when the popup exists and shows.
  static bool Shown(const engine::Ref<PopupController>& popup) {
    return popup && popup->gameObject()->activeInHierarchy();
  }
  /// Runs frames until the scene named `scene` is the active one (or `maxFrames` ran); true when it is.
  bool StepUntilScene(const std::string& scene, int maxFrames = 2000) {
    return StepUntil([&] { return engine::SceneManager::GetActiveScene().name() == scene; }, maxFrames);
  }

  /// A finger touches the screen point that shows world point `at` through the main camera and lifts on the
  /// next frame.
  void TouchWorld(engine::Vector3 at) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::Vector3 s = camera->WorldToScreenPoint(at);
    TouchScreen({s.x, s.y});
  }
  /// A tap on the middle of an interface object.
  void TouchUi(const engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    TouchScreen(engine::RectTransform::FrameOf(object).origin);
  }
  void TouchScreen(engine::Vector2 at) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, at});
    Step();
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, at});
    Step();
  }

  /// Page views (screen views) sent so far for `page` (as their hit addresses).
  static std::vector<std::string> PageViews(std::string page) {
    for (size_t at = page.find(' '); at != std::string::npos; at = page.find(' ')) page.replace(at, 1, "%20");
    std::vector<std::string> out;
    if (Pipwick::GoogleAnalytics::url_stack)
      for (auto& hit : *Pipwick::GoogleAnalytics::url_stack)
        if (hit.url.find("t=screenview") != std::string::npos && hit.url.find("cd=" + page + "&") != std::string::npos)
          out.push_back(hit.url);
    return out;
  }

  std::shared_ptr<Pipwick::testing::TestAdBehaviour> network;

 private:
  AdEnd next_ = AdEnd::Completed;
  bool managerStarted_ = false;
};

}  // namespace minigames::testing
