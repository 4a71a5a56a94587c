/*
 * Plays the packaged title as a player would: loads the "Start" scene, taps screen positions and
 * steps frames, then reads back switches, mixer volumes, preferences and the sound history.
 * `EnterTitle` and `Tap` do the driving, and the static helpers do the reading. The ad library's
 * panel is replaced by a component that records its `Hide` calls, which makes the order of hide
 * and click visible. Tests with several stored states or screen sizes restart the process before
 * they enter the title again.
 */
#include "shell/scenes/start_scene_controller.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/device.h"
#include "engine/input_feed.h"
#include "engine/preferences.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data.h"
#include "shell/scenes/panel_ad.h"
#include "shell/scenes/scene_transition_manager.h"
#include "shell/shell_components.h"

using engine::AudioMixer;
using engine::FingerEvent;
using engine::GameObject;
using engine::Preferences;
using engine::SceneManager;

namespace {

// Where the packaged title puts its controls on a 1920 x 1080 screen.
constexpr engine::Vector2 PLAY{960, 270};
constexpr engine::Vector2 MUSIC{1820, 980};
constexpr engine::Vector2 SFX{1680, 980};

// The ad library's panel component, as the title reaches it: counts its hides and notes how many sounds
// had started by then.
class StandInPanelAd : public engine::Component, public IPanelAd {
 public:
  // The sound count at the moment of the hide tells whether the click came before or after it.
  void Hide() override { soundsAtHide.push_back(static_cast<int>(engine::Audio::History().size())); }
  std::vector<int> soundsAtHide;
};

class StartSceneControllerTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
    // The packaged title names the ad library's type; a stand-in takes its place under that name.
    engine::ComponentRegistry::Register<StandInPanelAd>("PanelAdController");
  }
  void EnterTitle() {
    SceneManager::LoadScene("Start");
    Step();
  }
  // Press and release go into separate frames, so a tap costs two steps.
  void Tap(engine::Vector2 at) {
    engine::InputFeed::Push({FingerEvent::Kind::Down, 0, at});
    Step();
    engine::InputFeed::Push({FingerEvent::Kind::Up, 0, at});
    Step();
  }
  static int Heard(const std::string& clip) {
    int n = 0;
    for (auto& s : engine::Audio::History()) n += s.clip == clip;
    return n;
  }
  static float Volume(const char* parameter) {
    // Starts from 1, which is neither of the two volumes in use, so a value that `GetFloat` did
    // not write would fail the comparison.
    float db = 1;
    AudioMixer::Main().GetFloat(parameter, db);
    return db;
  }
  static engine::Toggle* Switch(const char* name) { return GameObject::Find(name)->GetComponent<engine::Toggle>(); }
};

TEST_F(StartSceneControllerTest, EnteringTheTitleAppliesTheStoredSwitchesWithoutAClick) {
  struct Case {
    int music, sfx;  // stored preferences; -1: none stored
    bool musicOn, sfxOn;
  };
  // The two mixed cases would catch a switch wired to the other one's preference or mixer
  // parameter.
  for (auto [music, sfx, musicOn, sfxOn] :
       std::initializer_list<Case>{{0, 0, false, false}, {-1, -1, true, true}, {0, 1, false, true}, {1, 0, true, false}}) {
    RestartProcess();
    Preferences::DeleteAll();  // the same device: the last case's switches are stored
    if (music >= 0) Preferences::SetInt("Music", music);
    if (sfx >= 0) Preferences::SetInt("SFX", sfx);
    EnterTitle();
    StepSeconds(1);
    std::string c = std::to_string(music) + "/" + std::to_string(sfx);
    EXPECT_EQ(Switch("MusicToggle")->isOn(), musicOn) << c;
    EXPECT_EQ(Switch("SFXToggle")->isOn(), sfxOn) << c;
    EXPECT_FLOAT_EQ(Volume("MusicVolume"), musicOn ? 0 : -80) << c;
    EXPECT_FLOAT_EQ(Volume("SFXVolume"), sfxOn ? 0 : -80) << c;
    EXPECT_EQ(Heard("ButtonClick_01"), 0) << c;
    ASSERT_EQ(Heard("Music_Main"), 1) << c;
    for (auto& s : engine::Audio::History()) {
      if (s.clip == "Music_Main") {
        // 0 dB is a gain of 1; -80 dB is expected to count as silence, a gain of 0.
        EXPECT_FLOAT_EQ(s.gain, musicOn ? 1 : 0) << "the mixer was set before the music began " << c;
      }
    }
    EXPECT_EQ(Preferences::HasKey("Music"), music >= 0) << "entering stores nothing " << c;
  }
}

TEST_F(StartSceneControllerTest, ThePlayersFlipsClickStoreAndSetTheMixer) {
  EnterTitle();
  StepSeconds(1);
  struct Case {
    engine::Vector2 at;
    const char* toggle;
    const char* preference;
    const char* parameter;
  };
  for (auto [at, toggle, preference, parameter] :
       std::initializer_list<Case>{{MUSIC, "MusicToggle", "Music", "MusicVolume"}, {SFX, "SFXToggle", "SFX", "SFXVolume"}}) {
    // The history keeps the clicks of the previous switch, so the count is taken relative to this
    // point.
    int clicks = Heard("ButtonClick_01");
    // The switches start on, so the first tap turns this one off and the second turns it back on.
    Tap(at);
    EXPECT_FALSE(Switch(toggle)->isOn()) << toggle;
    EXPECT_EQ(Preferences::GetInt(preference, -1), 0) << toggle;
    EXPECT_FLOAT_EQ(Volume(parameter), -80) << toggle;
    Tap(at);
    EXPECT_TRUE(Switch(toggle)->isOn()) << toggle;
    EXPECT_EQ(Preferences::GetInt(preference, -1), 1) << toggle;
    EXPECT_FLOAT_EQ(Volume(parameter), 0) << toggle;
    EXPECT_EQ(Heard("ButtonClick_01"), clicks + 2) << toggle;
  }
}

TEST_F(StartSceneControllerTest, PlayClicksAndLoadsTheHouseBehindTheBlackCover) {
  double gameAt = -1;
  float coverAtLoad = -1;
  SceneManager::sceneLoaded().Add([&](engine::Scene scene, engine::LoadSceneMode) {
    if (scene.name() != "Game") return;
    gameAt = engine::Time::time();
    // Taken at the moment of the load, since a later reading would not tell what the cover hid.
    coverAtLoad = SceneTransitionManager::instance()->alpha();
  });
  Pipwick::SavedData::Init();
  EnterTitle();
  // A fade in from opaque takes 0.5 s, so the cover is clear after 1 s.
  StepSeconds(1);
  ASSERT_FLOAT_EQ(SceneTransitionManager::instance()->alpha(), 0) << "the title faded in";
  Tap(PLAY);
  double tapped = engine::Time::time();
  EXPECT_EQ(Heard("ButtonClick_01"), 1);
  EXPECT_TRUE(SceneTransitionManager::instance()->IsFading());
  // The fade out takes 1 s from a clear cover: at 0.9 s the load is still to come, by 1.1 s it has
  // happened.
  StepSeconds(0.9);
  EXPECT_EQ(gameAt, -1) << "not while the cover darkens";
  StepSeconds(0.2);
  EXPECT_GE(gameAt, tapped + 0.9);
  EXPECT_FLOAT_EQ(coverAtLoad, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  EXPECT_EQ(Pipwick::SavedData::GetInt("tracked ClickedPlay", 0), 1) << "the once-per-install event";
}

TEST_F(StartSceneControllerTest, PlayHidesThePanelAdBeforeItsClick) {
  EnterTitle();
  StepSeconds(1);
  auto* panel = GameObject::Find("PanelAd")->GetComponent<StandInPanelAd>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->soundsAtHide.empty()) << "the title keeps its panel up";
  // The music is in the history already, so the expected count is read here, not assumed to be 0.
  int before = static_cast<int>(engine::Audio::History().size());
  Tap(PLAY);
  EXPECT_EQ(panel->soundsAtHide, std::vector<int>{before}) << "hidden once, before the click sounded";
  EXPECT_EQ(Heard("ButtonClick_01"), 1);
}

TEST_F(StartSceneControllerTest, TheBackgroundCoversTheCanvas) {
  // The packaged background is 2048 x 1024 (aspect 2).
  struct Case {
    int width, height;
    float expectedWidth, expectedHeight;
  };
  // 1920 x 1080 (aspect 1.78) and 1080 x 1920 (0.56) are below 2, so the height is matched and
  // doubled for the width; 3000 x 1000 (3) matches the width and halves it for the height; 2000 x
  // 1000 fits exactly.
  for (auto [width, height, expectedWidth, expectedHeight] : std::initializer_list<Case>{
           {1920, 1080, 2160, 1080}, {1080, 1920, 3840, 1920}, {3000, 1000, 3000, 1500}, {2000, 1000, 2000, 1000}}) {
    RestartProcess();
    // Set between the restart and the title's creation, because the background is fitted once, in
    // `Awake`.
    engine::Application::Facts().screenWidth = width;
    engine::Application::Facts().screenHeight = height;
    EnterTitle();
    engine::Rect r = GameObject::Find("Background")->GetComponent<engine::RectTransform>()->rect();
    EXPECT_FLOAT_EQ(r.width, expectedWidth) << width << "x" << height;
    EXPECT_FLOAT_EQ(r.height, expectedHeight) << width << "x" << height;
  }
}

}  // namespace
