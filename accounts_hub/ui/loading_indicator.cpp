/*
 * Runs the loading indicator: a controller fades a canvas group in and out, and an animation
 * component moves the dots in an endless loop. Showing grows the dots' holder from nothing and
 * then starts the loop, whose three steps call each other from tween callbacks. Hiding stops
 * input, fades out, switches the object off and only then tells the caller. Switching off cancels
 * the tweens on both sides.
 */
#include "accounts_hub/ui/loading_indicator.h"

#include <cmath>

#include "engine/content.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

// CircularLoadingAnimation.

void CircularLoadingAnimation::CancelAll() {
  if (holder) engine::Tweens::Cancel(holder->gameObject());
  for (auto& dot : children)
    if (dot) engine::Tweens::Cancel(dot->gameObject());
}

void CircularLoadingAnimation::StartAnimation() {
  // The dots are gathered once; children added to the holder later are not picked up. Without a
  // holder the flag stays false, so a later start can still collect them.
  if (!collected_ && holder) {
    collected_ = true;
    for (auto* child : holder->transform()->children())
      if (auto* rt = child->gameObject()->GetComponent<engine::RectTransform>()) children.emplace_back(rt);
  }
  // Ends a loop already running, so that a second start doesn't leave two loops moving the same
  // dots.
  CancelAll();
  MoveOut();
}

void CircularLoadingAnimation::MoveOut() {
  if (children.empty()) return;
  engine::Ref<CircularLoadingAnimation> self(this);
  // The empty check above keeps this from dividing by zero. Four dots are 90 degrees apart: with
  // radius 50 and offset 0 they go to (50, 0), (0, 50), (-50, 0) and (0, -50).
  float step = 360.0f / static_cast<float>(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    auto& dot = children[i];
    if (!dot) continue;
    dot->anchoredPosition = {0, 0};
    float a = (initialAngleOffset + step * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
    auto tween = engine::UITweens::AnchoredPosition(dot.get(), {radius * std::cos(a), radius * std::sin(a)}, moveInOutTime)
                     .SetDelay(delay)
                     .SetEase(engine::Ease::InOutSine);
    // The dots share one delay and duration, so the last one's arrival stands for the whole ring
    // and starts the next step once.
    if (i + 1 == children.size())
      tween.OnComplete([self] {
        if (self) self->Rotate();
      });
  }
}

void CircularLoadingAnimation::Rotate() {
  if (!holder) return;
  engine::Ref<CircularLoadingAnimation> self(this);
  // The turn is relative to the present angle, so with the default 180 degrees two loops make a
  // full turn.
  engine::Tweens::RotateBy(holder->transform(), {0, 0, rotateByDegrees}, rotateTime)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self] {
        if (self) self->MoveIn();
      });
}

// Moves in without a delay; `delay` applies in `MoveOut`, as a pause at the centre between loops.
void CircularLoadingAnimation::MoveIn() {
  engine::Ref<CircularLoadingAnimation> self(this);
  for (size_t i = 0; i < children.size(); ++i) {
    auto& dot = children[i];
    if (!dot) continue;
    auto tween = engine::UITweens::AnchoredPosition(dot.get(), {0, 0}, moveInOutTime).SetEase(engine::Ease::InOutSine);
    if (i + 1 == children.size())
      tween.OnComplete([self] {
        if (self) self->MoveOut();
      });
  }
}

void CircularLoadingAnimation::OnDisable() {
  // Cancelled first, so that no tween moves a dot again after it is put back.
  CancelAll();
  for (auto& dot : children)
    if (dot) dot->anchoredPosition = {0, 0};
}

void CircularLoadingAnimation::Load(const engine::Values& v) {
  v.Get("holder", holder);
  v.Get("radius", radius);
  v.Get("initialAngleOffset", initialAngleOffset);
  v.Get("moveInOutTime", moveInOutTime);
  v.Get("rotateByDegrees", rotateByDegrees);
  v.Get("rotateTime", rotateTime);
  v.Get("delay", delay);
}

// LoadingIndicatorController.

void LoadingIndicatorController::SetInput(bool on) {
  if (!rootCanvasGroup) return;
  rootCanvasGroup->interactable = on;
  rootCanvasGroup->blocksRaycasts = on;
}

void LoadingIndicatorController::Enable() {
  if (gameObject()->activeSelf()) return;
  // Set before the object is switched on, so it doesn't show at its old alpha before the fade.
  if (rootCanvasGroup) rootCanvasGroup->alpha = 0;
  gameObject()->SetActive(true);
  SetInput(true);
  if (rootCanvasGroup) engine::UITweens::Alpha(rootCanvasGroup.get(), 1, FADE_TIME).SetEase(engine::Ease::InOutSine);
  if (!loadingAnim) return;
  // The dots start only after their holder has grown to full size. Without a holder there is
  // nothing to grow and the start is immediate.
  engine::Ref<CircularLoadingAnimation> anim = loadingAnim;
  if (!anim->holder) {
    anim->StartAnimation();
    return;
  }
  auto* holder = anim->holder->transform();
  holder->SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(holder, 1.0f, FADE_TIME).SetEase(engine::Ease::InOutSine).OnComplete([anim] {
    if (anim) anim->StartAnimation();
  });
}

void LoadingIndicatorController::Disable(std::function<void()> onComplete) {
  if (IsDisabling()) return;
  SetInput(false);
  engine::Ref<LoadingIndicatorController> self(this);
  // Shared by the direct path and the end of the fade. The callback runs last, when the object is
  // off and the id is cleared.
  auto finish = [self, onComplete] {
    if (!self) return;
    self->gameObject()->SetActive(false);
    self->disableAnimationID = -1;
    if (onComplete) onComplete();
  };
  if (!rootCanvasGroup) {
    finish();
    return;
  }
  disableAnimationID =
      engine::UITweens::Alpha(rootCanvasGroup.get(), 0, FADE_TIME).SetEase(engine::Ease::InOutSine).OnComplete(finish).id();
}

void LoadingIndicatorController::InstantDisable() {
  engine::Tweens::Cancel(gameObject());
  SetInput(false);
  gameObject()->SetActive(false);
  // With the id cleared, `IsDisabling` is false and a later `Disable` is not ignored.
  disableAnimationID = -1;
}

bool LoadingIndicatorController::IsDisabling() const {
  // The id is -1 when no hiding fade is recorded; the second test rules out one that has already
  // ended.
  return disableAnimationID > 0 && engine::Tweens::IsTweening(disableAnimationID);
}

void LoadingIndicatorController::OnDisable() {
  // Covers the holder's growth and turn; the dots' own tweens are cancelled by the animation's
  // `OnDisable`.
  if (loadingAnim && loadingAnim->holder) engine::Tweens::Cancel(loadingAnim->holder->gameObject());
  if (rootCanvasGroup) engine::Tweens::Cancel(rootCanvasGroup.get());
}

void LoadingIndicatorController::Load(const engine::Values& v) {
  v.Get("rootCanvasGroup", rootCanvasGroup);
  v.Get("loadingAnim", loadingAnim);
}

}  // namespace Pipwick::SubscriptionUI
