#pragma once

// What the house reads of the toys, the garden and the seasonal events, and of the mini-games. Those
// libraries sit above the house, so the house sees them only through the declarations here; tests use
// the stand-ins of house/testing.

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "house/catalogue/animal_types.h"
#include "shell/house_objects.h"

/// The Christmas event's date (the event controller's read-only statics): December 2022.
struct ChristmasEventDate {
  static constexpr int ChristmasEventYear = 2022;
  static constexpr int ChristmasEventMonth = 12;
  /// Seconds since 1970-01-01 UTC of the device's local midnight that starts December 31 of the event year,
  /// for a device `utcOffsetMinutes` ahead of UTC. A first launch earlier than this came before the event
  /// ended (the house's availability check and the gift check both ask this).
  static double EventEndUnixSeconds(int utcOffsetMinutes);
};

/// The room's toilet is an `IToyToilet` (shell/house_objects.h); the room items hand it out.

/// The room's ball toy, as the pets chasing it see it (`World::ball`).
class IToyBall {
 public:
  virtual ~IToyBall() = default;
  /// Seconds the ball stays interesting to the pets; 0 or less when it is not.
  virtual float interestTimer() const = 0;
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

/// Finds the house's vegetable stock (the garden's `VegetablesController`): the stock's component
/// registers itself when it is created. The entry empties when that object goes.
class VegetableStock {
 public:
  /// The registered stock, or null.
  static IVegetableStock* Instance();
  /// Registers `stock` (a component that is an `IVegetableStock`), replacing the earlier one; null clears.
  static void Set(engine::Component* stock);
};

// What the room's extent, the gift boxes and the coin counter read of the mini-games' house objects and
// of the Christmas event. Each is found as a component of the object the house is configured with (or,
// for the Christmas tree and a mini-game's controller, among the scene's live components).

/// The basketball trophy shelf (`World.trophies`).
class ITrophies {
 public:
  virtual ~ITrophies() = default;
  /// (smallest, largest) x of the shown trophy objects, both starting from 0.
  virtual engine::Vector2 GetMinMax() const = 0;
  /// Reads the saved trophy level, hides every trophy, shows the shelf and all but the newest trophy when
  /// the level is above 0 (widening the room to the last trophy), else hides the shelf.
  virtual void InitTrophies() = 0;
  /// Shows the newest trophy when the level is above 0.
  virtual void DisplayNewTrophy() = 0;
  /// The newest trophy's object (trophy `trophieLevel` − 1), or null when the level is 0.
  virtual engine::GameObject* NewestTrophy() const { return nullptr; }
};

/// A wall painting of the colouring game; its object's x counts toward the room's width while it stays.
class IPainting {
 public:
  virtual ~IPainting() = default;
  /// True when it found no picture and removes itself.
  virtual bool willDestroy() const = 0;
  /// Shows its picture file and widens the room to it, or marks itself `willDestroy` and goes.
  virtual void InitPainting() = 0;
};

/// The football shirt (`World.footballTrophies`); its object's x counts toward the room's width.
class IFootballTrophies {
 public:
  virtual ~IFootballTrophies() = default;
  /// A football game has been won.
  virtual bool IsActive() const = 0;
  /// Reads the saved wins and shirt design; above 0 wins shows the shirt and widens the room to it.
  virtual void Init() = 0;
};

/// The merging machine's hint popup.
class IPopupMatchingHint {
 public:
  virtual ~IPopupMatchingHint() = default;
  /// Shows the hint for the first pair of adults whose merge result is not yet in the house, if any.
  virtual void TryShowHint() = 0;
};

/// The merging machine's scheme popup (`World.machineSchemePopup`, content field "machineSchemePopup"):
/// touches on the house are blocked while it shows.
class IMachineSchemePopup {
 public:
  virtual ~IMachineSchemePopup() = default;
};

/// The merging machine (`World.machine`).
class IMachine {
 public:
  virtual ~IMachine() = default;
  /// True while a merge runs.
  virtual bool working() const = 0;
  /// Plays the idle animation (with a question mark when only an optional merge is possible).
  virtual void SetMachineIdleAnim() = 0;
  /// Its hint popup, or null.
  virtual IPopupMatchingHint* matchingHint() const = 0;
  /// A pet sits in that pod.
  virtual bool isPod1Ocupied() const = 0;
  virtual bool isPod2Ocupied() const = 0;
  /// Seats the pet in that pod: the merge result shows, the pod's drop collider goes off, the drop sound
  /// plays. The pods' drop targets are objects tagged "MachinePod" named "pod1_snap" and "pod2_snap".
  virtual void putAnimalInPod1(AnimalBehaviour* animal) = 0;
  virtual void putAnimalInPod2(AnimalBehaviour* animal) = 0;
};

/// The garden's seed window in the interface's garden popup.
class IGardenSeedWindow {
 public:
  virtual ~IGardenSeedWindow() = default;
  /// Shows the seed pack at that index of its list flying in; the index must lie within the list.
  virtual void AddAnimatedSeedPack(int seedPackIndex) = 0;
};

/// What the Christmas gift gives: the magic-plant toy or a pet.
enum class ChristmasRewardType {
  Item = 0,
  Animal = 1,
};

/// The Christmas event's controller, placed on the tree and on the advent calendar.
class IChristmasContentController {
 public:
  virtual ~IChristmasContentController() = default;
  /// True for the controller on the Christmas tree.
  virtual bool IsTree() const = 0;
  virtual ChristmasRewardType rewardType() const = 0;
  /// The kind of the reward pet (read when `rewardType` is `Animal`).
  virtual AnimalTypes rewardAnimal() const = 0;
  /// Opens the Christmas gift: the reward toy or the reward pet's egg.
  virtual void OnChristmasGiftTouched() = 0;
};

/// The controller on the Christmas tree while the house holds one, else null.
IChristmasContentController* ChristmasTreeInstance();

/// The scenes whose own coin counter lets coins fly differently from the house's.
enum class MinigameCoinScene {
  Jumper,      ///< flying coins move in the game canvas's local space
  Basketball,  ///< they land on the counter's world position
  Postcard,    ///< the hat game: landing coins refresh its hats
};

/// A mini-game's controller as its scene's coin counter sees it.
class IMinigameCoinScene {
 public:
  virtual ~IMinigameCoinScene() = default;
  virtual MinigameCoinScene coinScene() const = 0;
  /// The game's flying-coin template.
  virtual engine::Prefab coinTemplate() const = 0;
  /// The game's canvas that flying coins are kept under, or null.
  virtual engine::Transform* coinCanvas() const = 0;
  /// The hat game refreshes its hats when coins arrive; the others do nothing.
  virtual void InitHats() {}
};

/// The live mini-game controller of the loaded scenes, or null (in the house).
IMinigameCoinScene* MinigameCoinSceneInstance();

/// Whether a grown pet (an `AnimalBehaviour`) has a decorated hat; false for anything else.
bool DoesHatExist(const engine::Component* pet);
