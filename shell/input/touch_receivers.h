#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "shell/input/pip_touch.h"
#include "shell/input/trash_data.h"

// What touch routing calls on the objects it hands touches to, and on the scene services it uses. The
// classes behind them (pets, eggs, toys, house items, mini-game pieces, the house controller and its
// interface) implement these interfaces in their own libraries; the scene services register in
// `HouseServices`. Sounds play through the scene's `SoundController`.

/// A component that takes a new touch record: it keeps it and follows the finger until the phase is Ended.
class ITouchReceiver {
 public:
  virtual ~ITouchReceiver() = default;
  virtual void OnTouch(const PipTouchPtr& touch) = 0;
};

/// A component that only keeps the record in its touch field (the bubble shooter's cannon).
class ITouchHolder {
 public:
  virtual ~ITouchHolder() = default;
  virtual void SetTouch(const PipTouchPtr& touch) = 0;
};

/// A component tapped without the record (the toilet button, the Christmas tree and calendar).
class IClickReceiver {
 public:
  virtual ~IClickReceiver() = default;
  virtual void OnClick() = 0;
};

/// A gift box in the house.
class IGiftBoxTouch {
 public:
  virtual ~IGiftBoxTouch() = default;
  virtual void Touched() = 0;
};

/// A seat of a composite toy (ball pit or seesaw seat): whether it belongs to a toy.
class IToySeat {
 public:
  virtual ~IToySeat() = default;
  virtual bool HasToy() const = 0;
};

/// A countdown widget that can be tapped.
class ITimerTouch {
 public:
  virtual ~ITimerTouch() = default;
  /// True for the merging machine's countdown.
  virtual bool IsMatchingTimer() const = 0;
};

/// An egg (or newborn) as a tap on its countdown sees it.
class IEggTouch {
 public:
  virtual ~IEggTouch() = default;
  virtual bool IsEgg() const = 0;
  virtual bool IsTimerStarted() const = 0;
  /// Seconds left on the hatch countdown (below 0 once it has run out).
  virtual double TimerRemaining() const = 0;
  virtual void DisableTimerTouchCollider() = 0;
};

/// The house scene's services that touch routing uses (its controller and its interface), registered as
/// `HouseServices::house`. Without them nothing is blocked and the room has no limits.
class IHouseTouchServices {
 public:
  virtual ~IHouseTouchServices() = default;
  /// True while a popup is active, the games list or the shop is open, or the merging machine's recipe
  /// popup is shown: new touches are then ignored.
  virtual bool IsTouchBlocked() const = 0;
  /// The room's extent left and right of its centre line (world units).
  virtual float RoomWidthLeft() const = 0;
  virtual float RoomWidthRight() const = 0;
  /// True while an object is being dragged in the room.
  virtual bool IsDraggingObject() const = 0;

  /// Adds coins to the house's coin counter with a coin flying from `from`.
  virtual void AddCoins(int amount, engine::Vector3 from) = 0;
  /// Marks a floor coin object as taken.
  virtual void SetCoinAsTaken(engine::GameObject* coin) = 0;
  /// Removes a record from the trash list and saves the list at once.
  virtual void RemoveTrashAndSave(const std::shared_ptr<TrashData>& record) = 0;
  /// Plays the house's poof effect at a world position.
  virtual void SpawnPoof(engine::Vector3 at) = 0;

  /// Opens the popup to watch an ad for coins.
  virtual void OpenWatchAdGetCoinsPopUp() = 0;
  /// True when the house has a merging machine and it is working.
  virtual bool IsMatchingMachineWorking() const = 0;
  /// Opens the popup to skip the merging machine's countdown with an ad.
  virtual void OpenAdToSkipMatching() = 0;
  /// Opens the popup to watch an ad to speed an egg up.
  virtual void OpenWatchAdToSpeedUpPopUp(engine::Component* egg) = 0;
};

/// The hat-decorating game's controller, as touch routing sees it (`HouseServices::hatDecoration`).
class IHatDecorationTouch {
 public:
  virtual ~IHatDecorationTouch() = default;
  /// Re-enables the sticker strip's scrolling unless a placed sticker is still held.
  virtual void TryActivateScroll() = 0;
};
