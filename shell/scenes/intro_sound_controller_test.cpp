/*
 * Checks that the intro clip plays a single time and that a missing source is logged, then, in a
 * separate fixture, that scene names agree with their build indices.
 */
#include "shell/scenes/intro_sound_controller.h"

#include "engine/audio/audio.h"
#include "engine/scene.h"
#include "engine/testing/engine_fixture.h"
#include "shell/scenes/scenes.h"
#include "shell/shell_components.h"

namespace {

class IntroSoundControllerTest : public engine::testing::EngineFixture {
 protected:
  // The scene below mixes engine and shell components, so both sets must be registered.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
};

TEST_F(IntroSoundControllerTest, PlaysItsClipOnceWhenItStarts) {
  // "Intro" refers to its own object for the source, while "Silent" has none and so takes the
  // warning path.
  LoadScene(R"({"objects": [{"id": "s", "name": "Intro", "components": [{"type": "AudioSource"},
    {"type": "IntroSoundController", "audioPlayer": {"ref": "s"}, "intro": "Intro_Logo"}]},
    {"name": "Silent", "components": [{"type": "IntroSoundController", "intro": "Intro_Logo"}]}]})");
  EXPECT_TRUE(engine::Audio::History().empty()) << "not before it starts";
  engine::Audio::ClearHistory();
  // Ten frames with one history entry show that the clip is not repeated per frame.
  Step(10);
  ASSERT_EQ(engine::Audio::History().size(), 1u);
  EXPECT_EQ(engine::Audio::History()[0].clip, "Intro_Logo");
  EXPECT_TRUE(LogContains("IntroSoundController: no audio source"));
}

class ScenesTest : public engine::testing::EngineFixture {};

TEST_F(ScenesTest, EveryMemberNamesTheSceneAtItsBuildIndex) {
  for (int i = 0; i < SCENES_COUNT; ++i)
    EXPECT_EQ(engine::SceneManager::BuildIndexOf(ScenesName(static_cast<Scenes>(i))), i) << ScenesName(static_cast<Scenes>(i));
  // SCENES_COUNT is one past the last valid value, so the name must be empty.
  EXPECT_EQ(ScenesName(static_cast<Scenes>(SCENES_COUNT)), "");
}

}  // namespace
