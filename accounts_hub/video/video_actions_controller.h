#pragma once

#include <memory>
#include <string>

#include "accounts_hub/video/video_controls.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/subscriptions.h"
#include "engine/ui/ui_action.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class RenderTexture;
class ScrollRect;
}  // namespace engine

namespace Pipwick::SubscriptionUI {

/// The inline player of the hub page: plays the hub's own video (the hub text `subscription_video_url_v2`),
/// muted at first, behind a thumbnail until its first frame; reports the 25/50/75/100 % milestones once each
/// for the life of the player; pauses whenever a scene loads; hands its video to the full-screen popup.
/// Content binds "TogglePlayVideo", "ToggleMuteAudio", "ToggleFullscreen" and "OnClickableAreaClicked".
class VideoActionsController : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr float CENTRE_TIME = 0.35f;

  engine::Ref<engine::Canvas> rootCanvas;
  engine::Ref<engine::ScrollRect> rootScrollRect;
  engine::Ref<engine::RectTransform> groupRootRT;
  engine::Ref<engine::Image> thumbnail;
  VideoPlayerControls controls;
  std::shared_ptr<engine::RenderTexture> videoRT;
  bool watched_25 = false, watched_50 = false, watched_75 = false, watched_100 = false;

  /// Sets the hub's video address as the player's URL; false (URL left as it was) when there is none.
  bool UpdateURL();
  void PlayVideo();
  void PauseVideo() { controls.PauseVideo(); }
  void StopVideo() { controls.StopVideo(); }
  void TogglePlayVideo();
  void ToggleMuteAudio() { controls.SetVideoSoundState(!controls.Muted()); }
  void ToggleFullscreen();
  void OnClickableAreaClicked();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  void OnStarted();
  void SendMilestones();
  void CentreVideoBlock();
  engine::RectTransform* rootCanvasRT_ = nullptr;
  engine::Subscriptions player_events_;
  engine::Subscriptions scene_loads_;
  engine::Subscriptions popup_events_;
};

}  // namespace Pipwick::SubscriptionUI
