#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "shell/input/touch_receivers.h"

/// The icon a bubble shows, by index into `MindBubble.icons`.
enum class MindBubbleState { BabyEat = 0, AdultEat = 1, Poop = 2, Growup = 3, Love = 4, Heart = 5, Happy = 6, Sleepy = 7 };

/// What the bubble offers: decides whether it hides by itself and whether it pulses.
enum class MindBubbleType { Feed = 0, AdultFeed = 1, GrowUp = 2, Communicate = 3 };

enum class MindBubbleDisplayState { Hide = 0, Show = 1 };

/// The emoji icons, by index into `MindBubble.communicateIcons`.
enum class MindBubbleEmoji {
  Apple, Ball, Bug, Cactus, Cake, Celebrate, Drops, Happy, Heart, Love, OpenMouth, Sleep, Smile, WideSmile,
  Painting, Pig, Umbrealla, Apple_2, Basket, Bed2, Cannon, Coin, Egg, Picture, Rocket, Sleep2, Star,
  Trampoline, Trophy, Trophy2, Poop, Gift,
};

/// The thought bubble above a grown pet, an egg or a newborn: one icon at a time, grown in and shrunk out
/// by critically damped smoothing of its scale, pulsing while it offers the grow-up tap. Bubbles that feed
/// an adult or communicate hide themselves once their display time has passed; the others stay until
/// hidden. A shown bubble's touch collider (if any) is on, so a touch on it reaches the egg or newborn it
/// belongs to.
///
/// Content fields: "icons" and "communicateIcons" (sprite names by `MindBubbleState` and
/// `MindBubbleEmoji`), "iconPlaceholder" (the icon's sprite renderer), "goPostcard" (object), "displayTime",
/// "smoothTime", "maxScale", "pulsateScale", "pulsateFrequency", "bubleType", "myCollider" (2D box
/// collider), "animal" and "animalBaby" (the owner's object; the grown pet or the egg or newborn).
class MindBubble : public engine::Component, public ITouchReceiver {
 public:
  /// The largest side, in sprite pixels, that an emoji icon is scaled to.
  static constexpr float CONST_MAX_SIZE = 90;

  std::vector<std::string> icons;
  std::vector<std::string> communicateIcons;
  engine::Ref<engine::SpriteRenderer> iconPlaceholder;
  engine::Ref<engine::GameObject> goPostcard;
  float displayTime = 3;
  float smoothTime = 0.2f;
  float displayTimer = 0;
  float customTime = 0;
  float maxScale = 2;
  float pulsateScale = 0.25f;
  float pulsateFrequency = 4;
  MindBubbleType bubleType = MindBubbleType::Feed;
  MindBubbleDisplayState displayState = MindBubbleDisplayState::Hide;
  float scale = 0;
  float velocity = 0;
  /// The egg or newborn the bubble belongs to (a component that takes touches), if any.
  engine::Ref<engine::Component> animalBaby;
  /// The grown pet the bubble belongs to (an `IAnimalBehaviour`), if any.
  engine::Ref<engine::Component> animal;
  engine::Ref<engine::BoxCollider2D> myCollider;

  /// Shows the icon of `state` (a `MindBubbleState` value) for `customTime` seconds (0: `displayTime`;
  /// −1: until hidden). The food icon of an adult is drawn among the food picture and every vegetable in
  /// stock. Values outside the icon table show no icon but still set the type and show the bubble.
  void Show(int state, float customTime = 0, bool postcard = false);
  /// Shows the emoji `state` (a `MindBubbleEmoji` value), scaled to fit 90 pixels, as a communicating
  /// bubble.
  void ShowEmoji(int state, float customTime = 0);
  /// Sets the icon; its scale becomes (1, 1, 0) times min(90 / height, 90 / width) in sprite pixels (1 for a
  /// sprite the table does not know).
  void SetImage(const std::string& sprite);
  /// Sets the type that `state` stands for, without showing.
  void SetBubbleType(int state);
  void Hide();
  bool IsShowing() const { return displayState == MindBubbleDisplayState::Show; }
  bool CanGrowUp() const { return bubleType == MindBubbleType::GrowUp; }

  void OnTouch(const PipTouchPtr& touch) override;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool shown_before_start_ = false;
};
