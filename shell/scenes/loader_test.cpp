/*
 * Runs intro scenes frame by frame and checks when the title arrives: after the bar has reported
 * done and the logo is in its loop, whichever comes last. The first test loads build index 0; the
 * others build a small intro from JSON around one of the two logos below. A listener on scene
 * loads stamps `titleAt`, and the tests compare that stamp, the loader's fields and the audio
 * history with the logos' event times.
 */
#include "shell/scenes/loader.h"

#include <initializer_list>
#include <string>

#include "engine/audio/audio.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/testing/engine_fixture.h"
#include "shell/shell_components.h"

using engine::GameObject;
using engine::Scene;
using engine::SceneManager;

namespace {

// A logo that reaches its loop after half a second and asks for the bar a second into the loop.
const char* LATE_BAR_LOGO = R"({"bones": [{"name": "root"}], "animations": {
  "intro": {"duration": 0.5, "events": [{"time": 0.1, "name": "sound"}]},
  "introLoop": {"duration": 2, "events": [{"time": 1, "name": "loader"}, {"time": 1.5, "name": "wink"}]}}})";

// A logo that never asks for the bar.
const char* NO_BAR_LOGO = R"({"bones": [{"name": "root"}], "animations": {
  "intro": {"duration": 0.5}, "introLoop": {"duration": 1}}})";

// The intro as the packaged scene lays it out, on a logo of the test's choice; the bar sits under its
// hidden holder, before or after the loader.
std::string IntroScene(const std::string& logo, bool barFirst) {
  std::string bar = R"({"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
      {"id": "holder", "name": "Holder", "components": [{"type": "UI.RectTransform"}], "children": [
        {"id": "bar", "name": "Bar", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image", "imageType": "Filled"},
           {"type": "UI.Text"}, {"type": "ProgressBar"}]}]}]})";
  // No `sceneToLoad` is given, so the loader takes build index 1, the "Start" scene the fixture's
  // listener waits for. `loop_animation` stays at "introLoop", a name both test logos define.
  std::string loader = R"({"id": "loader", "name": "Loader", "components": [{"type": "AudioSource"},
      {"type": "Loader", "progressBarHolder": {"ref": "holder"}, "progressBar": {"ref": "bar"},
       "audioPlayer": {"ref": "loader"}, "intro": "Intro_Logo", "spine_animation": {"ref": "logo"}}]})";
  std::string logoObject = R"({"id": "logo", "name": "Logo", "components": [{"type": "SkeletonAnimation",
      "skeletonDataAsset": ")" + logo + R"(", "startingAnimation": "intro"}]})";
  return R"({"objects": [)" + logoObject + "," + (barFirst ? bar + "," + loader : loader + "," + bar) + "]}";
}

class LoaderTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
  void SetUp() override {
    EngineFixture::SetUp();
    Prepare();
  }
  // Each case of a table runs in a fresh process, so that no load of an earlier case is left over.
  void Fresh() {
    RestartProcess();
    Prepare();
  }
  // `SetUp` and `Fresh` both end here, so a restarted process gets the skeletons and the listener
  // again, along with a cleared stamp.
  void Prepare() {
    titleAt = -1;
    engine::SkeletonData::FromText("LateBarLogo", LATE_BAR_LOGO);
    engine::SkeletonData::FromText("NoBarLogo", NO_BAR_LOGO);
    SceneManager::sceneLoaded().Add([this](Scene scene, engine::LoadSceneMode) {
      if (scene.name() == "Start") titleAt = engine::Time::time();
    });
  }
  // Looks the object up anew on each call, since the loader goes away with its scene: null after a
  // load means the intro has been replaced.
  Loader* loader() const {
    auto* go = GameObject::Find("Loader");
    return go ? go->GetComponent<Loader>() : nullptr;
  }
  double titleAt = -1;
};

TEST_F(LoaderTest, ThePackagedIntroActivatesTheTitleOnlyOnceTheBarIsFullAndTheLogoLoops) {
  SceneManager::LoadScene(0);
  StepSeconds(1.5);
  Loader* l = loader();
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->asyncOperation);
  EXPECT_FLOAT_EQ(l->asyncOperation->progress(), 0.9f) << "the load waits at its hold point";
  EXPECT_FLOAT_EQ(l->progressValue, 1);
  EXPECT_TRUE(l->scene_loaded) << "the bar reported done";
  EXPECT_EQ(l->progressBar->m_fillText->text, "100%");
  StepSeconds(1.2);
  ASSERT_NE(loader(), nullptr);
  EXPECT_EQ(titleAt, -1) << "the logo still plays its intro";
  EXPECT_EQ(l->spine_animation->AnimationName(), "intro");
  // 2.7 s have passed; this goes on to 2.95 s, past the switch to the loop expected at 2.75 s.
  StepSeconds(0.25);
  EXPECT_GE(titleAt, 2.75);
  EXPECT_LE(titleAt, 2.75 + 3 * FRAME) << "the title follows the loop within a few frames";
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
  EXPECT_EQ(loader(), nullptr) << "the title replaced the intro";
}

TEST_F(LoaderTest, ALoopingLogoWaitsForTheBar) {
  struct Case {
    const char* logo;
    double notBefore;  // seconds
    double loadedBy;   // seconds; negative: never within 5 s
  };
  // LateBarLogo asks for the bar after 0.5 s of intro and 1 s of loop, so 1.5 s is the earliest
  // load, and 0.1 s is left for the done step and the scene change. NoBarLogo has no "loader"
  // event, so the loader does not listen for done and the title stays away.
  for (auto [logo, notBefore, loadedBy] : std::initializer_list<Case>{{"LateBarLogo", 1.5, 1.6}, {"NoBarLogo", 5, -1}}) {
    Fresh();
    LoadScene(IntroScene(logo, false), "PipwickIntro");
    // Stops one frame short of the bound; the later step adds that frame back, so LateBarLogo's
    // total is 1.6 s.
    StepSeconds(notBefore - FRAME);
    ASSERT_NE(loader(), nullptr) << logo;
    EXPECT_EQ(loader()->spine_animation->AnimationName(), "introLoop") << logo;
    EXPECT_FALSE(loader()->scene_loaded) << logo;
    EXPECT_EQ(titleAt, -1) << logo;
    if (loadedBy > 0) {
      StepSeconds(loadedBy - notBefore + FRAME);
      EXPECT_GE(titleAt, notBefore) << logo;
      EXPECT_LE(titleAt, loadedBy) << logo;
    }
  }
}

TEST_F(LoaderTest, TheBarIsReadyBeforeTheLoaderStepsItWhateverTheCreationOrder) {
  for (bool barFirst : {false, true}) {
    Fresh();
    LoadScene(IntroScene("LateBarLogo", barFirst), "PipwickIntro");
    auto* bar = loader()->progressBar.get();
    ASSERT_NE(bar, nullptr) << barFirst;
    EXPECT_TRUE(bar->m_fillImage) << barFirst;
    EXPECT_EQ(bar->m_fillText->text, "0%") << barFirst;
    EXPECT_FALSE(GameObject::Find("Holder")) << "the holder is hidden until the logo asks for it";
    // The title's arrival would destroy the bar, so this Ref is tested before the raw pointer
    // `bar` is read again.
    engine::Ref<ProgressBar> kept(bar);
    StepSeconds(1.5 + FRAME);
    ASSERT_TRUE(GameObject::Find("Holder")) << "shown by the logo's event";
    Step();
    ASSERT_TRUE(kept) << barFirst;
    EXPECT_EQ(bar->m_fillText->text, "100%") << barFirst;
  }
}

TEST_F(LoaderTest, TheLogoSoundPlaysOnItsEvent) {
  LoadScene(IntroScene("LateBarLogo", false), "PipwickIntro");
  StepSeconds(0.05);
  EXPECT_TRUE(engine::Audio::History().empty());
  // The two checks, at 0.05 s and 0.15 s, lie on either side of the "sound" event at 0.1 s.
  StepSeconds(0.1);
  ASSERT_EQ(engine::Audio::History().size(), 1u);
  EXPECT_EQ(engine::Audio::History()[0].clip, "Intro_Logo");
  EXPECT_EQ(engine::Audio::History()[0].object, "Loader");
}

}  // namespace
