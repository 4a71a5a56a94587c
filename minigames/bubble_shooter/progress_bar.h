#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
}

namespace BubbleShooter {

/// The bar toward the level goal: its fill moves to collected ÷ required in 1 s (ease in-out sine). Its fill
/// area is also where collected bubbles fly.
///
/// Content fields: "progressBarFillRect" (ref to the fill area), "progressBarImage" (ref to the filled image).
class ProgressBar : public engine::Component {
 public:
  static constexpr float FILL_SECONDS = 1.0f;

  engine::Ref<engine::GameObject> progressBarFillRect;
  engine::Ref<engine::Image> progressBarImage;
  int reqBubbles = 0;

  void Init(int required);
  void ActivateStar(int count);
  /// The fill area (this object when none is set).
  engine::Transform* GetProgressBarRect() const;
  /// The fill the bar is moving to.
  float TargetFill() const { return target_; }

  void Load(const engine::Values& values) override;

 private:
  engine::Tween fill_;
  float target_ = 0;
};

}  // namespace BubbleShooter
