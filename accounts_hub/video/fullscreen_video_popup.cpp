/*
 * Plays a video in a full-screen popup, either from a URL with the popup's own player or by taking
 * over a player that already exists. Both Open overloads create the popup from its template, bind
 * the player in Setup and then call ShowUrl or ShowExisting. The picture stays hidden behind a
 * loading indicator until OnStarted runs. The flag existingVP carries the difference between the
 * two ways through to the end, where it decides what is stopped, restored and released.
 */
#include "accounts_hub/video/fullscreen_video_popup.h"

#include "accounts_hub/ui/loading_indicator.h"
#include "accounts_hub/ui/toggles.h"
#include "engine/audio/audio_listener.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/render_texture.h"
#include "engine/time.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_player.h"

namespace Pipwick::SubscriptionUI {

namespace {

void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void FullscreenVideoPopup::Load(const engine::Values& values) {
  SubscriptionPopup::Load(values);
  controls.Load(values);
  // Setup overwrites controls.videoPlayer, so the template's own player is remembered here for the
  // URL overload to pass back in.
  own_player_ = controls.videoPlayer;
  values.Get("videoRawImageFitter", videoRawImageFitter);
  values.Get("loadingIndicatorController", loadingIndicatorController);
}

bool FullscreenVideoPopup::InvokeAction(const std::string& method) {
  if (method == "TogglePlayVideo") TogglePlayVideo();
  else if (method == "ToggleMuteAudio") ToggleMuteAudio();
  else if (method == "ToggleFullscreen") ToggleFullscreen();
  else if (method == "OnClickableAreaClicked") OnClickableAreaClicked();
  else return SubscriptionPopup::InvokeAction(method);
  return true;
}

void FullscreenVideoPopup::Awake() {
  controls.fullscreenButtonOn = true;
  // Taken before Setup and the controls touch the audio, so that OnDestroy can put back the game's
  // own pause state.
  controls.audioListenerPausedFromGame = engine::AudioListener::pause();
}

// Returns null when the prefab is not found or holds no popup component, and both Open overloads
// pass that null on to their caller.
FullscreenVideoPopup* FullscreenVideoPopup::Create() {
  std::string name = "Popups/" + GetPopupName(TEMPLATE_NAME);
  engine::Prefab prefab = engine::Prefab::Load(name);
  if (!prefab) return nullptr;
  engine::GameObject* go = engine::Content::Instantiate(prefab);
  auto* popup = go ? go->GetComponent<FullscreenVideoPopup>() : nullptr;
  if (!popup) engine::Log::Error("FullscreenVideoPopup: the template " + name + " holds no popup");
  return popup;
}

FullscreenVideoPopup* FullscreenVideoPopup::Open(const std::string& videoURL) {
  FullscreenVideoPopup* popup = Create();
  if (!popup) return nullptr;
  popup->Setup(popup->own_player_.get());
  popup->ShowUrl(videoURL);
  return popup;
}

FullscreenVideoPopup* FullscreenVideoPopup::Open(engine::VideoPlayer* existingPlayer) {
  FullscreenVideoPopup* popup = Create();
  if (!popup) return nullptr;
  popup->Setup(existingPlayer);
  popup->ShowExisting();
  return popup;
}

// Must run before ShowUrl or ShowExisting, since playback may start there and OnStarted is reached
// through the subscription made here. The end of the video is bound to ToggleFullscreen, so a
// finished video closes the popup. A null player is accepted: nothing is subscribed and the
// loading state stays.
void FullscreenVideoPopup::Setup(engine::VideoPlayer* player) {
  controls.videoPlayer = player;
  if (player) {
    player_events_.Add(player->started, [this] { OnStarted(); });
    player_events_.Add(player->loopPointReached, [this] { ToggleFullscreen(); });
  }
  SetShown(controls.videoRawImage.get(), false);
  if (loadingIndicatorController) loadingIndicatorController->Enable();
  SetShown(controls.centerPlayButtonToggleSprite.get(), false);
  controls.UpdateButtons();
  controls.UpdateTimeAndProgress();
}

void FullscreenVideoPopup::FadeInThenPlay() {
  if (!rootCanvasGroup) {
    PlayVideo();
    return;
  }
  rootCanvasGroup->alpha = 0;
  // The popup may be destroyed during the fade. The Ref is then empty and the callback does
  // nothing, where a captured this would dangle.
  engine::Ref<FullscreenVideoPopup> self(this);
  engine::UITweens::Alpha(rootCanvasGroup.get(), 1, FADE_TIME).SetEase(engine::Ease::InOutSine).OnComplete([self] {
    if (self) self->PlayVideo();
  });
}

void FullscreenVideoPopup::ShowUrl(const std::string& videoURL) {
  if (controls.videoPlayer) {
    controls.videoPlayer->SetUrl(videoURL);
    controls.videoPlayer->Prepare();
  }
  controls.videoControlsBarShowTimer = controls.hideVideoControlsBarAfter;
  controls.SetVideoSoundState(false);
  if (rootCanvasGroup) rootCanvasGroup->interactable = rootCanvasGroup->blocksRaycasts = true;
  FadeInThenPlay();
}

void FullscreenVideoPopup::ShowExisting() {
  existingVP = true;
  controls.videoControlsBarShowTimer = controls.hideVideoControlsBarAfter;
  controls.SetVideoSoundState(false);
  if (rootCanvasGroup) rootCanvasGroup->interactable = rootCanvasGroup->blocksRaycasts = true;
  // A player that is already running started before Setup subscribed, so OnStarted is called by
  // hand and the popup appears without a fade. A paused one fades in first, and PlayVideo then
  // starts it.
  if (controls.Playing()) {
    OnStarted();
    if (rootCanvasGroup) rootCanvasGroup->alpha = 1;
  } else {
    FadeInThenPlay();
  }
}

void FullscreenVideoPopup::OnStarted() {
  auto made = controls.MakeTargetWhenNone();
  // Only a texture made for the popup's own player is kept for release in OnDestroy. One made for
  // a player taken over stays with that player, which outlives the popup's use of it.
  if (made && !existingVP) own_texture_ = made;
  if (controls.videoRawImage && controls.videoPlayer)
    controls.videoRawImage->renderTexture = controls.videoPlayer->targetTexture;
  SetShown(controls.videoRawImage.get(), true);
  if (loadingIndicatorController) loadingIndicatorController->InstantDisable();
  SetShown(controls.centerPlayButtonToggleSprite.get(), true);
  controls.UpdateButtonsAndAudio();
}

void FullscreenVideoPopup::PlayVideo() {
  // Does nothing when the video is already playing, so the end of the fade cannot start it a
  // second time after a tap has done so.
  if (controls.Playing() || !controls.videoPlayer) return;
  controls.videoPlayer->Play();
  controls.UpdateButtonsAndAudio();
}

void FullscreenVideoPopup::TogglePlayVideo() {
  if (controls.Playing()) PauseVideo();
  else PlayVideo();
}

// Stops the video in both modes before closing, whereas Close stops it only when the player was
// taken over.
void FullscreenVideoPopup::ToggleFullscreen() {
  StopVideo();
  SubscriptionPopup::Close();
}

void FullscreenVideoPopup::Close() {
  if (existingVP) StopVideo();
  SubscriptionPopup::Close();
}

void FullscreenVideoPopup::OnClickableAreaClicked() {
  controls.Tap([this] { TogglePlayVideo(); });
}

void FullscreenVideoPopup::Update() {
  controls.Step(static_cast<float>(engine::Time::deltaTime()));
  engine::VideoPlayer* player = controls.videoPlayer.get();
  // The height is 0 until the player knows its video, and the division below needs it positive.
  if (!player || !videoRawImageFitter || player->height() <= 0) return;
  float aspect = static_cast<float>(player->width()) / static_cast<float>(player->height());
  // The fitter is touched only when the ratio changes, not on each frame. A 1920 by 1080 video
  // gives about 1.78 once, and the same sizes give the same float afterwards.
  if (videoRawImageFitter->aspectRatio() != aspect) {
    videoRawImageFitter->SetAspectRatio(aspect);
    videoRawImageFitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
  }
}

void FullscreenVideoPopup::OnDisable() {
  // A video taken over from the inline player never plays on with its sound once the popup is gone.
  if (existingVP && controls.Playing()) StopVideo();
  SubscriptionPopup::OnDisable();
  player_events_.Clear();
}

void FullscreenVideoPopup::OnDestroy() {
  // The image lets go of the texture before it is released below, so it never points at one that
  // has gone back to the pool.
  if (controls.videoRawImage) controls.videoRawImage->renderTexture = nullptr;
  // A video taken over goes back to the inline player, whose rule sets the game's audio pause when the
  // popup closes; only a popup with its own player puts back what it found.
  if (!existingVP) engine::AudioListener::SetPause(controls.audioListenerPausedFromGame);
  // The popup's own texture goes back whatever the active target is.
  if (own_texture_) engine::RenderTexture::ReleaseTemporary(own_texture_);
  own_texture_ = nullptr;
  player_events_.Clear();
}

}  // namespace Pipwick::SubscriptionUI
