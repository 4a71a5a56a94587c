#pragma once

#include <string>

#include "accounts_hub/ui/subscription_popup.h"
#include "accounts_hub/video/video_controls.h"
#include "engine/subscriptions.h"

namespace engine {
class AspectRatioFitter;
class RenderTexture;
class VideoPlayer;
}  // namespace engine

namespace Pipwick::SubscriptionUI {

class LoadingIndicatorController;

/// The hub's full-screen video: plays a game's video with a player of its own, or takes over the inline
/// player's video. Its sound is on. The fullscreen button and the end of the video stop the video and close
/// the popup; however the popup closes, a video it took over is stopped, so nothing plays on with sound.
/// Content binds "TogglePlayVideo", "ToggleMuteAudio", "ToggleFullscreen" and "OnClickableAreaClicked"
/// besides the base popup's operations.
class FullscreenVideoPopup : public SubscriptionPopup {
 public:
  static constexpr const char* TEMPLATE_NAME = "FullscreenVideoPopup";
  static constexpr float FADE_TIME = 0.35f;

  VideoPlayerControls controls;
  engine::Ref<engine::AspectRatioFitter> videoRawImageFitter;
  engine::Ref<LoadingIndicatorController> loadingIndicatorController;
  bool existingVP = false;

  /// A popup with its own player playing `videoURL`; null when the template is missing.
  static FullscreenVideoPopup* Open(const std::string& videoURL);
  /// A popup around the inline player's player; null when the template is missing.
  static FullscreenVideoPopup* Open(engine::VideoPlayer* existingPlayer);

  void PlayVideo();
  void PauseVideo() { controls.PauseVideo(); }
  void StopVideo() { controls.StopVideo(); }
  void TogglePlayVideo();
  void ToggleMuteAudio() { controls.SetVideoSoundState(!controls.Muted()); }
  /// Leaves full screen: stops the video and closes.
  void ToggleFullscreen();
  void OnClickableAreaClicked();
  /// The base popup's close; a video taken over from the inline player is stopped first.
  void Close() override;

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  static FullscreenVideoPopup* Create();
  void Setup(engine::VideoPlayer* player);
  void ShowUrl(const std::string& videoURL);
  void ShowExisting();
  void OnStarted();
  void FadeInThenPlay();
  engine::Ref<engine::VideoPlayer> own_player_;
  std::shared_ptr<engine::RenderTexture> own_texture_;  // made for the popup's own player
  engine::Subscriptions player_events_;
};

}  // namespace Pipwick::SubscriptionUI
