/*
 * Drives the inline player and the full-screen popup through whole frames and checks what a user
 * would see and hear, together with the analytics events sent. Clips are registered by address
 * with a known length and size, and the tests move time on with Step and StepSeconds. The audio
 * pause is global and the inline player remembers the value it finds when it wakes, so tests that
 * check it set it before the player is created.
 */
#include <gtest/gtest.h>

#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/hub_data/subscription_localization_manager.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "accounts_hub/ui/loading_indicator.h"
#include "accounts_hub/ui/toggles.h"
#include "accounts_hub/video/fullscreen_video_popup.h"
#include "accounts_hub/video/video_actions_controller.h"
#include "accounts_hub/video/video_controls.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/render_texture.h"
#include "engine/scene.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_player.h"
#include "foundation/engagement_id.h"
#include "foundation/firebase_wrapper.h"
#include "platform/firebase_analytics.h"

namespace Pipwick::SubscriptionUI {
namespace {

using engine::VideoPlayer;
using platform::FirebaseSimulator;

constexpr const char* HUB_VIDEO = "https://video.example/hub.mp4";

class HubVideoTest : public accounts_hub::testing::HubDataFixture {
 protected:
  void SetUp() override {
    HubDataFixture::SetUp();
    SubscriptionFirebaseAnalytics::Init();
    platform::FirebaseApp::CheckAndFixDependenciesAsync(nullptr);
    StepSeconds(1);
    FirebaseWrapper::firebase_initialized = true;
    SubscriptionDataConfig::settings = {SubscriptionSettings{"", true}};
    EngagementID::current = "engagement000001";
    FirebaseSimulator::ClearEvents();
    // A length of 100 s makes seconds and percent the same number, so the milestones fall at 25,
    // 50, 75 and 100 s.
    VideoPlayer::SetClip(HUB_VIDEO, {100, 1280, 720, 2, false});
    tracking = SubscriptionFirebaseAnalytics::TrackedEvent().Subscribe([this](const std::string& e) { tracked.push_back(e); });
  }
  // The packaged inline block on a page canvas, with the hub's video address set.
  VideoActionsController* InlinePlayer(const char* url = HUB_VIDEO) {
    // Bound before the scene loads, because the controller reads the address in OnEnable and the
    // first test expects it on the player at once.
    SubscriptionLocalizationManager::Instance().element_bindings["subscription_video_url_v2"] = url;
    LoadScene(R"({"objects": [{"name": "Page", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Canvas"}],
                  "children": [{"template": "SubscriptionVideoBlock"}]}]})",
              "Subscription_Screen");
    auto* page = engine::GameObject::Find("Page");
    return page->GetComponentInChildren<VideoActionsController>();
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(tracked.begin(), tracked.end(), name)); }
  std::vector<std::string> tracked;
  engine::Subscription tracking;
};

TEST_F(HubVideoTest, TimeTextsAndProgress) {
  struct Case {
    double current, length;
    const char* text;
  };
  for (const Case& c : std::initializer_list<Case>{{65, 150, "01:05 / 02:30"},
                                                   {70 * 60, 75 * 60, "10:00 / 15:00"},
                                                   {0, 0, "00:00 / 00:00"},
                                                   {59.75, 61, "00:59 / 01:01"}})
    EXPECT_EQ(VideoPlayerControls::TimeText(c.current, c.length), c.text);
  EXPECT_FLOAT_EQ(VideoPlayerControls::Progress(25, 100), 0.25f);
  EXPECT_FLOAT_EQ(VideoPlayerControls::Progress(25, 0), 0) << "no length, no progress";
}

TEST_F(HubVideoTest, TheInlineVideoStartsMutedBehindItsThumbnailAndSendsEachMilestoneOnce) {
  // Awake saves this value as the game's own, so a pause left on beforehand would make the later
  // checks for false fail.
  engine::AudioListener::SetPause(false);
  VideoActionsController* inline_player = InlinePlayer();
  ASSERT_NE(inline_player, nullptr);
  VideoPlayer* player = inline_player->controls.videoPlayer.get();
  EXPECT_EQ(player->url(), HUB_VIDEO);
  EXPECT_TRUE(player->GetDirectAudioMute(0)) << "muted at first";
  EXPECT_TRUE(inline_player->thumbnail->gameObject()->activeSelf());
  EXPECT_FALSE(inline_player->controls.videoRawImage->gameObject()->activeSelf());

  // The texture is obtained in the player's started handler, so at this point ToggleFullscreen
  // returns early.
  inline_player->ToggleFullscreen();
  EXPECT_EQ(engine::GameObject::Find("FullscreenVideoPopup"), nullptr) << "nothing before the first start";

  inline_player->PlayVideo();
  Step(3);
  ASSERT_TRUE(player->isPlaying());
  ASSERT_NE(inline_player->videoRT, nullptr);
  EXPECT_EQ(inline_player->videoRT->width(), 1280);
  EXPECT_EQ(inline_player->controls.videoRawImage->renderTexture, inline_player->videoRT);
  EXPECT_FALSE(inline_player->thumbnail->gameObject()->activeSelf());
  EXPECT_FALSE(engine::AudioListener::pause()) << "a muted video leaves the game's sound on";
  inline_player->ToggleMuteAudio();
  EXPECT_TRUE(engine::AudioListener::pause()) << "the video's sound pauses the game's";
  inline_player->ToggleMuteAudio();
  EXPECT_FALSE(engine::AudioListener::pause());

  // Milestones over jumps and a replay: only the highest band of a frame, each once.
  struct Jump {
    double to;
    int m25, m50, m75, m100;
  };
  // Each row plays on to a time and compares the totals so far. After the first row the position
  // is set to 79.75, so the next 0.25 s step lands on 80: the 75 band is sent, 25 and 50 stay at
  // 0. The row for 100 needs the isPlaying check to finish, because the end stops and rewinds the
  // player and its time would stay below 100.
  for (const Jump& j : {Jump{10, 0, 0, 0, 0}, Jump{80, 0, 0, 1, 0}, Jump{85, 0, 0, 1, 0}, Jump{100, 0, 0, 1, 1}}) {
    while (player->time() < j.to && player->isPlaying()) Step(1, 0.25);
    EXPECT_EQ(Count("video_watched_25"), j.m25) << j.to;
    EXPECT_EQ(Count("video_watched_50"), j.m50) << j.to;
    EXPECT_EQ(Count("video_watched_75"), j.m75) << j.to;
    EXPECT_EQ(Count("video_completed"), j.m100) << j.to;
    if (j.to == 10) player->SetTime(79.75);  // a jump from 10 s to 80 s in one frame
  }
  EXPECT_FALSE(player->isPlaying()) << "the end stops the video";
  inline_player->PlayVideo();
  // The replay starts from 0, and 101 s covers the whole 100 s clip. This time it passes through
  // the 25 and 50 bands, while the flags for 75 and 100 are already set.
  StepSeconds(101, 0.25);
  EXPECT_EQ(Count("video_completed"), 1) << "a replay sends no milestone twice";
  EXPECT_EQ(Count("video_watched_75"), 1);
  EXPECT_EQ(Count("video_watched_25"), 1) << "the bands the jump skipped come with the replay";
  EXPECT_EQ(Count("video_watched_50"), 1);
}

TEST_F(HubVideoTest, TheControlsBarHidesThreeSecondsAfterItWasShownWhilePlaying) {
  VideoActionsController* inline_player = InlinePlayer();
  VideoControlsBar* bar = inline_player->controls.videoControlsBar.get();
  inline_player->PlayVideo();
  Step(3, 0.125);
  ASSERT_TRUE(inline_player->controls.Playing());
  inline_player->OnClickableAreaClicked();  // shown: the tap pauses
  EXPECT_FALSE(inline_player->controls.Playing());
  EXPECT_TRUE(bar->Shown);
  inline_player->PlayVideo();
  // Refills the timer, part of which earlier frames have used. From 3, 23 steps of 0.125 leave
  // 0.125, and one more brings it to 0 and hides the bar. The step is exact in binary, so rounding
  // cannot shift the frame.
  inline_player->controls.ShowBar();
  StepSeconds(2.875, 0.125);
  EXPECT_TRUE(bar->Shown);
  Step(1, 0.125);
  EXPECT_FALSE(bar->Shown) << "hidden 3 s after it was shown";
  inline_player->OnClickableAreaClicked();  // hidden: the tap shows it without pausing
  EXPECT_TRUE(bar->Shown);
  EXPECT_TRUE(inline_player->controls.Playing());
  EXPECT_EQ(Count("clicked_video"), 2);
  inline_player->PauseVideo();
  // Hiding the bar by hand while paused creates the one state in which Step shows it unasked: not
  // playing and not shown.
  bar->Show(false);
  Step(1, 0.125);
  EXPECT_TRUE(bar->Shown) << "a paused video shows its bar again";
}

TEST_F(HubVideoTest, ASceneLoadPausesTheInlineVideo) {
  VideoActionsController* inline_player = InlinePlayer();
  inline_player->PlayVideo();
  Step(3);
  ASSERT_TRUE(inline_player->controls.Playing());
  // An additive load keeps the first page alive, so the pointer stays usable and the pause has to
  // come from the scene-loaded handler, not from the page being destroyed.
  engine::SceneManager::LoadScene("Subscription_Screen", engine::LoadSceneMode::Additive);
  Step(2);
  EXPECT_FALSE(inline_player->controls.Playing());
}

TEST_F(HubVideoTest, WithoutAVideoAddressPlayShowsTheWarning) {
  SubscriptionLocalizationManager::Instance().element_bindings["failed_loading_video"] = "The video could not be loaded";
  // With an empty address UpdateURL fails in OnEnable without a message and again in PlayVideo,
  // which then opens the warning. The test checks that the popup exists, not what it says.
  VideoActionsController* inline_player = InlinePlayer("");
  inline_player->PlayVideo();
  Step();
  EXPECT_FALSE(inline_player->controls.Playing());
  auto* header = engine::GameObject::Find("WarningHeaderPopup");
  ASSERT_NE(header, nullptr);
}

TEST_F(HubVideoTest, TheFullScreenPopupTakesOverTheInlineVideoAndStopsItHoweverItCloses) {
  engine::AudioListener::SetPause(false);
  VideoActionsController* inline_player = InlinePlayer();
  inline_player->PlayVideo();
  Step(3);
  for (const char* how : {"close button", "fullscreen button", "end"}) {
    // The first round takes over a running video; later rounds have to start it again, because
    // closing the previous popup stopped it.
    if (!inline_player->controls.Playing()) {
      inline_player->PlayVideo();
      Step(3);
    }
    inline_player->ToggleFullscreen();
    FullscreenVideoPopup* shown = nullptr;
    for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      if (auto* p = root->GetComponent<FullscreenVideoPopup>()) shown = p;
    ASSERT_NE(shown, nullptr) << how;
    EXPECT_TRUE(shown->existingVP);
    EXPECT_FALSE(inline_player->controls.videoPlayer->GetDirectAudioMute(0)) << "the popup switches the sound on";
    EXPECT_TRUE(engine::AudioListener::pause()) << how;
    EXPECT_TRUE(inline_player->thumbnail->gameObject()->activeSelf());
    std::string h = how;
    // The three routes must end in the same state. The last one takes no action and lets the 100 s
    // clip run out within 101 s.
    if (h == "close button") shown->Close();
    else if (h == "fullscreen button") shown->ToggleFullscreen();
    else StepSeconds(101, 0.25);
    // Leaves time for the close to finish, as the inline picture is switched back on only when the
    // popup reports that it has closed.
    StepSeconds(1);
    EXPECT_FALSE(inline_player->controls.Playing()) << how;
    EXPECT_FALSE(engine::AudioListener::pause()) << "the game's sound is back after the " << how;
    EXPECT_TRUE(inline_player->controls.videoRawImage->gameObject()->activeSelf()) << how;
  }
}

TEST_F(HubVideoTest, APopupWithItsOwnPlayerPlaysAfterItsFadeAndReleasesItsTexture) {
  VideoPlayer::SetClip("https://video.example/game.mp4", {20, 640, 480, 2, false});
  LoadScene(R"({"objects": []})", "Subscription_Games_Screen");
  FullscreenVideoPopup* popup = FullscreenVideoPopup::Open("https://video.example/game.mp4");
  ASSERT_NE(popup, nullptr);
  VideoPlayer* player = popup->controls.videoPlayer.get();
  EXPECT_FALSE(player->GetDirectAudioMute(0));
  // 0.25 s falls inside the 0.35 s fade; the next 0.5 s bring the total to 0.75 s, past its end.
  StepSeconds(0.25);
  EXPECT_FALSE(player->isPlaying()) << "plays once faded in";
  StepSeconds(0.5);
  ASSERT_TRUE(player->isPlaying());
  ASSERT_NE(player->targetTexture, nullptr);
  EXPECT_FLOAT_EQ(popup->videoRawImageFitter->aspectRatio(), 640.0f / 480.0f);
  // Counted while the popup still holds its texture, so the rise by one after closing is that
  // texture's return.
  int pooled = engine::RenderTexture::PooledCount();
  popup->Close();
  StepSeconds(1);
  EXPECT_EQ(engine::RenderTexture::PooledCount(), pooled + 1) << "the popup's own texture goes back to the pool";

  // The last field is true here and false for the other clips, and this clip does not start. After
  // 2 s, well past the fade, the popup must still show its indicator and keep the picture hidden.
  VideoPlayer::SetClip("https://video.example/never.mp4", {20, 640, 480, 2, true});
  popup = FullscreenVideoPopup::Open("https://video.example/never.mp4");
  StepSeconds(2);
  EXPECT_FALSE(popup->controls.videoPlayer->isPlaying());
  EXPECT_TRUE(popup->loadingIndicatorController->gameObject()->activeSelf()) << "the indicator stays";
  EXPECT_FALSE(popup->controls.videoRawImage->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
