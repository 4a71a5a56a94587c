#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"
#include "shell/input/pip_touch.h"
#include "shell/input/trash_data.h"

class Button;
class NavBtn;

enum class TouchableTypes {
  Animal = 0,
  Item = 1,
  Button = 2,
  AnimalBaby = 3,
  Trash = 4,
  Toy = 5,
  Navigation = 6,
  Bed = 7,
  DecorateObject = 8,
  GiftBox = 9,
  Ball = 10,
  SeesawSeat = 11,
  Seesaw = 12,
  None = 13,
  BallPit = 14,
  BallPitSeat = 15,
  Box = 16,
  Owl = 17,
  CoinsBar = 18,
  Timer = 19,
  MindBubble = 20,
  MatchingMachine = 21,
  BasketballCannon = 22,
  HatDecorationItem = 23,
  HatDecorationButton = 24,
  ToiletButton = 25,
  BathSponge = 26,
  ChristmasTree = 27,
  AdventCalendar = 28,
  BubbleShooterCannon = 29,
  SubscriptionPet = 30,
};

/// The member name of a kind ("Animal" ...), or "" for a value out of range.
const char* TouchableTypeName(TouchableTypes type);

/// Reads a receiver reference ({"ref": id}) of content: the component of that object that takes touches
/// (or clicks), else its first component.
void LoadReceiver(const engine::Values& values, const char* key, engine::Ref<engine::Component>& out);

/// Puts an object within reach of touches: `type` chooses which handler a new touch record goes to; of
/// the handler references only the one the type names is used. In content the kind is "touchableType"
/// ("type" names the component there). A reference whose component lacks the handler's interface is
/// looked up on its object; a touch for a missing handler is dropped with one warning.
class Touchable : public engine::Component {
 public:
  TouchableTypes type = TouchableTypes::Animal;

  engine::Ref<engine::Component> animalBehaviour;
  engine::Ref<engine::Component> animalBabyBehaviour;
  engine::Ref<engine::Component> itemBehaviour;
  engine::Ref<Button> button;
  engine::Ref<engine::Component> toy;
  engine::Ref<engine::Component> box;
  engine::Ref<engine::Component> seesaw;
  engine::Ref<engine::Component> owl;
  engine::Ref<engine::Component> ballPit;
  engine::Ref<engine::Component> ballPitSeat;
  engine::Ref<engine::Component> giftBox;
  engine::Ref<NavBtn> navigation;
  engine::Ref<engine::Component> bed;
  engine::Ref<engine::Component> seesawSeat;
  engine::Ref<engine::Component> machine;
  engine::Ref<engine::Component> decorateObject;
  engine::Ref<engine::Component> ball;
  std::shared_ptr<TrashData> trashData;
  engine::Ref<engine::Component> timer;
  engine::Ref<engine::Component> mindBubble;
  engine::Ref<engine::Component> basketballCannon;
  engine::Ref<engine::Component> bubbleShooterCannon;
  engine::Ref<engine::Component> SubscriptionPet;
  engine::Ref<engine::Component> hatDecorationItem;
  engine::Ref<engine::Component> hatDecorationButton;
  engine::Ref<engine::Component> toiletButton;
  engine::Ref<engine::Component> bathSponge;
  engine::Ref<engine::Collider2D> myCollider;

  /// Hands a new record to the handler that `type` names.
  void Touch(const PipTouchPtr& record);

  void Start() override;
  void Update() override;
  void Load(const engine::Values& values) override;

 private:
  void PickUpTrash();
  void TapTimer();
  /// Calls `fn` with the handler of interface I behind `ref`; one log line when there is none.
  template <class I, class F>
  void With(const engine::Ref<engine::Component>& ref, const char* field, F&& fn);
};
