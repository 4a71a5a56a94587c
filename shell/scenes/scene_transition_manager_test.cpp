/*
 * Checks the timing of the fades, what happens to a replaced fade, and that one cover lives on
 * across scenes. The fixture loads the packaged cover with a message panel and steps one frame;
 * the tests then start fades and count completions in `fadedIn` and `fadedOut`. Unless a test
 * passes its own time, a frame lasts 1/64 s, which a float holds exactly, so frame counts come out
 * even.
 */
#include "shell/scenes/scene_transition_manager.h"

#include <initializer_list>

#include "engine/testing/engine_fixture.h"
#include "shell/global_message.h"
#include "shell/shell_components.h"

using engine::GameObject;

namespace {

// The packaged cover, and a message panel to see the fades hide it.
const char* SCENE = R"({"objects": [
  {"template": "SceneTransitionManager"},
  {"name": "Message", "components": [{"type": "GlobalMessage"}]}]})";

class SceneTransitionManagerTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene(SCENE, "First");
    Step();
    cover = SceneTransitionManager::instance();
    ASSERT_NE(cover, nullptr);
  }
  SceneTransitionManager* cover = nullptr;
  int fadedIn = 0, fadedOut = 0;
};

TEST_F(SceneTransitionManagerTest, TheGameStartsBehindAnOpaqueCoverThatClearsInHalfASecond) {
  EXPECT_FLOAT_EQ(cover->alpha(), 1);
  EXPECT_EQ(cover->fadeState, FadeState::None);
  cover->FadeIn([this] { fadedIn++; });
  EXPECT_TRUE(cover->IsFading());
  // A fade in moves 2/64 a frame: 16 frames take 1 to 0.5, and 32 take it to 0.
  Step(16);
  EXPECT_FLOAT_EQ(cover->alpha(), 0.5f);
  Step(16);
  EXPECT_FLOAT_EQ(cover->alpha(), 0);
  EXPECT_EQ(fadedIn, 0) << "the action runs on the step after the cover is clear";
  EXPECT_TRUE(cover->IsFading());
  Step();
  EXPECT_EQ(fadedIn, 1);
  EXPECT_FALSE(cover->IsFading());
  EXPECT_EQ(cover->fadeState, FadeState::None);
  Step(64);
  EXPECT_EQ(fadedIn, 1) << "once";
  EXPECT_FLOAT_EQ(cover->alpha(), 0) << "an idle cover keeps its alpha";
}

TEST_F(SceneTransitionManagerTest, AFadeOutFromOpaqueEndsOnTheNextFrameAndFromClearInOneSecond) {
  cover->FadeOut([this] { fadedOut++; });
  EXPECT_FLOAT_EQ(cover->alpha(), 0) << "the cover starts the fade transparent";
  // 1 + 1/64 is capped at 1, so this first frame already ends the fade.
  Step();
  EXPECT_EQ(fadedOut, 1) << "fade still stood at 1";
  EXPECT_FLOAT_EQ(cover->alpha(), 1);

  cover->FadeIn();
  // 32 frames clear the cover and one more finishes the fade.
  Step(33);
  ASSERT_FALSE(cover->IsFading());
  cover->FadeOut([this] { fadedOut++; });
  Step(32);
  EXPECT_FLOAT_EQ(cover->alpha(), 0.5f);
  // After 63 frames `fade` is 63/64, so the action has not run a second time.
  Step(31);
  EXPECT_EQ(fadedOut, 1);
  Step();
  EXPECT_EQ(fadedOut, 2) << "the action runs on the frame the cover is black";
  EXPECT_FLOAT_EQ(cover->alpha(), 1);
  Step(64);
  EXPECT_EQ(fadedOut, 2);
  EXPECT_FLOAT_EQ(cover->alpha(), 1) << "black until the next scene fades in";
}

TEST_F(SceneTransitionManagerTest, ANewFadeReplacesTheRunningOneAndItsAction) {
  cover->FadeIn([this] { fadedIn++; });
  Step(16);
  ASSERT_FLOAT_EQ(cover->fade, 0.5f);
  cover->FadeOut([this] { fadedOut++; });
  EXPECT_FLOAT_EQ(cover->alpha(), 0) << "the cover blinks to transparent";
  Step();
  EXPECT_FLOAT_EQ(cover->alpha(), 0.5f + 1.0f / 64) << "and goes on up from where the fade stood";
  // From 0.5 the fade needs 32 frames of 1/64, and one has passed.
  Step(31);
  EXPECT_EQ(fadedOut, 1);
  Step(100);
  EXPECT_EQ(fadedIn, 0) << "the replaced action never runs";
  EXPECT_EQ(fadedOut, 1);
}

TEST_F(SceneTransitionManagerTest, TheCoverStaysWithinZeroAndOneWhateverTheFrameTime) {
  // With 0.3 s a fade in goes 1, 0.4, then -0.2, which the floor makes 0; a fade out goes 0.3,
  // 0.6, 0.9, then 1.2, capped at 1.
  for (double dt : {1.0 / 64, 0.3, 1.0 / 3}) {
    auto run = [&] {
      // The longest fade here needs 64 frames, at 1/64 s; the limit of 100 ends the loop if a fade
      // does not finish.
      for (int i = 0; i < 100 && cover->IsFading(); ++i) {
        Step(1, dt);
        EXPECT_GE(cover->alpha(), 0) << dt;
        EXPECT_LE(cover->alpha(), 1) << dt;
      }
    };
    cover->FadeIn([this] { fadedIn++; });
    run();
    EXPECT_FLOAT_EQ(cover->alpha(), 0) << dt;
    cover->FadeOut([this] { fadedOut++; });
    run();
    EXPECT_FLOAT_EQ(cover->alpha(), 1) << dt;
  }
  EXPECT_EQ(fadedIn, 3);
  EXPECT_EQ(fadedOut, 3);
}

TEST_F(SceneTransitionManagerTest, TheFirstCoverSurvivesSceneLoadsAndLaterCopiesGoAway) {
  cover->FadeOut();
  Step();
  LoadScene(SCENE, "Second");
  Step();
  EXPECT_EQ(SceneTransitionManager::instance(), cover);
  EXPECT_EQ(engine::FindObjectsOfType<SceneTransitionManager>().size(), 1u);
  EXPECT_FLOAT_EQ(cover->alpha(), 1) << "the next scene starts behind the black cover";
  cover->FadeIn([this] { fadedIn++; });
  Step(33);
  EXPECT_EQ(fadedIn, 1);
}

TEST_F(SceneTransitionManagerTest, AFadeHidesAShownMessage) {
  // The second turn starts its fade out while the first turn's fade in is still running.
  for (bool fadeOut : {false, true}) {
    GlobalMessage::Show("saved");
    ASSERT_TRUE(GlobalMessage::IsActive());
    if (fadeOut) {
      cover->FadeOut();
    } else {
      cover->FadeIn();
    }
    EXPECT_FALSE(GlobalMessage::IsActive()) << fadeOut;
  }
}

}  // namespace
