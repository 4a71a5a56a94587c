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
