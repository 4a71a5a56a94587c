#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui_action.h"

class AnimalController;
struct SpineAni;

namespace BubbleShooter {

class Bubble;

enum class SupplyStates { Idle = 0, SpawningNewBubble = 1, SwitchingBubbles = 2 };

/// The bubbles beside the cannon: the next bubble, made in the left hand and thrown into the empty cannon,
/// and the spare kept in the right hand for the switch button. Its single instance is `Instance`.
///
/// Every frame in `GAMEPLAY`: a waiting next bubble reloads an idle cannon (0.5 s flight to the muzzle);
/// otherwise an idle supply makes a new next bubble (a random available kind, grown in 0.1 s).
/// Switching (`SwitchWithSafeBubble`, only with the cannon `Loaded` and the supply idle): without a spare the
/// loaded bubble becomes the spare and the cannon is left empty for the next reload; with one, the spare
/// flies into the cannon and the loaded bubble becomes the spare.
///
/// The pets beside the cannon play their ball animations: the left one `MinigameBallAppearLeft` as a new
/// bubble appears (the supply is idle again when it completes) and `MinigameBallThrowLeft` to reload (the
/// bubble leaves its hand at the animation's event); the right one `MinigameBallAppearRight` before it takes
/// a spare (`MinigameBallHoldRight` after) and `MinigameBallThrowRight` to throw the spare into the cannon.
/// Without a pet (or its skeleton) each step goes on at once.
///
/// Content fields: "newBubbleAnimal", "safeKeepBubbleAnimal" (refs to the pets' `AnimalController`),
/// "newBubbleHand", "safeKeepBubbleHand" (transforms), "cannonLoadedSound", "pawlingBubbleThrowSound".
class BubbleSupply : public engine::Component, public engine::IUIActionTarget {
 public:
  static BubbleSupply* Instance();

  static constexpr float GROW_SECONDS = 0.1f;
  static constexpr float FLIGHT_SECONDS = 0.5f;
  static constexpr float DROP_SECONDS = 0.1f;

  SupplyStates state = SupplyStates::Idle;
  engine::Ref<AnimalController> newBubbleAnimal;
  engine::Ref<AnimalController> safeKeepBubbleAnimal;
  engine::Transform* newBubbleHand = nullptr;
  engine::Transform* safeKeepBubbleHand = nullptr;
  engine::AudioClip cannonLoadedSound;
  engine::AudioClip pawlingBubbleThrowSound;

  Bubble* NextBubble() const { return nextBubble_.get(); }
  Bubble* SafeKeepBubble() const { return safeKeepBubble_.get(); }
  SupplyStates GetState() const { return state; }
  /// The switch button. False when refused.
  bool SwitchWithSafeBubble();
  bool InvokeAction(const std::string& method) override;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// A pet's animation under way and the handlers listening to it.
  struct PetPlay {
    engine::Subscription event, complete;
  };
  /// Plays `ani` once on `pet`: `atEvent` runs at its first event, `atEnd` when it completes (both at once
  /// without a pet).
  void PlayPet(AnimalController* pet, const SpineAni& ani, PetPlay& play, std::function<void()> atEvent,
               std::function<void()> atEnd);
  void SpawnNext();
  void Reload();
  void FlyToCannon(Bubble* bubble, std::function<void()> arrived);
  void KeepAsSpare(Bubble* bubble, std::function<void()> kept);
  engine::Ref<Bubble> nextBubble_;
  engine::Ref<Bubble> safeKeepBubble_;
  PetPlay left_, right_;
};

}  // namespace BubbleShooter
