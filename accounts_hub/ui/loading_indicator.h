#pragma once

#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

/// Spinning dots: a loop of three steps. (a) Every dot starts at the holder's origin and moves, after
/// `delay`, in `moveInOutTime` to its point on a circle of `radius` (the first at `initialAngleOffset`
/// degrees, the others 360 / dots further on each); (b) when the last arrives, the holder turns by
/// `rotateByDegrees` about the axis towards the viewer in `rotateTime`; (c) every dot moves back to the
/// origin, and when the last arrives the loop begins again. All with ease-in-out-sine. With no dots nothing
/// moves. Switched off, it stops and every dot goes back to the origin.
class CircularLoadingAnimation : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> holder;
  float radius = 50;
  float initialAngleOffset = 0;
  float moveInOutTime = 0.15f;
  float rotateByDegrees = 180;
  float rotateTime = 0.15f;
  float delay = 0;
  /// The dots, collected once from `holder` by the first `StartAnimation`.
  std::vector<engine::Ref<engine::RectTransform>> children;

  void StartAnimation();

  void OnDisable() override;
  void Load(const engine::Values& values) override;

 private:
  void CancelAll();
  void MoveOut();
  void Rotate();
  void MoveIn();
  bool collected_ = false;
};

/// The loading popup's indicator: fades in with its dots growing from nothing, and fades out before it
/// switches its object off.
class LoadingIndicatorController : public engine::Component {
 public:
  static constexpr float FADE_TIME = 0.35f;

  engine::Ref<engine::CanvasGroup> rootCanvasGroup;
  engine::Ref<CircularLoadingAnimation> loadingAnim;
  int disableAnimationID = -1;

  /// Only from a switched-off state: alpha 0, object on and taking input, alpha to 1 and the dots' holder
  /// from scale 0 to 1 in 0.35 s, then the dot animation.
  void Enable();
  /// Stops input, fades out in 0.35 s, switches its object off and runs `onComplete`. Ignored (and
  /// `onComplete` dropped) while a hiding fade runs.
  void Disable(std::function<void()> onComplete);
  /// Cancels every tween of its object, stops input and switches its object off at once.
  void InstantDisable();
  bool IsDisabling() const;

  void OnDisable() override;
  void Load(const engine::Values& values) override;

 private:
  void SetInput(bool on);
};

}  // namespace Pipwick::SubscriptionUI
