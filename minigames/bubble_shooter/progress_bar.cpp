/*
 * Shows progress toward the goal as an animated fill. Init sets the goal and empties the bar, and
 * each ActivateStar call then moves the fill to the new share.
 */
#include "minigames/bubble_shooter/progress_bar.h"

#include "engine/content.h"
#include "engine/ui/graphic.h"

namespace BubbleShooter {

void ProgressBar::Load(const engine::Values& v) {
  v.Get("progressBarFillRect", progressBarFillRect);
  v.Get("progressBarImage", progressBarImage);
}

void ProgressBar::Init(int required) {
  reqBubbles = required;
  target_ = 0;
  if (progressBarImage) progressBarImage->SetFillAmount(0);
}

void ProgressBar::ActivateStar(int count) {
  // 25 of 100 gives 0.25; a goal of zero or less counts as full and avoids a division by zero.
  target_ = reqBubbles > 0 ? static_cast<float>(count) / static_cast<float>(reqBubbles) : 1.0f;
  if (!progressBarImage) return;
  // The old tween is stopped so that two never drive the same fill; the new one starts from the
  // fill now shown.
  if (fill_.IsActive()) fill_.Kill();
  engine::Image* image = progressBarImage.get();
  fill_ = engine::Tweens::Value(image, image->fillAmount, target_, FILL_SECONDS, [image](float f) { image->SetFillAmount(f); })
              .SetEase(engine::Ease::InOutSine);
}

engine::Transform* ProgressBar::GetProgressBarRect() const {
  return progressBarFillRect ? progressBarFillRect->transform() : transform();
}

}  // namespace BubbleShooter
