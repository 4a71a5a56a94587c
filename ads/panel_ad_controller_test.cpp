/*
 * Tests the panel component against a fake hub switch and a fake own network, both shared with the
 * fixture so that a test can change them between frames. The network loads at once, counts the
 * panels it displays and records the animation flag of each hide. Tests create a screen from JSON,
 * step frames and compare the component's state with those records. The last one loads the
 * packaged title scene and presses its Play button.
 */
#include "ads/panel_ad_controller.h"

#include "ads/promo_panel_switch.h"
#include "ads/testing/ads_fixture.h"
#include "engine/input_feed.h"
#include "engine/scene.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_debug.h"

namespace Pipwick {
namespace {

// The hub's data as the panel reads it.
class HubSwitch : public IPromoPanelSwitch {
 public:
  bool isLoaded() const override { return loaded; }
  bool showPromoPanel() const override { return on; }
  bool loaded = false;
  bool on = true;
};

// A network that serves panels the way the own network does: it displays the panel and answers false.
struct PanelLog {
  bool refuse = false;  // cannot show the panel, and says so
  int shown = 0;
  std::vector<bool> hides;  // the animation flag of every hide
};
// Registered under the own network's id, so the manager creates it in place of the real service.
class PanelNetwork : public AdService {
 public:
  explicit PanelNetwork(std::shared_ptr<PanelLog> log) : log_(std::move(log)) { service_id = SERVICE_PIPADS; }
  void Init() override { state = STATE_ENABLED; }
  LoadResult LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences*) override {
    if (ad->state != AdData::STATE_EMPTY) return LoadResult::NOT_EMPTY;
    ad->SetStartedLoading();
    // The slot turns loaded inside the request itself, so tests need no loading time before the
    // panel can show.
    SetAdLoaded(ad->key, ad->type);
    return LoadResult::REQUESTED;
  }
  bool ShowAd(const std::shared_ptr<AdData>& ad) override {
    if (log_->refuse) {
      // Reports the failure before returning, which is the case where the component hears of it
      // while still inside its own request.
      PanelAdController::OnPanelShowFailed();
      return false;
    }
    AdService::ShowAd(ad);
    log_->shown++;
    return false;
  }
  void HidePanelAd(bool show_animation) override { log_->hides.push_back(show_animation); }

 private:
  std::shared_ptr<PanelLog> log_;
};

class PanelAdControllerTest : public testing::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    IPromoPanelSwitch::Install(hub);
    // The service class, network and placement must be in place before `StartEnabled`, which
    // creates the services. The factory shares the log, so the fixture can read it although the
    // manager owns the service.
    AdServices::RegisterServiceClass(AdServices::GetServiceClassName(AdService::SERVICE_PIPADS),
                                     [log = panels] { return std::make_unique<PanelNetwork>(log); });
    Network(AdService::SERVICE_PIPADS, "PipAds");
    Placement("start_panel", AdService::SERVICE_PIPADS, "panel-key", "panel");
    StartEnabled();
  }
  PanelAdController* Create(const std::string& values = "") {
    // `values` goes in as further JSON members after the type: `"autoShow": false` gives a
    // component of `{"type": "PanelAdController", "autoShow": false}`.
    auto* screen = Instantiate(R"({"objects": [{"name": "Screen", "components": [{"type": "PanelAdController")" +
                               std::string(values.empty() ? "" : ", " + values) + "}]}]}");
    return screen->GetComponent<PanelAdController>();
  }
  std::shared_ptr<HubSwitch> hub = std::make_shared<HubSwitch>();
  std::shared_ptr<PanelLog> panels = std::make_shared<PanelLog>();
};

TEST_F(PanelAdControllerTest, ItWaitsForTheHubDataAndShowsThePanelOnTheFirstFrameAfter) {
  // Set before the component exists, because it reads the log switch once, in `Start`.
  SavedData::SetInt(SDKDebug::SwitchKey(SDKDebug::ServiceName::PipAds), 1);
  PanelAdController* panel = Create();
  Step(10);
  EXPECT_EQ(panel->state(), PanelAdController::STATE_WAITING);
  EXPECT_EQ(panels->shown, 0) << "no request before the data is loaded";
  hub->loaded = true;
  Step(1);
  EXPECT_EQ(panels->shown, 1);
  EXPECT_EQ(panel->state(), PanelAdController::STATE_SHOWING);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED) << "a panel never makes the manager show";
  EXPECT_TRUE(LogContains("PanelAdController.Show"));
  // Thirty more frames with the panel showing must not add a request.
  Step(30);
  EXPECT_EQ(panels->shown, 1) << "asked once";
}

TEST_F(PanelAdControllerTest, WithTheSwitchOffItKeepsWaiting) {
  hub->loaded = true;
  hub->on = false;
  PanelAdController* panel = Create();
  Step(10);
  EXPECT_EQ(panel->state(), PanelAdController::STATE_WAITING);
  EXPECT_EQ(panels->shown, 0);
}

TEST_F(PanelAdControllerTest, TurningTheSwitchOffHidesThePanelWithinFiveSecondsWithoutAnimation) {
  hub->loaded = true;
  // The content asks for an animation, so the false recorded below can only come from the
  // switch-off path.
  PanelAdController* panel = Create(R"("animationOnClose": true)");
  Step(1);  // showing from this frame: the check comes after 5 s of frames
  ASSERT_EQ(panel->state(), PanelAdController::STATE_SHOWING);
  StepSeconds(2);
  hub->on = false;
  // With the first frame counted, 1 frame + 2 s + (3 s - 2 frames) is one frame short of the 5 s
  // check. The single frame after it completes the 5 s and triggers the hide.
  StepSeconds(3 - 2 * FRAME);
  EXPECT_TRUE(panels->hides.empty());
  StepSeconds(FRAME);
  EXPECT_EQ(panels->hides, std::vector<bool>{false});
  EXPECT_EQ(panel->state(), PanelAdController::STATE_DISABLED);
}

TEST_F(PanelAdControllerTest, APanelItsNetworkCannotShowDuringTheRequestIsAskedForOnTheNextFrames) {
  hub->loaded = true;
  panels->refuse = true;
  PanelAdController* panel = Create();
  // Each of these frames makes a request that fails inside the call. None is counted as shown, so
  // the count is exactly 1 after the fourth frame.
  Step(3);
  EXPECT_EQ(panel->state(), PanelAdController::STATE_WAITING) << "asks again every frame";
  panels->refuse = false;
  Step(1);
  EXPECT_EQ(panel->state(), PanelAdController::STATE_SHOWING);
  EXPECT_EQ(panels->shown, 1);
}

TEST_F(PanelAdControllerTest, APanelItsNetworkCouldNotShowIsAskedForAgain) {
  hub->loaded = true;
  PanelAdController* panel = Create();
  Step(1);
  ASSERT_EQ(panel->state(), PanelAdController::STATE_SHOWING);
  // Here the failure comes between frames, long after the request returned; the next frame asks a
  // second time.
  PanelAdController::OnPanelShowFailed();
  EXPECT_EQ(panel->state(), PanelAdController::STATE_WAITING);
  Step(1);
  EXPECT_EQ(panel->state(), PanelAdController::STATE_SHOWING);
  EXPECT_EQ(panels->shown, 2);
}

TEST_F(PanelAdControllerTest, DestroyingTheScreenHidesThePanelOnlyWithAutoClose) {
  hub->loaded = true;
  PanelAdController* closing = Create(R"("animationOnClose": true)");
  Step(1);
  engine::Destroy(closing->gameObject());
  // The frame lets the destruction run, and with it `OnDestroy`, which hides the panel with the
  // content's own animation flag.
  Step(1);
  EXPECT_EQ(panels->hides, std::vector<bool>{true});

  PanelAdController* staying = Create(R"("autoClose": false)");
  Step(1);
  engine::Destroy(staying->gameObject());
  Step(1);
  // Still the one hide of the first screen: without `autoClose` the second leaves its panel up.
  EXPECT_EQ(panels->hides.size(), 1u);
}

TEST_F(PanelAdControllerTest, WithoutAutoShowNothingIsAskedFor) {
  hub->loaded = true;
  PanelAdController* panel = Create(R"("autoShow": false)");
  Step(5);
  EXPECT_EQ(panel->state(), PanelAdController::STATE_DISABLED);
  EXPECT_EQ(panels->shown, 0);
  // Only the automatic request is switched off; an explicit call works from the disabled state.
  panel->Show();
  EXPECT_EQ(panel->state(), PanelAdController::STATE_SHOWING);
}

TEST_F(PanelAdControllerTest, WithoutTheHubTheDataReadsAsNotLoaded) {
  // Removes the switch that `SetUp` installed; `PanelOn` then answers no and the component keeps
  // waiting.
  IPromoPanelSwitch::Install(nullptr);
  PanelAdController* panel = Create();
  Step(5);
  EXPECT_EQ(panel->state(), PanelAdController::STATE_WAITING);
  EXPECT_EQ(panels->shown, 0);
}

TEST_F(PanelAdControllerTest, ThePlayButtonOfThePackagedTitleHidesItsPanel) {
  hub->loaded = true;
  engine::SceneManager::LoadScene("Start");
  StepSeconds(1);
  auto* panel = engine::GameObject::Find("PanelAd")->GetComponent<PanelAdController>();
  ASSERT_EQ(panel->state(), PanelAdController::STATE_SHOWING) << "the title shows its panel";
  ASSERT_TRUE(panels->hides.empty());
  // Press and release go into separate frames, so the button sees a complete click.
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, {960, 270}});  // Play
  Step();
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, {960, 270}});
  Step();
  EXPECT_EQ(panels->hides, std::vector<bool>{false});
  EXPECT_EQ(panel->state(), PanelAdController::STATE_DISABLED);
  // `Hide` left the component disabled, so the frames of the fade bring no new request.
  StepSeconds(0.5);
  EXPECT_EQ(panels->shown, 1) << "not asked for again while the title fades out";
}

}  // namespace
}  // namespace Pipwick
