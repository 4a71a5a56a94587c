/*
 * Steps a player through its whole life with fixed frame times and checks state, time and event
 * counts after each stage, then checks separately how an aspect fitter sizes a picture within its
 * parent. The tests go through SetClip, so no real video is needed.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include "engine/testing/engine_fixture.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class VideoPlayerTest : public testing::EngineFixture {};

TEST_F(VideoPlayerTest, PreparesPlaysFollowsTheFrameTimeAndStopsAtTheEnd) {
  // One second long, 640 x 360, ready after two frames.
  VideoPlayer::SetClip("https://v.example/a.mp4", {1, 640, 360, 2, false});
  auto* player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
  int started = 0, ended = 0;
  auto s1 = player->started.Subscribe([&] { ++started; });
  auto s2 = player->loopPointReached.Subscribe([&] { ++ended; });
  player->Play();
  EXPECT_FALSE(player->isPlaying()) << "no URL: nothing";
  player->SetUrl("https://v.example/a.mp4");
  player->Play();
  EXPECT_EQ(player->width(), 0) << "not prepared yet";
  Step(1, 0.25);
  EXPECT_FALSE(player->isPlaying());
  Step(1, 0.25);
  ASSERT_TRUE(player->isPlaying()) << "prepared after two frames, then it starts";
  EXPECT_EQ(started, 1);
  EXPECT_EQ(player->width(), 640);
  EXPECT_DOUBLE_EQ(player->length(), 1);
  // Two frames of 0.25 s give 0.5. Quarters are exact in binary, so the sums carry no rounding
  // error.
  Step(2, 0.25);
  EXPECT_DOUBLE_EQ(player->time(), 0.5);
  player->Pause();
  Step(2, 0.25);
  EXPECT_DOUBLE_EQ(player->time(), 0.5) << "paused";
  player->Play();
  // Resuming after a pause counts as a new start and raises the event again.
  EXPECT_EQ(started, 2);
  // The time goes from 0.5 to exactly 1, and reaching the length is enough to end playback.
  Step(2, 0.25);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(ended, 1);
  player->Stop();
  EXPECT_DOUBLE_EQ(player->time(), 0);

  // Switching to a clip that never gets ready must leave `started` at 2, however many frames pass.
  VideoPlayer::SetClip("https://v.example/never.mp4", {1, 640, 360, 2, true});
  player->SetUrl("https://v.example/never.mp4");
  player->Play();
  Step(20, 0.25);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(started, 2);
  player->SetDirectAudioMute(0, true);
  EXPECT_TRUE(player->GetDirectAudioMute(0));
  // Only track 0 keeps a mute flag, so other tracks report false.
  EXPECT_FALSE(player->GetDirectAudioMute(1));
}

TEST_F(VideoPlayerTest, AnAspectFitterFitsThePictureInsideItsParent) {
  LoadScene(R"({"objects": [{"name": "Parent", "components": [{"type": "UI.RectTransform", "sizeDelta": [400, 400]}],
    "children": [{"name": "Picture", "components": [{"type": "UI.RectTransform"},
      {"type": "UI.AspectRatioFitter", "aspectMode": "FitInParent", "aspectRatio": 2}]}]}]})");
  auto* picture = GameObject::Find("Picture");
  auto* fitter = picture->GetComponent<AspectRatioFitter>();
  auto* rect = picture->GetComponent<RectTransform>();
  // Ratio 2 in a 400 x 400 parent is limited by the width: 400 / 2 gives a height of 200. With
  // ratio 0.5 the height is the limit, giving 200 x 400.
  EXPECT_EQ(rect->sizeDelta, (Vector2{400, 200}));
  fitter->SetAspectRatio(0.5f);
  EXPECT_EQ(rect->sizeDelta, (Vector2{200, 400}));
  GameObject::Find("Parent")->GetComponent<RectTransform>()->sizeDelta = {100, 400};
  // Unlike SetAspectRatio, whose result is checked at once, a change of the parent is given a
  // frame to reach the fitter. The full height would need a width of 200, so the width of 100
  // decides.
  Step();
  EXPECT_EQ(rect->sizeDelta, (Vector2{100, 200})) << "follows the parent's size";
}

}  // namespace
}  // namespace engine
