/*
 * Tests the camera's sizing, its crowd fades and its return to the start, and then the
 * soundtrack's fades in a scene of their own. Fades advance by a fixed step per frame, so the
 * tests count frames and compare the volume with the sum. Before each check of a finished fade,
 * more frames run than the fade needs, which also shows that the volume stays put.
 */
#include "minigames/football/football_camera.h"
#include "minigames/football/football_music_handler.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/testing/engine_fixture.h"
#include "minigames/minigames_components.h"

namespace {

class FootballCameraTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterMinigamesComponents();
  }
  // The camera stands at x 4 rather than at the origin, so the return test can tell the kept start
  // position from a zero one.
  FootballCamera* MakeCamera() {
    LoadScene(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [4, 0, -10], "components": [
        {"type": "Camera", "orthographic": true}, {"type": "AudioSource"}, {"type": "FootballCamera"}]}]})");
    return FootballCamera::instance();
  }
};

// The size follows the screen's aspect on one line through (1.3, 10.5) and (2, 8), not clamped beyond;
// the widths are the view's at that size.
TEST_F(FootballCameraTest, TheSizeFollowsTheAspectUnclamped) {
  // At 2500 × 1000 the aspect is 2.5: 10.5 − (2.5 − 1.3) / 0.7 × 2.5 ≈ 6.214. At 1000 × 1000 it is
  // 1: 10.5 + 0.3 / 0.7 × 2.5 ≈ 11.571.
  struct Case {
    int w, h;
    float size;
  } cases[] = {{1300, 1000, 10.5f}, {2000, 1000, 8}, {2500, 1000, 6.2142857f}, {1000, 1000, 11.571428f}};
  for (const Case& c : cases) {
    // Has to come before MakeCamera, since the camera reads the screen only in Awake.
    engine::Device::SetScreenSize(c.w, c.h);
    FootballCamera* camera = MakeCamera();
    ASSERT_NE(camera, nullptr);
    float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
    EXPECT_NEAR(camera->cam->orthographicSize, c.size, 1e-4) << c.w;
    EXPECT_NEAR(camera->GetCamHalfWidth(), c.size * aspect, 1e-3) << c.w;
    EXPECT_NEAR(camera->GetCamWidth(), 2 * c.size * aspect, 1e-3) << c.w;
    EXPECT_FLOAT_EQ(camera->audio->volume(), 0.05f) << c.w;
  }
}

// Fades step 0.01 a frame; a fade-out holds its target until the next fade, which replaces it.
TEST_F(FootballCameraTest, CrowdFadesStepOneHundredthAFrameAndHoldTheirTarget) {
  FootballCamera* camera = MakeCamera();
  ASSERT_NE(camera, nullptr);
  engine::AudioSource* crowd = camera->audio.get();
  // Replaces the starting 0.05, which would leave no room to fade down to 0.25. No goal is set, so
  // the crowd check cannot start a fade of its own.
  crowd->SetVolume(0.5f);
  camera->FadeOutCrowdNoise(0.25f);
  Step(10);
  EXPECT_NEAR(crowd->volume(), 0.4f, 1e-4);
  // Fifteen of these frames bring 0.4 down to 0.25; the other five hold it.
  Step(20);
  EXPECT_FLOAT_EQ(crowd->volume(), 0.25f);
  EXPECT_EQ(camera->fade(), FootballCamera::Fade::Out) << "held";
  Step(5);
  EXPECT_FLOAT_EQ(crowd->volume(), 0.25f);
  camera->FadeInCrowdNoise();
  Step(10);
  EXPECT_NEAR(crowd->volume(), 0.35f, 1e-4);
  // From 0.35 it takes about 65 frames to reach 1 and one more to end the fade, as Update drops
  // the state only when it finds the volume already full.
  Step(80);
  EXPECT_FLOAT_EQ(crowd->volume(), 1);
  EXPECT_EQ(camera->fade(), FootballCamera::Fade::None);
}

TEST_F(FootballCameraTest, ReturnToStartPosPutsTheCameraBack) {
  FootballCamera* camera = MakeCamera();
  ASSERT_NE(camera, nullptr);
  camera->transform()->SetPosition({30, 2, -10});
  camera->ReturnToStartPos();
  EXPECT_EQ(camera->transform()->position(), (engine::Vector3{4, 0, -10}));
}

// The soundtrack fades 0.01 a frame to silence or full volume and stops there; a new fade replaces the
// running one.
TEST_F(FootballCameraTest, TheSoundtrackFadesOneHundredthAFrame) {
  LoadScene(R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "volume": 0.5},
      {"type": "FootballMusicHandler"}]}]})");
  FootballMusicHandler* music = FootballMusicHandler::instance();
  ASSERT_NE(music, nullptr);
  engine::AudioSource* source = music->musicSource.get();
  ASSERT_NE(source, nullptr);
  music->StartFadeOut();
  Step(20);
  EXPECT_NEAR(source->volume(), 0.3f, 1e-4);
  // The fade-out is still running at 0.3 here; twenty frames up from there give 0.5.
  music->StartFadeIn();
  Step(20);
  EXPECT_NEAR(source->volume(), 0.5f, 1e-4);
  Step(60);
  EXPECT_FLOAT_EQ(source->volume(), 1);
  EXPECT_EQ(music->fade(), 0);
  music->StartFadeOut();
  // A full fade takes about 100 frames, so the last ones check that it has stopped at 0.
  Step(110);
  EXPECT_FLOAT_EQ(source->volume(), 0);
  EXPECT_EQ(music->fade(), 0);
}

}  // namespace
