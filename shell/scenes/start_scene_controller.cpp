/*
 * Sets up the title and handles its three controls. `Awake` sizes the background and puts the
 * stored switch states into the mixer; `Start` shows those states on the switches, starts the
 * music and clears the cover. After that a control reaches this code by name through
 * `InvokeAction`: a switch goes to `Flip`, which writes the mixer and the preference, and Play
 * goes to `StartGame`, which hands the scene load to the cover's fade out.
 */
#include "shell/scenes/start_scene_controller.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/google_analytics.h"
#include "shell/audio/music_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/house_objects.h"
#include "shell/scenes/panel_ad.h"
#include "shell/scenes/scene_transition_manager.h"
#include "shell/scenes/scenes.h"

namespace {

constexpr const char* MUSIC_PREF = "Music";
constexpr const char* SFX_PREF = "SFX";
constexpr const char* MUSIC_VOLUME = "MusicVolume";
constexpr const char* SFX_VOLUME = "SFXVolume";

// A preference that was not stored counts as on; a stored value other than 1 counts as off.
bool StoredOn(const char* preference) { return engine::Preferences::GetInt(preference, 1) == 1; }

void PlayClick() {
  if (SoundController* sounds = SoundController::instance()) {
    sounds->PlaySound(Sounds::ButtonClick);
  } else {
    engine::Log::Warning("StartSceneController: no sound player for the click");
  }
}

}  // namespace

engine::AudioMixer& StartSceneController::Mixer() const { return mixer ? *mixer : engine::AudioMixer::Main(); }

void StartSceneController::ApplyStoredVolumes() {
  Mixer().SetFloat(MUSIC_VOLUME, StoredOn(MUSIC_PREF) ? VOLUME_ON_DB : VOLUME_OFF_DB);
  Mixer().SetFloat(SFX_VOLUME, StoredOn(SFX_PREF) ? VOLUME_ON_DB : VOLUME_OFF_DB);
}

void StartSceneController::FitBackground() {
  if (!backGround || !canvas) return;
  // The background's authored size is its picture's; it is scaled to cover the canvas, the overflow cut.
  engine::Vector2 picture = backGround->sizeDelta;
  engine::Rect area = canvas->rect();
  // The aspects below divide by these sizes, so a zero would give no usable result.
  if (picture.x <= 0 || picture.y <= 0 || area.width <= 0 || area.height <= 0) {
    engine::Log::Warning("StartSceneController: the background or the canvas has no size; not resized");
    return;
  }
  float a = picture.x / picture.y, w = area.width, h = area.height;
  // A 2048 x 1024 picture has a = 2. On 1920 x 1080 the canvas aspect is 1.78, less than 2, so the
  // height is matched and the width becomes 2160; on 3000 x 1000 the width is matched and the
  // height becomes 1500.
  engine::Vector2 size = w / h < a ? engine::Vector2{a * h, h} : engine::Vector2{w, w / a};
  backGround->SetSizeWithCurrentAnchors(true, size.x);
  backGround->SetSizeWithCurrentAnchors(false, size.y);
}

void StartSceneController::Awake() {
  canvas = GetComponent<engine::RectTransform>();
  if (resizeBackground) FitBackground();
  ApplyStoredVolumes();
}

void StartSceneController::Start() {
  Pipwick::GoogleAnalytics::TrackPageview("Start");
  // The switches show the stored state without reporting a change, so entering the title is silent.
  if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(StoredOn(MUSIC_PREF));
  if (toggleSFX) toggleSFX->SetIsOnWithoutNotify(StoredOn(SFX_PREF));
  ApplyStoredVolumes();
  // The mixer is set by now, so the soundtrack starts at the stored volume.
  if (MusicController* music = MusicController::instance()) {
    music->PlayMainSoundtrack();
  } else {
    engine::Log::Warning("StartSceneController: no music player");
  }
  if (SceneTransitionManager* cover = SceneTransitionManager::instance()) {
    cover->FadeIn();
  } else {
    engine::Log::Error("StartSceneController: no SceneTransitionManager to fade in");
  }
}

void StartSceneController::Flip(engine::Toggle* toggle, const char* parameter, const char* preference) {
  PlayClick();
  // The switch has already changed when this runs, so its state is the new one; without a switch
  // the result is off.
  bool on = toggle && toggle->isOn();
  Mixer().SetFloat(parameter, on ? VOLUME_ON_DB : VOLUME_OFF_DB);
  engine::Preferences::SetInt(preference, on ? 1 : 0);
}

void StartSceneController::ToggleMusic() { Flip(toggleMusic.get(), MUSIC_VOLUME, MUSIC_PREF); }
void StartSceneController::ToggleSFX() { Flip(toggleSFX.get(), SFX_VOLUME, SFX_PREF); }

void StartSceneController::StartGame() {
  if (IPanelAd* ad = InterfaceOf<IPanelAd>(panelAd.get())) {
    ad->Hide();
  } else {
    engine::Log::Warning("StartSceneController::StartGame: no panel ad to hide");
  }
  PlayClick();
  Pipwick::AnalyticsWrapper::TrackEventOnce("ClickedPlay", "Clicked Play");
  const std::string& next = ScenesName(Scenes::Game);
  if (SceneTransitionManager* cover = SceneTransitionManager::instance()) {
    // The name is captured by copy and `this` is not, so the load does not depend on this
    // component when the fade ends.
    cover->FadeOut([next] { engine::SceneManager::LoadScene(next); });
  } else {
    engine::Log::Error("StartSceneController: no SceneTransitionManager; loading " + next + " without a fade");
    engine::SceneManager::LoadScene(next);
  }
}

bool StartSceneController::InvokeAction(const std::string& method) {
  // The scene's content binds its controls to these strings, so a method renamed in code must keep
  // its string here unless the content changes too.
  if (method == "StartGame") {
    StartGame();
  } else if (method == "ToggleMusic") {
    ToggleMusic();
  } else if (method == "ToggleSFX") {
    ToggleSFX();
  } else {
    return false;
  }
  return true;
}

void StartSceneController::Load(const engine::Values& v) {
  v.Get("mixer", mixer);
  v.Get("toggleMusic", toggleMusic);
  v.Get("toggleSFX", toggleSFX);
  v.Get("resizeBackground", resizeBackground);
  v.Get("backGround", backGround);
  LoadInterfaceRef<IPanelAd>(v, "panelAd", panelAd, "StartSceneController");
}
