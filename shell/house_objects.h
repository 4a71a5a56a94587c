#pragma once

#include <string>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/physics3d/physics.h"
#include "engine/ref.h"
#include "shell/input/pip_touch.h"

// What the shell's cooldowns, depth components and contact relays call on the house and its objects.
// The toys, beds, pets, the basketball cannon and the house controller implement these interfaces in their
// own libraries; the shell finds them as components of the objects it is handed, and the house's room
// through `HouseServices`.

/// The kinds of toys. A pet's cooldown treats toys of one kind as the same toy.
enum class ToyType {
  Plane = 0,
  Treadmill = 1,
  Skate = 2,
  Trampoline = 3,
  Slide = 4,
  Cannon = 5,
  RockingHorse = 6,
  Ball = 7,
  Owl = 8,
  Box = 9,
  Seesaw = 10,
  BallPit = 11,
  Xylophone = 12,
  Drums = 13,
  ClothesRack = 14,
  Bath = 15,
  Toilet = 16,
  Car = 17,
  MagicPlant = 18,
  GymLadder = 19,
  Pool = 20,
  PoolPillow = 21,
  PoolTrampoline = 22,
  Garden = 23,
  SlingShot = 24,
};

/// A pet's progress into or out of a bed, driven by the bed.
enum class AnimalBedState { Empty = 0, Equipping = 1, Equipped = 2, Removing = 3, Removed = 4 };

/// The phase of a jump that a bed or a toy moves a pet through; `Neutral` when no jump runs.
enum class AnimalJumpState { Start = 0, InAir = 1, End = 2, Neutral = 3 };

/// A seat toy that a pet rides, one pet at a time.
class IToyBase {
 public:
  virtual ~IToyBase() = default;
  virtual ToyType toy_type() const = 0;
  /// The seat toy's entry: it takes `animal` (the grown pet's component). `selfEquipped` is false when the
  /// player dropped the pet on the toy, true when the pet came by itself.
  virtual void EquipToy(engine::Component* animal, bool selfEquipped) = 0;
  /// The toy's own 3D contact-entry handling: an empty toy takes a pet that bumps into it.
  virtual void OnContactEnter(const engine::Collision& collision) = 0;
  /// Where the riding pet leaves the toy.
  virtual void SetBeginPos(engine::Vector3 position) = 0;
  /// Starts the riding pet's exit from the toy, from its begin position.
  virtual void BeginRemove() = 0;
  /// A touch on the riding pet, handed on by the pet.
  virtual void OnTouch(const PipTouchPtr& /*touch*/) {}
  /// Whether a swipe on the riding pet may end the ride.
  virtual bool canBeRemovedFromToyByClick() const { return false; }
  /// Whether the pet leaves the toy in a jump; the pet clears it before ending a ride on a swipe.
  virtual bool jump() const { return false; }
  virtual void SetJump(bool /*jump*/) {}
  /// Whether the toy takes interactions now (the bath lets a swipe end the ride only then).
  virtual bool canInteract() const { return true; }
};

/// A bed with sleeping seats.
class IBedBehaviour {
 public:
  virtual ~IBedBehaviour() = default;
  /// The bed's own 3D contact-entry handling: a sleepy pet that bumps into it lies down.
  virtual void OnContactEnter(const engine::Collision& collision) = 0;
};

/// Marks the ball pit toy.
class IToyBallPit {
 public:
  virtual ~IToyBallPit() = default;
};

/// Marks the toy box.
class IToyBox {
 public:
  virtual ~IToyBox() = default;
};

/// The room's toilet, as its flush effect sees it.
class IToyToilet {
 public:
  virtual ~IToyToilet() = default;
  /// Lets the toilet flush again.
  virtual void EnableFlushing() = 0;
};

/// A grown pet's needs.
class IAnimalAI {
 public:
  virtual ~IAnimalAI() = default;
  /// 0 (must sleep) to 1 (rested).
  virtual float GetSleepMeter() const = 0;
};

/// A grown pet.
class IAnimalBehaviour {
 public:
  virtual ~IAnimalBehaviour() = default;
  /// The toy the pet is using, or null.
  virtual IToyBase* activeToy() const = 0;
};

/// The basketball game's pet cannon, as its contact relay sees it.
class IBasketballCannon {
 public:
  virtual ~IBasketballCannon() = default;
  /// The cannon's 3D trigger-entry handling.
  virtual void TriggerEnter(engine::Collider* other) = 0;
};

/// The house scene's room, as depth, shadow and hover components see it.
class IHouseRoom {
 public:
  virtual ~IHouseRoom() = default;
  /// The height of the floor at depth z.
  virtual float GetYFromZ(float z) const = 0;
  /// The object that every shadow of the room is kept under, or null.
  virtual engine::Transform* shadowParent() const = 0;
  /// True while the player drags an object (food, an item, a pet) through the room.
  virtual bool isDraggingObject() const = 0;
  /// The dragged object, or null.
  virtual engine::GameObject* draggingObject() const = 0;
};

/// Depth per unit of floor height in the house: a floor point at depth z lies at height z / 2.7475.
constexpr float DEFAULT_FLOOR_SLOPE = 2.7475f;

/// The floor height at depth z: the registered room's (`HouseServices::room`), or z / `DEFAULT_FLOOR_SLOPE`
/// without a house. `caller` names the asker in the registry's log line.
float FloorHeight(float z, const char* caller);

/// The component of interface I on `object`, or null.
template <class I>
I* FindOn(const engine::GameObject* object) {
  return object ? object->GetComponent<I>() : nullptr;
}

/// `component` as an I: itself, or else the first I on its object; null when there is none.
template <class I>
I* InterfaceOf(engine::Component* component) {
  if (!component) return nullptr;
  if (auto* i = dynamic_cast<I*>(component)) return i;
  return FindOn<I>(component->gameObject());
}

/// Reads a content reference ({"ref": id}) to the component of interface I on that object. An object
/// without one leaves `out` empty, with one warning naming `who` and the key.
template <class I>
void LoadInterfaceRef(const engine::Values& values, const char* key, engine::Ref<engine::Component>& out,
                      const char* who) {
  engine::GameObject* go = nullptr;
  if (!values.Get(key, go) || !go) return;
  for (auto& c : go->components())
    if (dynamic_cast<I*>(c.get())) {
      out = c.get();
      return;
    }
  engine::Log::Warning(std::string(who) + "." + key + ": " + go->name() + " has no component of the expected kind");
}
