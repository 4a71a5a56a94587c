#pragma once

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_action.h"

/// The title scene: Play and the music and sound switches.
///
/// The switches mirror the preferences "Music" and "SFX" (1 on, 0 off, default 1), and the mixer's
/// "MusicVolume" and "SFXVolume" follow them (0 dB on, -80 dB off). The stored preferences reach the mixer
/// silently when the title is created and when it starts, before any music plays; only the player's own
/// flips of a switch (bound in content to `ToggleMusic` and `ToggleSFX`) play the click and store the new
/// state. Play (`StartGame`) hides the title's panel ad, clicks, and fades out to load "Game".
class StartSceneController : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr float VOLUME_ON_DB = 0;
  static constexpr float VOLUME_OFF_DB = -80;

  /// The mixer the switches set; the packaged one when content names none.
  engine::AudioMixer* mixer = nullptr;
  engine::Ref<engine::Toggle> toggleMusic;
  engine::Ref<engine::Toggle> toggleSFX;
  /// The title's panel ad: the component that implements `IPanelAd` on the object content names.
  engine::Ref<engine::Component> panelAd;
  bool resizeBackground = true;
  engine::Ref<engine::RectTransform> backGround;
  /// Its own rectangle, taken when created.
  engine::Ref<engine::RectTransform> canvas;

  /// Play: hides the panel ad, clicks, then fades out and loads "Game". Without a panel ad it logs one line
  /// and goes on.
  void StartGame();
  /// The music switch's handler: click, mixer and the stored "Music" follow the switch.
  void ToggleMusic();
  /// The sound switch's handler: click, mixer and the stored "SFX" follow the switch.
  void ToggleSFX();

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;

 private:
  engine::AudioMixer& Mixer() const;
  /// Sets both mixer volumes from the stored preferences, without a sound.
  void ApplyStoredVolumes();
  void FitBackground();
  void Flip(engine::Toggle* toggle, const char* parameter, const char* preference);
};
