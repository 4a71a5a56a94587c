/*
 * Keeps a video player and its on-screen widgets in step. Pausing, stopping and muting act on the
 * player first and then refresh the buttons and the game's audio pause by reading the state back
 * from the player, so there is no separate playing flag to drift. Step moves the time and progress
 * on while the video plays and decides when the control bar appears or fades. Widgets that were
 * not supplied are skipped.
 */
#include "accounts_hub/video/video_controls.h"

#include <algorithm>
#include <cstdio>

#include "accounts_hub/ui/render_texture_extensions.h"
#include "accounts_hub/ui/toggles.h"
#include "engine/audio/audio_listener.h"
#include "engine/content.h"
#include "engine/render/render_texture.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_player.h"

namespace Pipwick::SubscriptionUI {

// --- VideoControlsBar ---

void VideoControlsBar::Show(bool show) {
  // A fade still running would go on writing the same alpha as the new one, so it is cancelled
  // first; -1 means no fade is recorded.
  if (showAnimationID >= 0) engine::Tweens::Cancel(showAnimationID);
  showAnimationID = -1;
  if (canvasGroup) {
    showAnimationID =
        engine::UITweens::Alpha(canvasGroup.get(), show ? 1.0f : 0.0f, FADE_TIME).SetEase(engine::Ease::InOutSine).id();
    canvasGroup->interactable = show;
    canvasGroup->blocksRaycasts = show;
  }
  Shown = show;
}

bool VideoControlsBar::InvokeAction(const std::string& method) {
  if (method != "ToggleShow") return false;
  ToggleShow();
  return true;
}

void VideoControlsBar::Load(const engine::Values& values) {
  values.Get("canvasGroup", canvasGroup);
  values.Get("Shown", Shown);
}

// --- ProgressBarView ---

void ProgressBarView::SetFillPercent(float percent) {
  // With a background 400 wide, 0.25 makes the fill 100 wide, and 1.2 is clamped to 1 and makes it
  // 400.
  percent = std::clamp(percent, 0.0f, 1.0f);
  if (!fillImage || !backgroundImage) return;
  auto* fill = fillImage->rectTransform();
  auto* background = backgroundImage->rectTransform();
  if (fill && background) fill->SetSizeWithCurrentAnchors(true, percent * background->rect().width);
}

void ProgressBarView::Load(const engine::Values& values) {
  values.Get("backgroundImage", backgroundImage);
  values.Get("fillImage", fillImage);
}

// --- VideoPlayerControls ---

void VideoPlayerControls::Load(const engine::Values& values) {
  values.Get("videoPlayer", videoPlayer);
  values.Get("videoRawImage", videoRawImage);
  values.Get("timeText", timeText);
  values.Get("playButtonToggleSprite", playButtonToggleSprite);
  values.Get("soundButtonToggleSprite", soundButtonToggleSprite);
  values.Get("fullscreenButtonToggleSprite", fullscreenButtonToggleSprite);
  values.Get("centerPlayButtonToggleSprite", centerPlayButtonToggleSprite);
  values.Get("progressBarView", progressBarView);
  values.Get("videoControlsBar", videoControlsBar);
  values.Get("hideVideoControlsBarAfter", hideVideoControlsBarAfter);
}

bool VideoPlayerControls::Playing() const { return videoPlayer && videoPlayer->isPlaying(); }

bool VideoPlayerControls::Muted() const { return videoPlayer && videoPlayer->GetDirectAudioMute(0); }

void VideoPlayerControls::UpdateButtons() {
  bool playing = Playing();
  if (playButtonToggleSprite) playButtonToggleSprite->SetState(playing);
  if (centerPlayButtonToggleSprite) centerPlayButtonToggleSprite->SetState(playing);
  if (soundButtonToggleSprite) soundButtonToggleSprite->SetState(Muted());
  if (fullscreenButtonToggleSprite) fullscreenButtonToggleSprite->SetState(fullscreenButtonOn);
}

// An audible video forces the pause on. Otherwise the saved value is written back, so a game whose
// audio was already paused stays paused after the video.
void VideoPlayerControls::UpdateGlobalAudio() {
  engine::AudioListener::SetPause(Playing() && !Muted() ? true : audioListenerPausedFromGame);
}

void VideoPlayerControls::UpdateButtonsAndAudio() {
  UpdateButtons();
  UpdateGlobalAudio();
}

void VideoPlayerControls::SetVideoSoundState(bool muted) {
  if (videoPlayer) videoPlayer->SetDirectAudioMute(0, muted);
  UpdateButtonsAndAudio();
}

void VideoPlayerControls::PauseVideo() {
  if (!Playing()) return;
  videoPlayer->Pause();
  UpdateButtonsAndAudio();
}

void VideoPlayerControls::StopVideo() {
  if (videoPlayer) videoPlayer->Stop();
  UpdateButtonsAndAudio();
}

// Hours are not shown, so 70 minutes reads 10:00, and fractions are dropped, so 59.75 s reads
// 00:59. Each part needs 6 of the 8 bytes, terminator included.
std::string VideoPlayerControls::TimeText(double current, double length) {
  auto part = [](double seconds) {
    TimeSpan span = TimeSpan::FromSeconds(seconds);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", span.Minutes(), span.Seconds());
    return std::string(text);
  };
  return part(current) + " / " + part(length);
}

float VideoPlayerControls::Progress(double current, double length) {
  return length > 0 ? static_cast<float>(current / length) : 0.0f;
}

void VideoPlayerControls::UpdateTimeAndProgress() {
  double current = videoPlayer ? videoPlayer->time() : 0;
  double length = videoPlayer ? videoPlayer->length() : 0;
  TimeSpan now = TimeSpan::FromSeconds(current);
  // previousTime moves only when the text is written, so the comparison is with the time on
  // display and not with the last frame's.
  if (timeText && TimeFormatter::ShouldUpdateTimeString(previousTime, now)) {
    timeText->text = TimeText(current, length);
    previousTime = now;
  }
  if (progressBarView) progressBarView->SetFillPercent(Progress(current, length));
}

void VideoPlayerControls::ShowBar() {
  if (videoControlsBar) videoControlsBar->Show(true);
  videoControlsBarShowTimer = hideVideoControlsBarAfter;
}

// The timer runs only while the video plays with the bar shown: from 3 at dt = 0.125 it reaches 0
// on the 24th frame, which hides the bar. While nothing plays, a hidden bar is brought back with a
// full timer, so the controls stay reachable.
void VideoPlayerControls::Step(float dt) {
  bool playing = Playing();
  if (playing) UpdateTimeAndProgress();
  if (!videoControlsBar) return;
  if (!playing && !videoControlsBar->Shown) {
    ShowBar();
  } else if (playing && videoControlsBar->Shown) {
    videoControlsBarShowTimer -= dt;
    if (videoControlsBarShowTimer <= 0) videoControlsBar->Show(false);
  }
}

// Null means there is no player or it already has a target; a caller that needs the texture must
// then read targetTexture. The new texture is not released by this struct, so that is left to the
// caller.
std::shared_ptr<engine::RenderTexture> VideoPlayerControls::MakeTargetWhenNone() {
  if (!videoPlayer || videoPlayer->targetTexture) return nullptr;
  auto texture = RenderTextureExtensions::CreateNewOptimalRenderTexture(videoPlayer->width(), videoPlayer->height());
  videoPlayer->targetTexture = texture;
  return texture;
}

}  // namespace Pipwick::SubscriptionUI
