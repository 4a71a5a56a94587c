/*
 * Plays a video inside a scrolling page and reports how much of it was watched. Button actions
 * arrive by name and become calls on the shared controls, which act on the player. The player's
 * events drive the rest: its start swaps the thumbnail for the picture, and its end reports
 * progress and stops playback. The texture obtained at the first start is kept until OnDestroy,
 * and full screen is refused until it exists.
 */
#include "accounts_hub/video/video_actions_controller.h"

#include <algorithm>

#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/hub_data/subscription_localization_manager.h"
#include "accounts_hub/ui/hub_popups.h"
#include "accounts_hub/video/fullscreen_video_popup.h"
#include "engine/audio/audio_listener.h"
#include "engine/content.h"
#include "engine/render/render_texture.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/video/video_player.h"

namespace Pipwick::SubscriptionUI {

namespace {

void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

std::string HubText(const char* key) { return SubscriptionLocalizationManager::Instance().GetUIValue(key); }

}  // namespace

void VideoActionsController::Load(const engine::Values& values) {
  controls.Load(values);
  values.Get("rootCanvas", rootCanvas);
  values.Get("rootScrollRect", rootScrollRect);
  values.Get("groupRootRT", groupRootRT);
  values.Get("thumbnail", thumbnail);
}

bool VideoActionsController::InvokeAction(const std::string& method) {
  if (method == "TogglePlayVideo") TogglePlayVideo();
  else if (method == "ToggleMuteAudio") ToggleMuteAudio();
  else if (method == "ToggleFullscreen") ToggleFullscreen();
  else if (method == "OnClickableAreaClicked") OnClickableAreaClicked();
  else return false;
  return true;
}

void VideoActionsController::Awake() {
  controls.fullscreenButtonOn = false;
  // Read before SetVideoSoundState below, which already writes this value to the listener; read
  // afterwards, it could be the controls' own setting and not the game's.
  controls.audioListenerPausedFromGame = engine::AudioListener::pause();
  if (controls.videoPlayer) controls.videoPlayer->Prepare();
  controls.videoControlsBarShowTimer = controls.hideVideoControlsBarAfter;
  // Placed from a template, the block finds the page it sits on.
  if (!rootCanvas) rootCanvas = gameObject()->GetComponentInParent<engine::Canvas>();
  if (!rootScrollRect) rootScrollRect = gameObject()->GetComponentInParent<engine::ScrollRect>();
  rootCanvasRT_ = rootCanvas ? rootCanvas->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  controls.SetVideoSoundState(true);
  scene_loads_.Add(engine::SceneManager::sceneLoaded(), [this](engine::Scene, engine::LoadSceneMode) { PauseVideo(); });
}

void VideoActionsController::OnEnable() {
  if (controls.videoPlayer) {
    player_events_.Add(controls.videoPlayer->started, [this] { OnStarted(); });
    // The end counts for the milestones before the stop rewinds the video.
    player_events_.Add(controls.videoPlayer->loopPointReached, [this] {
      SendMilestones();
      StopVideo();
    });
  }
  SetShown(controls.videoRawImage.get(), false);
  SetShown(thumbnail.get(), true);
  UpdateURL();
  controls.UpdateButtons();
  controls.UpdateTimeAndProgress();
}

void VideoActionsController::OnDisable() { player_events_.Clear(); }

bool VideoActionsController::UpdateURL() {
  std::string url = HubText("subscription_video_url_v2");
  if (url.empty() || !controls.videoPlayer) return false;
  controls.videoPlayer->SetUrl(url);
  return true;
}

void VideoActionsController::PlayVideo() {
  if (controls.Playing() || !controls.videoPlayer) return;
  // OnEnable normally sets the URL. An empty one is looked up again here, so hub text that became
  // available later still works; the warning opens only if that fails too.
  if (controls.videoPlayer->url().empty() && !UpdateURL()) {
    WarningHeaderPopup::Open(HubText("failed_loading_video"));
    return;
  }
  controls.videoPlayer->Play();
  controls.UpdateButtonsAndAudio();
}

void VideoActionsController::TogglePlayVideo() {
  if (controls.Playing()) PauseVideo();
  else PlayVideo();
}

void VideoActionsController::OnStarted() {
  // Entered at the first start only. MakeTargetWhenNone returns null if the player already has a
  // target; that texture is then adopted, so videoRT refers to what the player draws into.
  if (!videoRT) {
    videoRT = controls.MakeTargetWhenNone();
    if (!videoRT && controls.videoPlayer) videoRT = controls.videoPlayer->targetTexture;
    if (controls.videoRawImage) controls.videoRawImage->renderTexture = videoRT;
    SetShown(controls.videoRawImage.get(), true);
    SetShown(thumbnail.get(), false);
  }
  controls.UpdateButtonsAndAudio();
}

void VideoActionsController::Update() {
  controls.Step(static_cast<float>(engine::Time::deltaTime()));
  SendMilestones();
}

// Reports one band per call, the highest reached: a jump from 10 s to 80 s of a 100 s video gives
// p = 0.8 and sends 75 without 25 or 50. Skipped bands keep their flags unset, so a replay can
// still send them.
void VideoActionsController::SendMilestones() {
  if (!controls.videoPlayer) return;
  float p = VideoPlayerControls::Progress(controls.videoPlayer->time(), controls.videoPlayer->length());
  if (p >= 1) {
    if (!watched_100) SubscriptionFirebaseAnalytics::CompletedVideo(), watched_100 = true;
  } else if (p >= 0.75f) {
    if (!watched_75) SubscriptionFirebaseAnalytics::WatchedVideo75(), watched_75 = true;
  } else if (p >= 0.5f) {
    if (!watched_50) SubscriptionFirebaseAnalytics::WatchedVideo50(), watched_50 = true;
  } else if (p >= 0.25f) {
    if (!watched_25) SubscriptionFirebaseAnalytics::WatchedVideo25(), watched_25 = true;
  }
}

void VideoActionsController::ToggleFullscreen() {
  if (!videoRT || !controls.videoPlayer) return;
  FullscreenVideoPopup* popup = FullscreenVideoPopup::Open(controls.videoPlayer.get());
  if (!popup) return;
  SetShown(controls.videoRawImage.get(), false);
  SetShown(thumbnail.get(), true);
  popup_events_.Add(popup->OnClosed, [this] {
    SetShown(controls.videoRawImage.get(), true);
    SetShown(thumbnail.get(), false);
    controls.UpdateButtonsAndAudio();
  });
}

void VideoActionsController::OnClickableAreaClicked() {
  controls.Tap([this] { TogglePlayVideo(); });
  CentreVideoBlock();
  SubscriptionFirebaseAnalytics::ClickedOnVideo();
}

// Climbs from groupRootRT to the direct child of the scroll content, whose anchored y is relative
// to that content. The target puts this point half a canvas height down, within the scrollable
// range. With h = 800 and H = 2000, y = -900 gives -500 and a target of 500; y = -200 gives 200,
// clamped to 0; y = -1900 gives -1500, clamped to -1200, a target of 1200.
void VideoActionsController::CentreVideoBlock() {
  if (!rootScrollRect || !rootScrollRect->content || !groupRootRT || !rootCanvasRT_) return;
  engine::RectTransform* content = rootScrollRect->content.get();
  engine::Transform* child = groupRootRT->transform();
  while (child->parent() && child->parent() != content->transform()) child = child->parent();
  auto* childRect = child->gameObject()->GetComponent<engine::RectTransform>();
  if (!childRect || child->parent() != content->transform()) return;
  float y = childRect->anchoredPosition.y;
  float h = rootCanvasRT_->rect().height;
  float H = content->rect().height;
  float target = -std::clamp(y + h / 2, -(H - h), 0.0f);
  // Off during the tween, so the scroll rect's own movement does not compete for the content's
  // position. The completion callback holds a Ref to it and not `this`, so it does not need the
  // controller to exist still.
  rootScrollRect->SetEnabled(false);
  rootScrollRect->StopMovement();
  engine::Ref<engine::ScrollRect> scroll = rootScrollRect;
  engine::UITweens::AnchoredPositionY(content, target, CENTRE_TIME)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([scroll] {
        if (scroll) scroll->SetEnabled(true);
      });
}

// The image and the player let go of the texture before it is released, since a temporary texture
// may be handed out again. The saved audio pause is written directly, whatever the player is
// doing.
void VideoActionsController::OnDestroy() {
  if (controls.videoRawImage) controls.videoRawImage->renderTexture = nullptr;
  if (controls.videoPlayer) controls.videoPlayer->targetTexture = nullptr;
  if (videoRT) engine::RenderTexture::ReleaseTemporary(videoRT);
  videoRT = nullptr;
  engine::AudioListener::SetPause(controls.audioListenerPausedFromGame);
  scene_loads_.Clear();
  popup_events_.Clear();
  player_events_.Clear();
}

}  // namespace Pipwick::SubscriptionUI
