#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/animation/spine_ani.h"
#include "shell/animation/spine_animations_controller.h"
#include "shell/input/pip_touch.h"

class IPetIdentity;

/// Which reaction a display pet plays: a random one (`None`), or the one to the left, centre or right.
enum class AnimationDirection { None = 0, Left = 1, Center = 2, Right = 3 };

/// The pet double a music toy shows while the real pet is hidden: the pet's skin on the double's own
/// skeleton, idling. Reactions play only while `isInteracting` is set, which activation clears and the
/// music toy sets while a finger plays it. A held touch that becomes a swipe asks the toy to let the pet go.
///
/// Content fields: "myCollider", "spineObj", "toy" (a component that is an `IToyBase`), "animsRef" (three
/// references: left, centre, right), "idleAnimsRef" (one reference), "repeatCount".
class FakeAnimal : public engine::Component {
 public:
  engine::Ref<engine::Collider2D> myCollider;
  engine::Ref<engine::SkeletonAnimation> spineObj;
  /// Built on the first activation.
  std::unique_ptr<SpineAnimationsController> animController;
  engine::Ref<engine::Component> toy;
  bool isInteracting = false;
  PipTouchPtr touch;
  engine::TrackEntryPtr trackEntry;
  std::vector<engine::AnimationReference> animsRef;
  std::vector<engine::AnimationReference> idleAnimsRef;
  std::vector<SpineAni> anims;
  std::vector<SpineAni> idleAnims;
  int repeatCount = 3;
  int repeatCounter = 0;

  /// Shows the double in place of `animal`: its kind's skin in the setup pose, applied at once, idling.
  void ActivateWithData(const IPetIdentity* animal);
  /// Idle (looping) while not interacting; otherwise, unless a reaction runs, a random reaction looping
  /// for 1 or 2 passes (`None`) or the reaction to that side once.
  void PlayAnimation(AnimationDirection dir);
  void PlayIdleAnimations();
  /// Keeps the touch the toy hands over.
  void OnTouch(const PipTouchPtr& touch);

  void Load(const engine::Values& values) override;
  void Update() override;

 private:
  void Watch(const engine::TrackEntryPtr& entry);
  bool bound_ = false;
  engine::Subscription completed_;
};
