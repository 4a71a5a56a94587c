#pragma once

#include <memory>
#include <string>

#include "accounts_hub/ui/time_formatter.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui_action.h"

namespace engine {
class CanvasGroup;
class Image;
class RawImage;
class RenderTexture;
class Text;
class Values;
class VideoPlayer;
}  // namespace engine

namespace Pipwick::SubscriptionUI {

class ToggleSprite;

/// The video's control bar: fades in or out in 0.35 s; it takes input and blocks touches exactly while
/// shown (from the moment it is asked, not after the fade). Each show or hide cancels the previous fade.
/// Content binds "ToggleShow".
class VideoControlsBar : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr float FADE_TIME = 0.35f;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  int showAnimationID = -1;
  bool Shown = true;

  void Show(bool show);
  void ToggleShow() { Show(!Shown); }

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
};

/// A progress bar: the fill image's width (its anchors kept) is the given share of the background's width.
class ProgressBarView : public engine::Component {
 public:
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> fillImage;

  /// `percent` is clamped to 0..1.
  void SetFillPercent(float percent);

  void Load(const engine::Values& values) override;
};

/// The rules the hub's inline player and its full-screen popup share, on one player and its widgets:
/// button pictures, the game's audio pause while a video plays with sound, the time text, the progress and
/// the control bar's hiding 3 s after it was shown while the video plays.
struct VideoPlayerControls {
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::RawImage> videoRawImage;
  engine::Ref<engine::Text> timeText;
  engine::Ref<ToggleSprite> playButtonToggleSprite;
  engine::Ref<ToggleSprite> soundButtonToggleSprite;
  engine::Ref<ToggleSprite> fullscreenButtonToggleSprite;
  engine::Ref<ToggleSprite> centerPlayButtonToggleSprite;
  engine::Ref<ProgressBarView> progressBarView;
  engine::Ref<VideoControlsBar> videoControlsBar;
  float hideVideoControlsBarAfter = 3;
  TimeSpan previousTime{INT64_MIN};
  float videoControlsBarShowTimer = 0;
  /// The game's audio pause found when the player was made; restored whenever no video plays with sound.
  bool audioListenerPausedFromGame = false;
  /// The picture of the fullscreen button: off in the inline player, on in the popup.
  bool fullscreenButtonOn = false;

  /// Reads the shared content values ("videoPlayer", "videoRawImage", "timeText", the four "...ToggleSprite",
  /// "progressBarView", "videoControlsBar", "hideVideoControlsBarAfter").
  void Load(const engine::Values& values);

  bool Playing() const;
  bool Muted() const;
  /// Buttons, then the game's audio pause.
  void UpdateButtonsAndAudio();
  void UpdateButtons();
  void UpdateGlobalAudio();
  void SetVideoSoundState(bool muted);
  void PauseVideo();
  void StopVideo();
  /// The time text (rewritten only when its minute or second changed) and the progress bar.
  void UpdateTimeAndProgress();
  /// Every frame: time and progress while playing, then the control bar's rule.
  void Step(float dt);
  /// A tap on the video: with the bar shown, `togglePlay`; otherwise the bar is shown and its timer starts.
  template <class TogglePlay>
  void Tap(TogglePlay togglePlay) {
    if (videoControlsBar && videoControlsBar->Shown) {
      togglePlay();
    } else {
      ShowBar();
    }
  }
  void ShowBar();
  /// The player's frames get a render texture of the frame size when it has none; the new one, or null.
  std::shared_ptr<engine::RenderTexture> MakeTargetWhenNone();

  /// "MM:SS / MM:SS": the minutes within the hour and the seconds of each.
  static std::string TimeText(double current, double length);
  /// Current time over length; 0 for a length of 0.
  static float Progress(double current, double length);
};

}  // namespace Pipwick::SubscriptionUI
