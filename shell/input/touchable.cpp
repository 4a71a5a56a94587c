/*
 * Routes a touch on an object to the code that handles it, chosen by `type`. Load fills the kind
 * and the handler references from content; Start and Update switch the collider for kinds that are
 * touchable only at certain times. Touch then hands the record on, for many kinds through With,
 * which resolves the stored reference to an interface by way of As and logs a warning when that
 * fails. Trash, the coins bar and the timer talk to the house service instead, and it may be
 * absent.
 */
#include "shell/input/touchable.h"

#include <string>

#include "engine/content.h"
#include "engine/log.h"
#include "shell/audio/sound_controller.h"
#include "shell/house_services.h"
#include "shell/input/button.h"
#include "shell/input/nav_btn.h"
#include "shell/input/touch_receivers.h"

using engine::Component;
using engine::Ref;

namespace {

// Indexed by the numeric value of TouchableTypes, so the order must match the enum: entry 13 is
// "None" because TouchableTypes::None is 13. Load accepts these same strings in content, so
// respelling one changes which content is understood.
const char* const NAMES[] = {"Animal",           "Item",         "Button",          "AnimalBaby",        "Trash",
                             "Toy",              "Navigation",   "Bed",             "DecorateObject",    "GiftBox",
                             "Ball",             "SeesawSeat",   "Seesaw",          "None",              "BallPit",
                             "BallPitSeat",      "Box",          "Owl",             "CoinsBar",          "Timer",
                             "MindBubble",       "MatchingMachine", "BasketballCannon", "HatDecorationItem",
                             "HatDecorationButton", "ToiletButton", "BathSponge",   "ChristmasTree",     "AdventCalendar",
                             "BubbleShooterCannon", "SubscriptionPet"};
// Follows the array, so a kind added to the enum without a name here prints as "" and cannot be
// chosen in content.
constexpr int COUNT = static_cast<int>(sizeof(NAMES) / sizeof(NAMES[0]));

/// The component behind `ref` as an I: itself, or the first I on its object.
template <class I>
I* As(const Ref<Component>& ref) {
  Component* c = ref.get();
  if (!c) return nullptr;
  // A cross-cast: the interface need not derive from Component. The referenced component wins over
  // its siblings, which matters when several on one object implement I.
  if (auto* i = dynamic_cast<I*>(c)) return i;
  return c->gameObject() ? c->gameObject()->GetComponent<I>() : nullptr;
}

}  // namespace

const char* TouchableTypeName(TouchableTypes type) {
  int i = static_cast<int>(type);
  // The check guards values cast from integers: with 31 names, 30 gives "SubscriptionPet", while
  // 31 and -1 give "".
  return i >= 0 && i < COUNT ? NAMES[i] : "";
}

void LoadReceiver(const engine::Values& v, const char* key, Ref<Component>& out) {
  engine::GameObject* go = nullptr;
  // An absent key or an unresolved object leaves `out` as it was, so a reference set earlier
  // survives.
  if (!v.Has(key) || !v.Get(key, go) || !go) return;
  for (auto& c : go->components()) {
    Component* raw = c.get();
    // The first component in list order with any of these interfaces wins, so component order in
    // content decides between several receivers.
    if (dynamic_cast<ITouchReceiver*>(raw) || dynamic_cast<ITouchHolder*>(raw) || dynamic_cast<IClickReceiver*>(raw) ||
        dynamic_cast<IGiftBoxTouch*>(raw) || dynamic_cast<ITimerTouch*>(raw) || dynamic_cast<IEggTouch*>(raw)) {
      out = raw;
      return;
    }
  }
  // With no receiver found, the first component still serves as a handle to the object, from which
  // As can search again at touch time. An object without components sets the reference to null.
  out = go->components().empty() ? nullptr : go->components().front().get();
}

template <class I, class F>
void Touchable::With(const Ref<Component>& ref, const char* field, F&& fn) {
  if (I* handler = As<I>(ref)) {
    fn(*handler);
    return;
  }
  // `field` serves the log text alone; the lookup has already failed on `ref`.
  engine::Log::Warning(std::string("Touchable::Touch: ") + name() + " (" + TouchableTypeName(type) + ") has no " + field);
}

void Touchable::Touch(const PipTouchPtr& record) {
  auto pass = [&](const Ref<Component>& ref, const char* field) {
    With<ITouchReceiver>(ref, field, [&](ITouchReceiver& r) { r.OnTouch(record); });
  };
  // There is no default case: a value outside the enum matches nothing and the touch is dropped
  // without a log line.
  switch (type) {
    case TouchableTypes::Animal: return pass(animalBehaviour, "animalBehaviour");
    case TouchableTypes::Item: return pass(itemBehaviour, "itemBehaviour");
    case TouchableTypes::Button:
      if (button) {
        button->OnTouch(record);
      } else {
        engine::Log::Warning("Touchable::Touch: " + name() + " (Button) has no button");
      }
      return;
    case TouchableTypes::AnimalBaby: return pass(animalBabyBehaviour, "animalBabyBehaviour");
    case TouchableTypes::Trash: return PickUpTrash();
    case TouchableTypes::Toy: return pass(toy, "toy");
    case TouchableTypes::Navigation:
      if (navigation) navigation->OnTouch(record);
      return;
    // A bed does nothing with a touch here; its collider is what matters, and Update turns that on
    // during a drag.
    case TouchableTypes::Bed: return;
    case TouchableTypes::DecorateObject: return pass(decorateObject, "decorateObject");
    case TouchableTypes::GiftBox:
      return With<IGiftBoxTouch>(giftBox, "giftBox", [](IGiftBoxTouch& g) { g.Touched(); });
    case TouchableTypes::Ball: return pass(ball, "ball");
    case TouchableTypes::SeesawSeat: return pass(seesawSeat, "seesawSeat");
    case TouchableTypes::Seesaw: return pass(seesaw, "seesaw");
    case TouchableTypes::None: return;
    case TouchableTypes::BallPit: return pass(ballPit, "ballPit");
    case TouchableTypes::BallPitSeat: return pass(ballPitSeat, "ballPitSeat");
    case TouchableTypes::Box: return pass(box, "box");
    case TouchableTypes::Owl: return pass(owl, "owl");
    case TouchableTypes::CoinsBar:
      if (auto* house = HouseServices::Get(HouseServices::house, "Touchable::Touch")) house->OpenWatchAdGetCoinsPopUp();
      return;
    case TouchableTypes::Timer: return TapTimer();
    case TouchableTypes::MindBubble: return pass(mindBubble, "mindBubble");
    case TouchableTypes::MatchingMachine: return pass(machine, "machine");
    case TouchableTypes::BasketballCannon: return pass(basketballCannon, "basketballCannon");
    case TouchableTypes::HatDecorationItem: return pass(hatDecorationItem, "hatDecorationItem");
    case TouchableTypes::HatDecorationButton: return pass(hatDecorationButton, "hatDecorationButton");
    case TouchableTypes::ToiletButton:
      return With<IClickReceiver>(toiletButton, "toiletButton", [](IClickReceiver& c) { c.OnClick(); });
    case TouchableTypes::BathSponge: return pass(bathSponge, "bathSponge");
    case TouchableTypes::ChristmasTree:
    case TouchableTypes::AdventCalendar:
      // These two kinds have no reference field, so the handler is looked up on this very object.
      if (auto* christmas = GetComponent<IClickReceiver>()) {
        christmas->OnClick();
      } else {
        engine::Log::Warning("Touchable::Touch: " + name() + " has no Christmas controller");
      }
      return;
    case TouchableTypes::BubbleShooterCannon:
      return With<ITouchHolder>(bubbleShooterCannon, "bubbleShooterCannon", [&](ITouchHolder& h) { h.SetTouch(record); });
    case TouchableTypes::SubscriptionPet: return pass(SubscriptionPet, "SubscriptionPet");
  }
}

// Pays the coins, plays a sound, drops the record and destroys the object, in that order. Without
// a record or a house it returns before changing anything, so the trash stays where it is.
void Touchable::PickUpTrash() {
  if (!trashData) {
    engine::Log::Warning("Touchable::Touch: trash " + name() + " has no trash record");
    return;
  }
  auto* house = HouseServices::Get(HouseServices::house, "Touchable::Touch");
  if (!house) return;
  engine::Vector3 at = transform()->position();
  house->AddCoins(trashData->coinAmount, at);
  // Wet trash is the fallback: types 1 and 6 switch to paper and 3 to the coin sound, so a type of
  // 2, for example, keeps this value.
  Sounds sound = Sounds::PickUpWetTrash;
  if (trashData->type == 1 || trashData->type == 6) {
    sound = Sounds::PickUpPaperTrash;
  } else if (trashData->type == 3) {
    house->SetCoinAsTaken(gameObject());
    sound = Sounds::CoinPickUp;
  }
  // A missing sound controller costs the sound alone; the pick-up below still completes.
  if (auto* sounds = SoundController::instance()) {
    sounds->PlaySound(sound, 1, false, 0, 0);
  } else {
    engine::Log::Warning("Touchable::Touch: no SoundController to play " + SoundsName(sound));
  }
  house->RemoveTrashAndSave(trashData);
  house->SpawnPoof(at);
  engine::Destroy(gameObject());
}

// Handles two independent uses of a timer in one tap: the matching machine's countdown, then the
// nearest egg on the way up the hierarchy.
void Touchable::TapTimer() {
  auto* house = HouseServices::Get(HouseServices::house, "Touchable::Touch");
  auto* countdown = As<ITimerTouch>(timer);
  // There is no return after this, so the egg search below runs even when the skip offer has been
  // opened.
  if (countdown && countdown->IsMatchingTimer() && house && house->IsMatchingMachineWorking()) house->OpenAdToSkipMatching();

  const engine::Transform* start = timer && timer->transform() ? timer->transform() : transform();
  IEggTouch* egg = nullptr;
  engine::Component* eggComponent = nullptr;
  // The walk tests the starting object first, then each parent, and ends at the nearest egg. The
  // cast back to Component is needed because the house's pop-up call takes the component, not the
  // interface.
  for (const engine::Transform* t = start; t && !egg; t = t->parent())
    if ((egg = t->gameObject()->GetComponent<IEggTouch>())) eggComponent = dynamic_cast<engine::Component*>(egg);
  if (!egg) return;
  // Exactly 0 remaining still counts as running and leads to the speed-up offer; a negative value
  // falls through to the collider call below. While the timer runs without a house, nothing
  // happens and the collider is left alone.
  if (egg->IsEgg() && egg->IsTimerStarted() && egg->TimerRemaining() >= 0) {
    if (house) house->OpenWatchAdToSpeedUpPopUp(eggComponent);
    return;
  }
  egg->DisableTimerTouchCollider();
}

void Touchable::Start() {
  switch (type) {
    case TouchableTypes::None:
      engine::Destroy(gameObject());
      break;
    case TouchableTypes::DecorateObject:
      if (myCollider) myCollider->SetEnabled(true);
      break;
    case TouchableTypes::BallPitSeat: {
      auto* seat = As<IToySeat>(ballPitSeat);
      // A seat that is empty, or cannot be resolved, starts untouchable. With a toy in it the
      // collider keeps the state it was given, as this branch does not turn it on.
      if (myCollider && !(seat && seat->HasToy())) myCollider->SetEnabled(false);
      break;
    }
    case TouchableTypes::SeesawSeat: {
      auto* seat = As<IToySeat>(seesawSeat);
      if (myCollider && !(seat && seat->HasToy())) myCollider->SetEnabled(false);
      break;
    }
    default:
      break;
  }
}

void Touchable::Update() {
  if (type != TouchableTypes::Bed || !myCollider) return;
  auto* house = HouseServices::Get(HouseServices::house, "Touchable::Update");
  // No house counts as no drag, so the bed's collider is then switched off.
  bool dragging = house && house->IsDraggingObject();
  // Comparing first means SetEnabled is called on a change and not on every frame.
  if (myCollider->enabled() != dragging) myCollider->SetEnabled(dragging);
}

void Touchable::Load(const engine::Values& v) {
  std::vector<std::pair<const char*, TouchableTypes>> names;
  // Pairs each name with the enum value equal to its index, which is why NAMES must keep the
  // enum's order.
  for (int i = 0; i < COUNT; ++i) names.emplace_back(NAMES[i], static_cast<TouchableTypes>(i));
  v.GetEnum("touchableType", type, names);
  // Handlers known only by interface go through LoadReceiver; `button`, `navigation` and
  // `myCollider` have concrete types and are read directly. `trashData` is not read here, so it
  // has to be assigned before a trash object can be picked up.
  LoadReceiver(v, "animalBehaviour", animalBehaviour);
  LoadReceiver(v, "animalBabyBehaviour", animalBabyBehaviour);
  LoadReceiver(v, "itemBehaviour", itemBehaviour);
  v.Get("button", button);
  LoadReceiver(v, "toy", toy);
  LoadReceiver(v, "box", box);
  LoadReceiver(v, "seesaw", seesaw);
  LoadReceiver(v, "owl", owl);
  LoadReceiver(v, "ballPit", ballPit);
  LoadReceiver(v, "ballPitSeat", ballPitSeat);
  LoadReceiver(v, "giftBox", giftBox);
  v.Get("navigation", navigation);
  LoadReceiver(v, "bed", bed);
  LoadReceiver(v, "seesawSeat", seesawSeat);
  LoadReceiver(v, "machine", machine);
  LoadReceiver(v, "decorateObject", decorateObject);
  LoadReceiver(v, "ball", ball);
  LoadReceiver(v, "timer", timer);
  LoadReceiver(v, "mindBubble", mindBubble);
  LoadReceiver(v, "basketballCannon", basketballCannon);
  LoadReceiver(v, "bubbleShooterCannon", bubbleShooterCannon);
  LoadReceiver(v, "SubscriptionPet", SubscriptionPet);
  LoadReceiver(v, "hatDecorationItem", hatDecorationItem);
  LoadReceiver(v, "hatDecorationButton", hatDecorationButton);
  LoadReceiver(v, "toiletButton", toiletButton);
  LoadReceiver(v, "bathSponge", bathSponge);
  v.Get("myCollider", myCollider);
}
