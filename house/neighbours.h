#pragma once

// What the house reads of the toys, the garden and the seasonal events, and of the mini-games. Those
// libraries sit above the house, so the house sees them only through the declarations here; tests use
// the stand-ins of house/testing.

#include "shell/house_objects.h"

/// The Christmas event's date (the event controller's read-only statics): December 2022.
struct ChristmasEventDate {
  static constexpr int ChristmasEventYear = 2022;
  static constexpr int ChristmasEventMonth = 12;
};

/// The room's toilet is an `IToyToilet` (shell/house_objects.h); the room items hand it out.

/// The room's ball toy, as the pets chasing it see it (`World::ball`).
class IToyBall {
 public:
  virtual ~IToyBall() = default;
  /// Seconds the ball stays interesting to the pets; 0 or less when it is not.
  virtual float interestTimer() const = 0;
};

/// The room's merging machine, as the pet in one of its pods sees it (`World::machine`).
class IMatchingMachine {
 public:
  virtual ~IMatchingMachine() = default;
  /// True while the machine merges the pets in its pods.
  virtual bool isWorking() const = 0;
};

// The toilet and the vegetable stock, as the pets' needs see them.

class AnimalBehaviour;

/// Where the room's toilet stands in a visit: free, a pet on its way, the visit beginning, a pet inside.
enum class ToiletStatus { Ready = 0, HasActiveAnimal = 1, UseStart = 2, InUse = 3 };

/// The room's toilet (`ItemsDisplay.toiletObject`), as the pets' needs send pets to it.
class IToilet : public IToyToilet {
 public:
  virtual ToiletStatus status() const = 0;
  virtual void SetStatus(ToiletStatus status) = 0;
  /// The world position where a visiting pet is sent.
  virtual engine::Vector3 startPoint() const = 0;
  /// The pet on its way or inside, or null.
  virtual AnimalBehaviour* incommingAnimal() const = 0;
  virtual void SetIncommingAnimal(AnimalBehaviour* animal) = 0;
  /// Flushes unless a flush is already running.
  virtual void FlushToilet() = 0;
};

/// The stock vegetables.
enum class Vegetable {
  Broccoli = 0,
  Beetroot = 1,
  Strawberry = 2,
  Carrot = 3,
  Tomato = 4,
  Pepper = 5,
  Grape = 6,
  Pineapple = 7,
  Watermelon = 8,
};
constexpr int VEGETABLE_COUNT = 9;

/// The vegetable stock that the garden fills.
class IVegetableStock {
 public:
  virtual ~IVegetableStock() = default;
  /// The stock of that vegetable, 0 or more.
  virtual int GetVegetableAmount(Vegetable vegetable) const = 0;
};

/// Finds the house's vegetable stock: the stock's component registers itself when it is created. The
/// entry empties when that object goes.
class VegetablesController {
 public:
  /// The registered stock, or null.
  static IVegetableStock* Instance();
  /// Registers `stock` (a component that is an `IVegetableStock`), replacing the earlier one; null clears.
  static void Set(engine::Component* stock);
};
