#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/event.h"
#include "engine/time.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/ui_action.h"
#include "house/catalogue/animal_types.h"
#include "house/coins/coins_bar.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/room/gift_data.h"
#include "house/room/trash_list.h"
#include "house/ui/games_list.h"
#include "shell/house_objects.h"
#include "shell/input/camera_movement.h"
#include "shell/input/touch_receivers.h"
#include "shell/input/trash_data.h"

class BedBehaviour;
class Collideable;
class Decoration;
class Decoratable;
class Touchable;
class Giftbox;
class ShopController;
class AnimalBehaviour;
struct AnimalsData;
struct SpawnData;
enum class AnimalTypes;
enum class AnimalLifeTypes;

/// The house controller: one component on the house scene object, reached through `Instance`. It holds
/// the room's data (its extent, the lists of pets, decorations and floor objects, the configured
/// templates and scene references) and the house's coordinates: x runs along the room (0 its centre line,
/// left negative), z is depth on the floor (larger further back), y is height; a floor point at depth z
/// lies at height `GetYFromZ(z)` = z / 2.7475, and the half view width h is the camera's orthographic size
/// times its aspect.
///
/// It serves the shell as the house's room (`IHouseRoom`) and touch services (`IHouseTouchServices`:
/// the room's widths, the dragging state, the coins, the trash and the popups), and the games list's launch
/// buttons and the back button call its operations by name.
///
/// Content fields: "animalIds", "timersEggHatch", "coinsAfterSleep" (arrays), "templateAnimalBaby",
/// "templateAnimal", "templateStarExplode", "templateMatchingMachine", "templateCoin", "templateGiftCoins",
/// "poofFX", "toyInteractFX", "templateFXStars" and "templatesTrash" (templates), "gameParent",
/// "shadowParent", "ClothesRack", "leftWall", "rightWall" (objects), "gameCamera", "camMovement", "toys"
/// (list of objects), "VegetableSprites" (sprite names), "coinsBar", "trophies", "footballTrophies" (refs)
/// and "paintings" (list of objects).
class World : public engine::Component, public IHouseRoom, public IHouseTouchServices, public engine::IUIActionTarget {
 public:
  /// Depth per unit of floor height.
  static constexpr float FLOOR_SLOPE = 2.7475f;

  /// The live house controller, or null; set when the component is created.
  static World* Instance();

  // Hand-over values between scenes; they outlive the house scene.
  /// Index into `paintings` of a picture just painted in the colouring game, −1 for none.
  static inline int newPainting = -1;
  /// Catalogue key of the pet that was just sent a decorated hat, "" for none.
  static inline std::string recipientAnimalKey;
  /// True until the house has started once in this run.
  static inline bool firstRun = true;

  float roomWidthLeft() const { return room_width_left_; }
  void SetRoomWidthLeft(float value) { room_width_left_ = value; }
  float roomWidthRight() const { return room_width_right_; }
  void SetRoomWidthRight(float value) { room_width_right_ = value; }
  /// Depth range for randomly dropped trash.
  const std::pair<float, float> trashZBounds{-2, 1};

  /// The wall paintings by picture number (colouring game's `Painting` components).
  std::vector<engine::Ref<engine::Component>> paintings;
  engine::Prefab templateAnimalBaby;
  engine::Prefab templateAnimal;
  /// Width-dependent decorations; each adds itself when it starts.
  std::vector<engine::Ref<Decoration>> decorations;
  engine::Prefab templateStarExplode;
  engine::Prefab templateMatchingMachine;
  /// The next free pet number (kept in step with "AnimalId" by `PetNumbers::Allocate`).
  int animalId = 0;
  /// Trash lying in the room.
  TrashList listTrash;
  /// Gift boxes standing in the room.
  GiftList listGifts;
  /// Default pet numbers by kind, read by `AnimalData::Init`.
  std::vector<int> animalIds;
  /// Egg hatch durations.
  std::vector<float> timersEggHatch;
  /// Read by a pet's trash drop, by pet number.
  std::vector<int> coinsAfterSleep;
  /// The grown pets (components that are `IPetIdentity`).
  std::vector<engine::Ref<engine::Component>> animals;
  /// Eggs and newborns that have not grown up.
  std::vector<engine::Ref<engine::Component>> newborns;
  /// Newborns only.
  std::vector<engine::Ref<engine::Component>> newbornsHatched;
  /// Every live egg and newborn.
  std::vector<engine::Ref<engine::Component>> babyAnimals;
  /// Floor objects; each adds itself when it starts.
  std::vector<engine::Ref<Decoratable>> decoratables;
  engine::Ref<engine::GameObject> gameParentObject;
  engine::Ref<engine::GameObject> shadowParentObject;
  /// The house camera (the main camera when not configured).
  engine::Ref<engine::Camera> gameCamera;
  engine::Ref<CameraMovement> camMovement;
  /// Trash kinds by `TrashData.type`; index 3 is the floor coin.
  std::vector<engine::Prefab> templatesTrash;
  engine::Prefab templateCoin;
  engine::Prefab poofFX;
  engine::Prefab toyInteractFX;
  engine::Ref<engine::GameObject> ClothesRack;
  engine::Prefab templateFXStars;
  engine::Ref<engine::GameObject> leftWall;
  engine::Ref<engine::GameObject> rightWall;
  engine::Prefab templateGiftCoins;
  /// The house objects of the neighbouring libraries and of the house's later pieces, as components until
  /// their own types join: the merging machine's recipe popup, the
  /// basketball trophy shelf and the football shirt, the garden bed, the ball (set by the ball
  /// when it starts) and the merging machine once it exists. The newborn table (`newbornInfo`) joins with
  /// its records.
  engine::Ref<CoinsBar> coinsBar;
  engine::Ref<engine::Component> machineSchemePopup;
  /// The pet shop (content field "shopController").
  engine::Ref<ShopController> shopController;
  engine::Ref<engine::Component> trophies;
  engine::Ref<engine::Component> footballTrophies;
  engine::Ref<engine::Component> gardenToy;
  engine::Ref<engine::Component> ball;
  engine::Ref<engine::Component> machine;
  /// Pictures of the vegetable stock, by vegetable.
  std::vector<std::string> VegetableSprites;
  /// The object dragged from the interface, or none.
  engine::Ref<engine::GameObject> draggingObjectRef;
  bool isDraggingObjectFlag = false;
  bool matchingMachineUnlocked = false;
  /// Seconds since the last trash drop.
  float trashSpawnTimer = 0;
  /// Last floor position (x, z) of each object with a `Saveable`, by its key.
  std::map<std::string, engine::Vector2> savedPositions;
  /// The house's toys; only their count is read.
  std::vector<engine::Ref<engine::GameObject>> toys;
  /// The saved room has been rebuilt.
  bool loadingCompleted = false;

  engine::Transform* gameParent() const { return gameParentObject ? gameParentObject->transform() : nullptr; }
  /// The house camera: `gameCamera`, else the main camera; null without either.
  engine::Camera* HouseCamera() const;

  /// The floor height at depth z: z / 2.7475.
  float GetYFromZ(float z) const override { return z / FLOOR_SLOPE; }
  /// The live house's `GetYFromZ`, or z / 2.7475 without a house.
  static float FloorY(float z) { return Instance() ? Instance()->GetYFromZ(z) : z / FLOOR_SLOPE; }
  /// Centres the house camera on x: its x becomes x clamped to [h − `roomWidthLeft`, `roomWidthRight` − h];
  /// y and z are kept.
  void CenterCameraOn(float x);
  /// Whether the object's x lies within the main camera's view: cam x − h ≤ x ≤ cam x + h. False without
  /// an object or a main camera.
  static bool ObjIsInCameraArea(const engine::GameObject* object);

  // IHouseRoom.
  engine::Transform* shadowParent() const override {
    return shadowParentObject ? shadowParentObject->transform() : nullptr;
  }
  bool isDraggingObject() const override { return isDraggingObjectFlag; }
  engine::GameObject* draggingObject() const override { return draggingObjectRef.get(); }

  // IHouseTouchServices.
  float RoomWidthLeft() const override { return room_width_left_; }
  float RoomWidthRight() const override { return room_width_right_; }
  bool IsDraggingObject() const override { return isDraggingObjectFlag; }

  // ---- Room extent, trash, gift boxes, coins and recorded positions (world_room.cpp) ----
  /// Seconds between trash drops: 60 × round(25 / √(grown pets + 5)), halves to even (0 pets 660 s,
  /// 1 600 s, 2 540 s, 4 or 5 480 s, 11 360 s, 20 300 s, 30 240 s).
  float GetTrashSpawnInterval() const;
  /// The live grown pets.
  int GrownPetCount() const;
  /// Save `listTrash` under "TrashList" and `listGifts` under "GiftList".
  void SaveTrash();
  void SaveGifts();
  /// The saved "TrashList" / "GiftList" (empty when not saved); records whose type is no trash template
  /// or no `GiftboxType` are dropped with a warning.
  TrashList ReadSavedTrash() const;
  static GiftList ReadSavedGifts();
  /// The object showing a trash record: `templatesTrash[record.type]` at (x, z / 2.7475, z) under
  /// `gameParent`, its `Touchable` holding the record (the record is not added to `listTrash`); null
  /// without that template.
  engine::GameObject* CreateTrashObject(const std::shared_ptr<TrashData>& record);
  /// Drops one random trash item (never the floor coin, kind 3) at a random place in the room
  /// ([1 − `roomWidthLeft`, `roomWidthRight` − 1], depth in `trashZBounds`) and adds it to `listTrash`
  /// without saving; null without a trash kind to drop.
  std::shared_ptr<TrashData> DropRandomTrash();
  /// Places a new gift box and saves the gift list: at `customPos.x` when `isCustomPos`, else at the
  /// camera's x. A coin gift stands at depth −0.5 and marks "CoinGiftActive"; an item gift stands at the
  /// next free room item (none: nothing is made, null); the others stand at depth 1.5.
  Giftbox* CreateGift(GiftboxType type, bool isCustomPos, engine::Vector3 customPos, bool playSound);
  /// Routine: the box of `listGifts` record `index` appears at `pos` 0.5 s of game time later.
  void LateGiftShow(int index, engine::Vector3 pos);
  /// A box made from the gift-box template at `pos` for `record` (whose `go` it becomes); null without
  /// a template.
  Giftbox* MakeGiftBox(const std::shared_ptr<GiftData>& record, engine::Vector3 pos);
  /// Places the boxes of the saved "GiftList" as the room loading does; the last appears through
  /// `LateGiftShow`.
  void PlaceSavedGifts();
  /// What a tapped box gives, by its type; then the box leaves the list and is destroyed.
  void OpenGift(Giftbox& box);
  /// (left width, right width) of what stands in the room, before the margin.
  engine::Vector2 GetRoomWidth();
  /// The room's width from what stands in it, plus 4 each side; the walls stand 1 inside its edges.
  void ExtendRoom();
  /// `ExtendRoom`, then widens the room so that x lies at least 5 inside a wall.
  void ExtendRoomWidth(float x);
  engine::Vector2 GetPaintingsMinMax() const;
  engine::Vector2 GetGiftsMinMax() const;
  /// (rack x, 0) when the clothes rack is shown, else (0, 0); runs `TryInitClothesRack` first.
  engine::Vector2 GetClothingRackMinMax();
  /// Shows the clothes rack when owned; otherwise grants its gift once a pet wears a decorated hat.
  void TryInitClothesRack();
  /// Grants the clothes rack's gift once ("ClothesRackUnlocked").
  void InitClothesRackGift();
  /// `savedPositions[key]` = (pos.x, pos.z).
  void SavePosition(const std::string& key, engine::Vector3 pos);
  /// The debug console's game tab: places the saved gift boxes again (the standing ones go first), and
  /// drops ten trash items in view.
  void DebugUnlockNextItem();
  void DebugSpawnTrash();
  /// A floor coin from the trash templates at x −13 or −12, saved in the trash list.
  engine::GameObject* CreateCoinInstance();
  /// The star burst of gift boxes, not parented.
  void SpawnStarBurst(engine::Vector3 at);
  /// Asks the pet shop whether a new egg can be bought (coins arrived).
  void CheckForItemsToBuy();
  // IHouseTouchServices: the coins and the trash.
  void AddCoins(int amount, engine::Vector3 from) override;
  void SetCoinAsTaken(engine::GameObject* coin) override;
  void RemoveTrashAndSave(const std::shared_ptr<TrashData>& record) override;
  void SpawnPoof(engine::Vector3 at) override;
  bool IsMatchingMachineWorking() const override;
  /// The per-frame work: the merging-machine gift at two grown pets, the timed trash.
  void Update() override;
  // ---- end of the room extent block ----

  // ---- Room menus: the pet shop's and the games list's badges (world_shop.cpp) ----
  /// Refreshes the badges that follow the grown pets and the coins: the shop's (`CanPurchaseNewEgg`),
  /// then the games list's (`TryShowNotification`).
  void RefreshMenuBadges();
  /// Reads "shopController".
  void LoadShopFields(const engine::Values& values);
  // ---- end of the room menus block ----

  // ---- Popups, reward pay-outs and mini-game launch (world_popups.cpp, world_minigames.cpp) ----
  /// Grown pets that count as every pet collected: every member of `AnimalTypes` but `None` and one more.
  static constexpr int COMPLETED_GAME_PETS = ANIMAL_TYPES_COUNT - 2;
  // IHouseTouchServices: the popups. New touches are blocked while a popup is active, the games list or
  // the shop is open, or the merging machine's recipe popup is shown.
  bool IsTouchBlocked() const override;
  void OpenWatchAdGetCoinsPopUp() override;
  void OpenAdToSkipMatching() override;
  void OpenWatchAdToSpeedUpPopUp(engine::Component* egg) override;
  /// Launches a mini-game: the pets' needs note the time, "<game>_isPlayed" = 1, the once-per-install
  /// "PlayedGame" event (not for Football and BubbleShooter), the recorded positions written and saved,
  /// then the scene of that build index loads behind the fade. Ignored while a fade runs.
  void PlayMinigame(Scenes scene, GamesList game);
  /// The games list's launch buttons; the Jumper one also saves "PlayedJumperAfterUpdate" = 1.
  void PlayJumperV2();
  void PlayDrawing();
  void PlayBasketball();
  void PlayPostcard();
  void PlayFootball();
  void PlayBubbleShooter();
  /// Leaves the house for the title behind the fade; nothing while a fade runs.
  void Back();
  /// Writes the recorded positions, saves, and loads the title.
  void GameStopped();
  /// The once-per-install "Completed The Game" event (label: days since the first launch, counted from 1;
  /// value: play minutes) once 30 grown pets live in the house and every room item is claimed. Nothing
  /// while the first launch's time is unknown (0).
  void CheckForCompletedGame();
  /// The pay-out routines of the mini-games' hand-overs and of a watched ad's coins; each clears its key
  /// only when it has paid, so a house left during the wait pays at its next start.
  void GiveBasketballReward();
  void GiveFootballReward();
  void GivePaintingCoins(int painting);
  void GiveWinGameAdCoins();
  /// Writes every recorded position as key + "x" and key + "z" ("0.00" text of the device culture).
  void WriteRecordedPositions();
  bool InvokeAction(const std::string& method) override;
  // ---- end of the popups block ----

  /// Makes this house the one the shell's depth, shadow, hover, touch and camera components see.
  void RegisterServices();
  /// Undoes `RegisterServices` if this house is still the registered one.
  void UnregisterServices();

  // Grown pets' walking targets (world_pets.cpp).
  /// The next walk target (x, depth z) of a grown pet: the ball's (x, z) while its interest time runs and
  /// it lies less than 4 units from the pet; otherwise a random x in [2 − `roomWidthLeft`,
  /// `roomWidthRight` − 2] and a random z in [0.4, 3]. Without a house the room is 20 units each way.
  static engine::Vector2 newDestinationForAnimal(const class AnimalBehaviour* animal);

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

  // --- Start-up, room loading, pet placement and saving on leave (world_startup.cpp, world_load.cpp) ---
  /// Execution order of the house controller: its start (and so the room loading) runs before the start
  /// and first frame of every other object of the house, so the beds, decorations and hints that restore
  /// saved state find the pets, items and widths already in place.
  static constexpr int START_ORDER = -500;
  /// Height and depth of a restored or starter egg's floor point, and of a bought egg's.
  static constexpr float EGG_Y = 0.09099181f, EGG_Z = 0.25f;
  static constexpr float NEW_EGG_Y = -0.08735214f, NEW_EGG_Z = -0.24f;
  /// Height and depth of the Christmas polar bear's and of a special spawn's floor point.
  static constexpr float SPECIAL_Y = 1.0919018f, SPECIAL_Z = 3;
  /// Seconds of absence per unit of offline trash.
  static constexpr double OFFLINE_TRASH_SECONDS = 300;

  /// The newborn table, by pet number (content field "newbornInfo").
  std::vector<NewbornData> newbornInfo;
  /// When the house was last left, as the room loading read it from "LastTime" (local time).
  engine::DateTime lastTimeLeft;

  int ExecutionOrder() const override { return START_ORDER; }
  void Start() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool paused) override;

  /// The start sequence: handed-over trophies and shirt, paintings, the "Room" page view, the room itself,
  /// the other hand-overs, the starter egg.
  void GameStarted();
  /// Rebuilds the saved room: items, gifts, coin balance, pets and eggs, rack, machine, trash, and the trash
  /// that piled up while the game was closed; then the decorations are judged against the final widths.
  void LoadData();
  /// Restores one catalogue pet of the save (`index` is not used).
  void SpawnAnimal(const std::string& animalKey, const AnimalsData& data, int index);
  /// A restored pet's start point (x, 0, z): the recorded position, else the saved text position (an x
  /// that lies on an egg moves to the next free slot), else the next free egg slot.
  engine::Vector3 GetPosition(const std::string& key);
  /// No egg or newborn of `newborns` lies less than 1 unit away in x.
  bool IsEggPosAvailable(float xPos) const;
  /// The first free egg slot of −2, 2, −4, 4, ... (`index` is not used).
  float GetEggXPos(int index = 0) const;
  /// A new egg of that catalogue key in the first free slot, at depth −0.24.
  void SpawnNewEgg(const std::string& animalKey);
  /// A new egg of that catalogue key at `pos`, with the next pet number; the camera follows it.
  void SpawnNewEggAtPosition(const std::string& animalKey, engine::Vector3 pos);
  void SpawnNewChristmasAnimal(const std::string& key, engine::Vector3 position);
  /// Creates an object from a spawn record: an egg of the record's kind, or a toy, bed or machine.
  void SpawnObject(const SpawnData& spawnData, bool specialSpawn);
  /// Adds a grown pet to the live house's `animals` and refreshes what depends on the pet count.
  static void AddNewAnimal(AnimalBehaviour* animal);
  /// A grown pet with an identity of that kind, or an egg or newborn of that kind, lives in the house.
  bool AnimalExists(AnimalTypes kind) const;
  /// The first grown pet with that pet number, or null.
  AnimalBehaviour* FindAnimalByID(int id) const;
  /// The life type of the pet with that catalogue key (eggs and newborns win over grown pets); `Null`
  /// when there is none.
  AnimalLifeTypes GetAnimalLifeType(const std::string& animalKey) const;
  /// The first grown pet of that kind name is an `Adult`; false when there is none.
  bool IsSkinActive(const std::string& kindName) const;
  /// What leaving writes: "LastTime" (ISO 8601 local time), with `writePositions` every recorded
  /// position as "0.00" text of the device culture, then the save store's `Save`.
  void SaveOnLeave(bool writePositions);
  /// The house's egg and newborn component of an egg object, or null.
  static AnimalBabyBehaviour* BabyOf(engine::GameObject* object);

  // ---- Merging machine ----
  /// The egg of a merged pet: `CreateEgg` for the merging machine, which gives the record its number.
  AnimalBabyBehaviour* CreateMergedEgg(engine::Vector3 pos, const std::string& animalKey,
                                       const std::shared_ptr<AnimalData>& data) {
    return CreateEgg(pos, animalKey, data);
  }

  // ---- Beds and released pets (world_beds.cpp) ----
  /// The house's beds (content field "bedBehaviours").
  std::vector<engine::Ref<BedBehaviour>> bedBehaviours;
  /// The bed a tired pet walks to: over the active beds, for each seat whose countdown is not showing, the
  /// bed wins when it lies no further from the pet than the best so far (the first comparison is against
  /// the point (1000, 1000, 1000)), so later beds win ties. Null when no active bed has such a seat.
  BedBehaviour* ClosestEmptyBed(const AnimalBehaviour* animal) const;
  /// What a dragged pet was let go over: the 2D collider at the touch's world point (the pet's own touch
  /// collider left out). A grown `Adult` dropped on a free pod of the working machine's object ("MachinePod"
  /// tagged "pod1_snap" / "pod2_snap") is put in it; then the hit object's `Collideable` is tried
  /// (`TryEquipItemNew`) and, when that seats nothing, its `Touchable` (`TryEquipItemOld`). Nothing when the
  /// pet cannot interact or nothing lies there.
  static void OnAnimalRelease(AnimalBehaviour* animal, const PipTouchPtr& touch);
  /// A toy of the collideable takes the pet (`EquipToy(pet, false)`), or a bed seats it in its first empty
  /// seat (timed, not walked in). False without a collideable, or when neither took the pet.
  static bool TryEquipItemNew(Collideable* collideable, AnimalBehaviour* animal);
  /// The same through a touchable; a toy and a bed of one touchable are both tried.
  static void TryEquipItemOld(Touchable* touchable, AnimalBehaviour* animal);
  /// Seats the pet in the first empty seat of `bed` (timed, not walked in); false when every seat is taken.
  static bool SeatInFirstEmptySeat(BedBehaviour* bed, AnimalBehaviour* animal);
  /// Reads "bedBehaviours".
  void LoadBedFields(const engine::Values& values);
  // ---- end of the beds block ----

  // Pet needs and feeding items (world_needs.cpp).
  /// Switches the first 2D circle collider of every live egg and newborn (on its object or below it) on or
  /// off, so that a dragged feeding item does not catch on eggs; eggs without one are skipped. Nothing
  /// without a house.
  static void SetBabyCollidersActive(bool value);
  /// One trash object of `kind` at floor point (x, z) under the game parent, its record (one coin) added
  /// to `listTrash` without saving; null without that template.
  engine::GameObject* PlaceTrashItem(int kind, float x, float z);
  /// A random trash kind other than the floor coin: 0 .. kinds − 2, with 3 and above moved up by one.
  static int RandomTrashKind(int kinds);
  /// "LastTime" as a local time: now when missing, unreadable or ahead of now (see `LoadData`); the pets'
  /// needs read the time away with it too.
  static engine::DateTime ReadLastTime();

 private:
  /// Reads "newbornInfo" and "gardenToy".
  void LoadStartupFields(const engine::Values& values);
  /// The saved trash, cut to `limit` records, each shown by an object of its kind.
  void LoadTrash(int limit);
  /// A grown pet from `templateAnimal` at `p` under `gameParent`, initialised as `life` of `data`'s kind.
  void SpawnGrownPet(const std::string& animalKey, const AnimalsData& data, AnimalLifeTypes life, engine::Vector3 p);
  engine::Subscription resolution_change_;
  /// An egg object from `templateAnimalBaby` at `pos` under `gameParent`, given `data` and `animalKey`, and
  /// the key marked owned. Null (one log line) without a template or an egg component on it.
  AnimalBabyBehaviour* CreateEgg(engine::Vector3 pos, const std::string& animalKey, const std::shared_ptr<AnimalData>& data);

  float room_width_left_ = 20;
  float room_width_right_ = 20;
  // Content fields of the room extent block.
  void LoadRoomFields(const engine::Values& values);
  void MoveWalls();
};
