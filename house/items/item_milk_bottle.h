#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "house/items/item_behaviour.h"

class AnimalBabyBehaviour;

/// The milk bottle of the house's interface. Dragged onto a hungry newborn it starts the newborn's meal,
/// when the finger lifts over it or after the bottle has been held on it for half a second; either way the
/// bottle then flies home. It is shown while the house has a newborn; the first time ever, 4 s late and with
/// an attention animation, a star burst and a sound ("Tutorial_show_milk_bottle" remembers that).
///
/// Content fields: "img", "image" (the bottle's picture), "TagFilter" (tag of the newborns' touch
/// colliders), "animator", "attentionAnim" (clip name), "delay".
class ItemMilkBottle : public ItemBehaviour {
 public:
  /// Seconds the bottle must be held on a newborn to feed it.
  static constexpr float HOLD_TO_FEED = 0.5f;
  static constexpr const char* TUTORIAL_KEY = "Tutorial_show_milk_bottle";

  std::string TagFilter;
  /// The egg or newborn under the bottle, or none.
  engine::Ref<AnimalBabyBehaviour> animalBaby;
  std::string attentionAnim;
  engine::Ref<engine::Animator> animator;
  float delay = 4;
  engine::Ref<engine::Image> image;
  /// Bottle position minus finger position, in screen pixels.
  engine::Vector2 touchOffset;
  float holdTimer = 0;

  /// The show rule of the house's interface: hidden while the house has no newborn, else shown (at once,
  /// or the first time ever after `delay`). Nothing without a bottle.
  static void ActivateMilkBottleUI();

  void Show();
  void Hide();
  void ShowWithDelay();
  void ShowTutorial();
  void PlayAttentionAnim();
  void PlayAttentionEffect();

  void OnTouch(const PipTouchPtr& touch) override;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  /// The egg or newborn whose touch collider (tagged `TagFilter`) or bubble lies under the bottle, or null.
  AnimalBabyBehaviour* BabyUnderBottle() const;
  void Release();
};
