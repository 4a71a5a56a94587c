#pragma once

// What the popups call of the mini-games, the merging machine, the garden and the Christmas event. Those
// libraries sit above the house, so the popups see them only through the declarations here; tests use the
// stand-ins of house/testing/popup_stand_ins.h.

#include <string>

#include "engine/game_object.h"

class CoinsBar;
class Timer;

/// A mini-game controller that owns popups (the Jumper, Basketball and hat-decorating games): a watched-ad
/// reward of such a popup goes to the game's own coin counter.
class IMinigamePopupOwner {
 public:
  virtual ~IMinigamePopupOwner() = default;
  /// The game's coin counter, or null.
  virtual CoinsBar* gameCoinsBar() const = 0;
};

/// The hat-decorating game's controller, which hides its own watch-ad popup.
class IPostcardPopupOwner : public IMinigamePopupOwner {
 public:
  /// Hides the game's watch-ad-for-coins popup (off, scale 0) and switches the game's input block off.
  virtual void CloseWatchAddPopUp() = 0;
};

/// The merging machine's countdown, as its skip popup moves it.
class IMachineCountdown {
 public:
  virtual ~IMachineCountdown() = default;
  /// The machine's countdown widget, or null.
  virtual Timer* countdown() const = 0;
};

/// The garden's plants.
enum class GardenPlantType {
  CARROT = 0,
  BEET = 1,
  BROCCOLI = 2,
  STRAWBERRY = 3,
  PEPPER = 4,
  TOMATO = 5,
  GRAPE = 6,
  PINEAPPLE = 7,
  WATERMELON = 8,
};
/// Number of members of `GardenPlantType`.
constexpr int GARDEN_PLANT_TYPE_COUNT = 9;
/// The member's name ("CARROT"); empty for a value outside the enumeration.
const std::string& GardenPlantTypeName(GardenPlantType type);

/// The garden bed, as its speed-up popup sees it.
class IToyGarden {
 public:
  virtual ~IToyGarden() = default;
  /// Ends the growth countdown at once (skipped minutes 999, the display hidden, no growth time left).
  virtual void SkipTimer() = 0;
};

/// The plant panel of the plant speed-up popup (a component on the popup or below it).
class IPlantSkipUI {
 public:
  virtual ~IPlantSkipUI() = default;
  /// Links the garden and shows the time left on its countdown and the plant pictures.
  virtual void Init(engine::Component* toyGarden) = 0;
};

/// The Christmas event's controllers' panels, which the tree and calendar popups hide when they close.
class IChristmasPanels {
 public:
  virtual ~IChristmasPanels() = default;
  /// True for the controller on the Christmas tree (the other stands on the advent calendar).
  virtual bool IsTreeController() const = 0;
  /// The tree panel and the calendar panel; null when not configured.
  virtual engine::GameObject* treePopupObject() const = 0;
  virtual engine::GameObject* calendarPopupObject() const = 0;
};
