#pragma once

#include "engine/math.h"
#include "engine/particle_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"

class ToyBath;
class Touchable;

/// Where the soap bubbles on a bathing pet are going: nowhere, growing, shrinking.
enum class AnimalBubbleState { Paused = 0, Increasing = 1, Decreasing = 2 };

/// The bath's sponge. The player grabs it (its touchable of kind `BathSponge`) and drags it; over the tub
/// (a 2D trigger contact with its bath's touchable, tagged "Toy") it soaps the seated pet: the bubble
/// skeleton moves from the sponge onto the pet, the foam plays, the bubbles grow and the pet stays in the
/// bath. Off the tub the foam and the washing sound stop and the bubbles hold. Let go, the sponge flies
/// back to its resting place (15 units a second) and cannot be grabbed until it is there; when the pet
/// leaves it is put back at once, which also ends any scrubbing.
///
/// Only the touchable of its own bath counts: the sponge over another toy does nothing.
///
/// Content fields: "origin", "spongeParticles", "bath", "animRef" (the bubble animation), "skeleton" (the
/// bubble skeleton).
class BathSponge : public engine::Component, public ITouchReceiver, public engine::ITriggerHandler2D {
 public:
  /// Speed of the flight back, units per second.
  static constexpr float RETURN_SPEED = 15;
  /// Speed of the grow-in, scale units per second.
  static constexpr float SCALE_IN_SPEED = 4;
  /// The bubbles' local scale under the sponge and under the pet: (BUBBLE_SCALE, BUBBLE_SCALE, 1).
  static constexpr float BUBBLE_SCALE = 0.2f;
  /// The bubbles stand this much nearer the camera than the pet.
  static constexpr float BUBBLE_DEPTH = 0.08f;

  engine::Ref<engine::GameObject> origin;
  engine::Ref<engine::ParticleSystem> spongeParticles;
  engine::Ref<ToyBath> bath;
  engine::AnimationReference animRef;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  AnimalBubbleState bubbleState = AnimalBubbleState::Paused;
  engine::Vector3 touchOffset;
  bool hasTouch = false;
  bool canInteract = true;
  PipTouchPtr touch;
  /// The touchable of the bath being scrubbed, or none.
  engine::Ref<Touchable> bathTouchable;
  const engine::Animation* bubblesAnim = nullptr;

  void OnTouch(const PipTouchPtr& touch) override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  /// Instant: placed at its resting place, free to grab, scrubbing nothing (the foam and the washing sound
  /// stop). Otherwise it flies back and may be grabbed on arrival.
  void ReturnToOrigin(bool instant);
  /// Grows from nothing to its scale.
  void ScaleIn();
  void EnableInteraction() { canInteract = true; }
  bool HasTouch() const { return hasTouch; }
  const engine::Animation* GetBubbleAnimation() const { return bubblesAnim; }

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnEnable() override;

 private:
  /// The touchable of `other` when it belongs to this sponge's bath and is tagged "Toy"; else null.
  Touchable* OwnBathTouchable(engine::Collider2D* other) const;
  /// Stops the foam and the washing loop.
  void StopScrubbing();
  engine::Vector3 scale_{1, 1, 1};
  bool washing_ = false;
};
