#pragma once

#include <string>
#include <vector>

#include "toys/framework/animation_lists.h"
#include "toys/framework/toy_animation_event.h"
#include "toys/framework/toy_base.h"
#include "toys/framework/toy_skate.h"

/// The skateboard (`ToySkate`): the ride is the board's keyframe animation ("skate_begin" rides off,
/// "skate_end" comes back), whose events reach the `ToyAnimationEventSkate` on the toy's `spineObject`.
/// A pet that walked on rides one idle cycle, a dropped or tapped one five; every tap picks a trick
/// (the animator's integer "trickNum", 1 to the number of tricks − 1) and restarts the count. When the
/// count is reached the board plays its end, whose last event ends the ride. The rider's pivot is raised
/// 0.6 along the board while it rides, so that it tips with the board about its feet.
///
/// Content fields (besides the base's): "maxCyclesForced", "maxCyclesAuto", "skateboard" (object),
/// "tricks" (the trick clips' names). The base's "animator" is the board's keyframe animator; the
/// board's animation set is the `AnimationListSkate` on the same object.
class ToySkateBoard : public ToyBase, public ToySkate {
 public:
  engine::Ref<ToyAnimationEventSkate> animationEvent;
  int maxCyclesForced = 5;
  int maxCyclesAuto = 1;
  engine::Ref<AnimationListSkate> animList;
  engine::Ref<engine::GameObject> skateboard;
  std::vector<std::string> tricks;
  int currentTrick_ = 0;

  // ToySkate.
  AnimationListSkate* skateAnimations() const override { return animList.get(); }
  AnimalBehaviour* skateRider() const override { return Rider(); }
  int currentTrick() const override { return currentTrick_; }
  void SetCurrentTrick(int trick) override { currentTrick_ = trick; }
  engine::Animator* trickAnimator() const override { return animator.get(); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void BeginToyAnimation() override;
  void StopToyAnimation() override;
  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  void BeginRemove() override;
  void EquipedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void Update() override;
  void Load(const engine::Values& values) override;

  void RaiseAnimalPivot();
  void LowerAnimalPivot();
  void BeginAnimalAnimation() {}
  /// When the receiver counted `maxCycles` idle cycles: the count restarts and the board plays its end.
  bool IsAnimCycleCompleted(int maxCycles);

 private:
  engine::Vector3 BoardUp() const;
  void PlayOnBoard(const char* clip);
  bool pivotRaised_ = false;
};
