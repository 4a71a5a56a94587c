#pragma once

#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/event.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/toy_base.h"

/// The treadmill: a dropped pet runs at once; a pet that walked in stands on the idle belt until tapped.
/// Every tap plays the switch sound a tenth higher and speeds the run up (faster, tongue out, a gallop on
/// the wild belt, smoke); the tap after the fastest throws the pet off to the left with a spin, and that
/// pet never touches that treadmill again. A running pet leaves at the end of the first belt loop once
/// `timeInToy` has passed since the last tap; a standing one after `timeInToy`.
///
/// Content fields (besides the base's): "clickLimit", "smoke" (template). The belt's animation set is
/// the `AnimationListTreadmill` on the same object.
class ToyTreadmill : public ToyBase {
 public:
  /// The smoke stands this high above the treadmill's foot, at depth 1.
  static constexpr float SMOKE_HEIGHT = 0.35f;
  static constexpr float SMOKE_Z = 1;
  /// Seconds the smoke lingers once stopped.
  static constexpr float SMOKE_LINGER = 1;
  /// The throw: velocity and spin changes.
  static constexpr engine::Vector3 THROW_VELOCITY{-6.75f, 4.95f, 0};
  static constexpr engine::Vector3 THROW_SPIN{0, 0, -1};

  engine::Ref<AnimationListTreadmill> animList;
  int clickLimit = 4;
  bool isMaxSpeed = false;
  bool canRemove = false;
  engine::Prefab smoke;
  engine::Ref<engine::GameObject> smokeObj;
  /// The running loop's source, and the pre-loop's.
  engine::Ref<engine::AudioSource> treadmillIdle;
  engine::Ref<engine::AudioSource> preLoop;

  void Awake() override;
  void Start() override;
  void BeginToyAnimation() override;
  void StopToyAnimation() override;
  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  void BeginRemove() override;
  void EndRemove() override;
  void EquipedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void Load(const engine::Values& values) override;

  /// The rider walks on the running belt; the belt lets the ride end at the end of a loop once
  /// `timeInToy` has passed.
  void BeginAnimalAnimation();
  /// One step faster; past the fastest, the throw.
  void IncreaseSpeed();
  /// Throws the rider off with a spin, free of the toy (which is empty on the next frame).
  void RemoveWithForce();

 private:
  SpineTrack* BeltTrack() const { return animList ? animList->TrackMovement : nullptr; }
  void SetRiderSpeed(float timeScale);
  void StopSmoke();
  void StopRunLoop();
  engine::Subscription loopCompleted_;
};
