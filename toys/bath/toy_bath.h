#pragma once

#include <vector>

#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "shell/audio/sounds.h"
#include "toys/bath/bath_sponge.h"
#include "toys/framework/toy_base.h"

/// The bath: a seat toy with a shower and a sponge. A pet jumps in by the base's rules and stays while the
/// player plays with it: a tap on the tub runs the shower (with its loop sound) until
/// `interactionTimeAfterTouch` seconds after the finger lifts, and taps on a seated pet alternate between
/// its happy animation and a jump out of the water to `jumpLocation` and back (`jumpUpDuration`, then
/// `jumpDownDuration`, each wait 0.03 s shorter), landing with a splash. The sponge (`BathSponge`) soaps
/// the pet: the bubbles grow under the sponge and shrink under the shower, on the physics step, at
/// `bubbleMultiplier` units of the bubble animation per second, between 0 and `MAX_BUBBLES`.
///
/// Every tap, every held frame and every step the sponge scrubs restarts the base's ride timer; the pet
/// leaves `timeInToy` after the last of them, never during a jump (a removal then waits another
/// `timeInToy`), with a heart bubble. A swipe takes it out only while it is not jumping (`canInteract`).
///
/// The sponge scrubs over the tub's touchable (kind `Toy`, this bath, its collider tagged "Toy"), which must
/// be another collider than the hover highlight's: the base switches that one off while a pet rides.
///
/// Content fields: those of `ToyBase`, "showerParticles", "jumpLocation", "splashParticles" (list),
/// "sponge", "bubbleMultiplier", "interactionTimeAfterTouch", "jumpUpDuration", "jumpDownDuration".
class ToyBath : public ToyBase {
 public:
  /// The bubble clock's top: the time of the bubble animation that shows full bubbles.
  static constexpr float MAX_BUBBLES = 2.5f;
  /// Each wait of the jump ends this much before its motion does.
  static constexpr float JUMP_WAIT_LEAD = 0.03f;
  /// Seconds from the jump in to its sound.
  static constexpr float EQUIP_SOUND_DELAY = 0.7f;

  engine::Ref<engine::ParticleSystem> showerParticles;
  engine::Ref<engine::GameObject> jumpLocation;
  std::vector<engine::Ref<engine::ParticleSystem>> splashParticles;
  engine::Ref<BathSponge> sponge;
  float bubbleMultiplier = 0.33f;
  float interactionTimeAfterTouch = 2;
  float jumpUpDuration = 0.4f;
  float jumpDownDuration = 0.5f;
  float interactionTimer = 0;
  bool runEndTimer = false;
  bool dragging = false;
  bool playingHappyAnim = false;
  PipTouchPtr touch;
  float bubbleTimer = 0;

  /// Taps may animate the pet and the pet may be taken out: false during a jump.
  bool canInteract() const override { return interactable_; }
  bool IsInteractable() const { return interactable_; }

  // ToyBase steps.
  void Start() override;
  void Update() override;
  /// The bubble clock.
  void FixedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  void BeginRemove() override;
  void EndRemove() override;

  /// The bubble skeleton back under the sponge at its small scale.
  void ResetBubblesToSponge();
  /// Starts the shower and its loop unless it runs.
  void PlayShowerParticles();
  void RunIteractionTimer(float timerValue);
  /// The end-of-interaction countdown, once a frame.
  void InteractionEndCheck();
  /// Shower and loop off; a seated pet calms down.
  void OnInteractionEnd();
  /// The pet stays: the ride timer and the countdown start again.
  void ResetInteractionTimer();
  void EndBathBubbles();
  /// The pet sitting in the water (not jumping in or out), or null.
  AnimalBehaviour* SeatedPet() const;

  void Load(const engine::Values& values) override;

 private:
  void PlayBathSound(Sounds sound);
  void PoseBubbles(float time);
  engine::Routine PlayBathEquipSound(float delay);
  engine::Routine ReturnFromJump();
  engine::Routine OnJumpEnd();
  bool interactable_ = true;
  bool bubblesWarned_ = false;
};
