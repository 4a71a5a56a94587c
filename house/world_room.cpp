// The house controller's room extent, trash, gift boxes, coins and recorded positions.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/coins/coin_spawner.h"
#include "house/coins/coins_bar.h"
#include "house/neighbours.h"
#include "house/room/giftbox.h"
#include "house/room_items/items_display.h"
#include "house/saveable.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/input/touchable.h"

using Pipwick::SavedData;

namespace {

constexpr const char* TRASH_LIST = "TrashList";
constexpr const char* GIFT_LIST = "GiftList";
// Index of the floor coin in templatesTrash, the one kind that RandomTrashKind leaves out.
constexpr int FLOOR_COIN = 3;

// The caller's name goes into the warning, so a missing sound can be traced to the operation that
// asked for it.
void Play(Sounds sound, const char* caller) {
  if (auto* sounds = SoundController::instance()) {
    sounds->PlaySound(sound);
  } else {
    engine::Log::Warning(std::string(caller) + ": no SoundController to play " + SoundsName(sound));
  }
}

// The first component of `object` that is an I, or null.
template <class I>
engine::Component* FirstWith(engine::GameObject* object) {
  if (!object) return nullptr;
  for (auto& c : object->components())
    if (dynamic_cast<I*>(c.get())) return c.get();
  return nullptr;
}

// The orthographic size is half the view's height, so a size of 5 at aspect 1.6 gives a half width
// of 8. No camera gives 0.
float HalfViewWidth(const engine::Camera* camera) { return camera ? camera->orthographicSize * camera->aspect() : 0; }

// A new trash record of `kind` at floor point (x, z) with its object, added to `listTrash`; null without
// the template.
engine::GameObject* PlaceTrash(World& house, int kind, float x, float z) {
  auto record = std::make_shared<TrashData>();
  record->x = x;
  record->z = z;
  record->type = kind;
  record->coinAmount = 1;
  engine::GameObject* go = house.CreateTrashObject(record);
  if (!go) return nullptr;
  // The record takes the position the object really has, so the saved point matches what stands in
  // the room.
  record->x = go->transform()->position().x;
  record->z = go->transform()->position().z;
  // Listed only once the object exists, so a failed creation leaves no record behind. Nothing is
  // saved here; that is up to the callers, which lets DebugSpawnTrash place ten pieces and save
  // once.
  house.listTrash.list.push_back(record);
  return go;
}

}  // namespace

void World::LoadRoomFields(const engine::Values& v) {
  v.Get("coinsBar", coinsBar);
  LoadInterfaceRef<ITrophies>(v, "trophies", trophies, "World");
  LoadInterfaceRef<IFootballTrophies>(v, "footballTrophies", footballTrophies, "World");
  LoadInterfaceRef<IMachineSchemePopup>(v, "machineSchemePopup", machineSchemePopup, "World");
  std::vector<engine::Ref<engine::GameObject>> frames;
  if (v.Get("paintings", frames)) {
    paintings.clear();
    // A frame without a painting component still adds a null entry, so the indices keep matching
    // the scene's list; GivePaintingCoins relies on that numbering.
    for (auto& frame : frames) paintings.push_back(FirstWith<IPainting>(frame.get()));
  }
}

// --- trash ---

int World::RandomTrashKind(int kinds) {
  int k = engine::Random::Range(0, kinds - 1);
  // Draws above 2 move up by one, so the floor coin's index 3 cannot come out: 0, 1, 2, 3, 4
  // become 0, 1, 2, 4, 5.
  if (k > 2) ++k;
  return k;
}

engine::GameObject* World::PlaceTrashItem(int kind, float x, float z) { return PlaceTrash(*this, kind, x, z); }

float World::GetTrashSpawnInterval() const {
  // Whole minutes turned into seconds, shorter as the pets grow in number: none gives 25 / √5 ≈
  // 11.2, so 660 s; 4 give 25 / 3 ≈ 8.3, so 480 s; 20 give 25 / 5 = 5, so 300 s. The added 5 also
  // keeps the divisor above zero.
  return 60.0f * static_cast<float>(engine::Mathf::RoundToInt(25.0f / std::sqrt(static_cast<float>(GrownPetCount() + 5))));
}

int World::GrownPetCount() const {
  // Counts only entries that still refer to a pet, so empty references left in the list do not
  // shorten the trash interval or help to complete the game.
  return static_cast<int>(std::count_if(animals.begin(), animals.end(), [](const auto& pet) { return bool(pet); }));
}

void World::SaveTrash() { SavedData::SetJSON(TRASH_LIST, listTrash.ToJson()); }
void World::SaveGifts() { SavedData::SetJSON(GIFT_LIST, listGifts.ToJson()); }

TrashList World::ReadSavedTrash() const {
  if (!SavedData::HasKey(TRASH_LIST)) return {};
  return TrashList::FromJson(SavedData::GetJSON(TRASH_LIST), static_cast<int>(templatesTrash.size()));
}

GiftList World::ReadSavedGifts() {
  if (!SavedData::HasKey(GIFT_LIST)) return {};
  return GiftList::FromJson(SavedData::GetJSON(GIFT_LIST));
}

engine::GameObject* World::CreateTrashObject(const std::shared_ptr<TrashData>& record) {
  // A null record is treated as kind -1 and so is turned away by the same check as an unknown
  // kind.
  int kind = record ? record->type : -1;
  if (kind < 0 || kind >= static_cast<int>(templatesTrash.size()) || !templatesTrash[kind]) {
    engine::Log::Warning("World::CreateTrashObject: no trash template " + std::to_string(kind));
    return nullptr;
  }
  engine::GameObject* go = engine::Content::Instantiate(templatesTrash[kind], {record->x, GetYFromZ(record->z), record->z}, gameParent());
  if (!go) return nullptr;
  if (auto* touchable = go->GetComponentInChildren<Touchable>(true)) {
    // The touchable shares the very record that goes into listTrash and does not get a copy, which
    // matters because RemoveTrashAndSave finds a record by its pointer.
    touchable->trashData = record;
  } else {
    engine::Log::Warning("World::CreateTrashObject: the trash " + go->name() + " has no Touchable");
  }
  return go;
}

std::shared_ptr<TrashData> World::DropRandomTrash() {
  int kinds = static_cast<int>(templatesTrash.size());
  if (kinds < 2) {
    engine::Log::Warning("World::DropRandomTrash: no trash kind besides the floor coin");
    return nullptr;
  }
  int k = RandomTrashKind(kinds);
  // Keeps the piece between the walls, which MoveWalls also puts one unit inside each width:
  // widths of 8 give x from -7 to 7.
  float x = engine::Random::Range(1 - room_width_left_, room_width_right_ - 1);
  float z = engine::Random::Range(trashZBounds.first, trashZBounds.second);
  if (!PlaceTrash(*this, k, x, z)) return nullptr;
  // PlaceTrash appends on success, so the last entry is the new record. The caller still has to
  // save the list, as Update does.
  return listTrash.list.back();
}

void World::DebugSpawnTrash() {
  int kinds = static_cast<int>(templatesTrash.size());
  engine::Camera* camera = HouseCamera();
  if (kinds < 2 || !camera) {
    engine::Log::Warning("World::DebugSpawnTrash: no trash kinds or no camera");
    return;
  }
  float cx = camera->transform()->position().x;
  float h = HalfViewWidth(camera);
  for (int i = 0; i < 10; ++i) {
    int k = RandomTrashKind(kinds);
    float x = engine::Random::Range(cx - h, cx + h);
    float z = engine::Random::Range(trashZBounds.first, trashZBounds.second);
    PlaceTrash(*this, k, x, z);
  }
  SaveTrash();
}

engine::GameObject* World::CreateCoinInstance() {
  float x = static_cast<float>(engine::Random::Range(-13, -11));
  float z = engine::Random::Range(trashZBounds.first, trashZBounds.second);
  engine::GameObject* go = PlaceTrash(*this, FLOOR_COIN, x, z);
  if (go) SaveTrash();
  return go;
}

void World::RemoveTrashAndSave(const std::shared_ptr<TrashData>& record) {
  // Shared pointers compare by address, so the caller must pass the listed record itself; another
  // one with equal contents removes nothing.
  std::erase(listTrash.list, record);
  SaveTrash();
}

void World::SpawnPoof(engine::Vector3 at) {
  if (poofFX) engine::Content::Instantiate(poofFX, at);
}

// --- coins ---

void World::AddCoins(int amount, engine::Vector3 from) {
  // The counter wired in the scene wins over the global instance.
  CoinsBar* bar = coinsBar ? coinsBar.get() : CoinsBar::Instance();
  if (!bar) {
    engine::Log::Warning("World::AddCoins: no coin counter; " + std::to_string(amount) + " added straight");
    // The amount is still credited when there is no counter to show it.
    CoinsBar::AddCoins(amount, true);
    return;
  }
  bar->AddCoins(amount, from);
}

void World::SetCoinAsTaken(engine::GameObject* coin) {
  CoinReward* reward = coin ? coin->GetComponentInChildren<CoinReward>(true) : nullptr;
  CoinSpawner* spawner = CoinSpawner::instance();
  if (!reward || !spawner) {
    engine::Log::Warning("World::SetCoinAsTaken: no floor coin or no coin spawner");
    return;
  }
  spawner->SetCoinAsTaken(reward);
}

bool World::IsMatchingMachineWorking() const {
  auto* m = InterfaceOf<IMachine>(machine.get());
  return m && m->working();
}

// --- gift boxes ---

void World::SpawnStarBurst(engine::Vector3 at) {
  if (templateStarExplode) engine::Content::Instantiate(templateStarExplode, at);
}

// The record must not be null. On success box and record refer to each other: the box needs its
// record so that OpenGift can take it off the list, and the record keeps the object so that
// DebugUnlockNextItem can remove boxes already standing. Adding the record to listGifts is left to
// the caller.
Giftbox* World::MakeGiftBox(const std::shared_ptr<GiftData>& record, engine::Vector3 pos) {
  if (!templateGiftCoins) {
    engine::Log::Warning("World: no gift box template");
    return nullptr;
  }
  engine::GameObject* go = engine::Content::Instantiate(templateGiftCoins, pos, gameParent());
  Giftbox* box = go ? go->GetComponentInChildren<Giftbox>(true) : nullptr;
  if (!box) {
    engine::Log::Warning("World: the gift box template has no Giftbox");
    return nullptr;
  }
  box->type = static_cast<GiftboxType>(record->type);
  box->giftCoinsAmount = record->coinAmount;
  box->giftData = record;
  record->go = go;
  return box;
}

Giftbox* World::CreateGift(GiftboxType type, bool isCustomPos, engine::Vector3 customPos, bool playSound) {
  engine::Camera* camera = HouseCamera();
  float x = isCustomPos ? customPos.x : (camera ? camera->transform()->position().x : 0);
  float depth = 1.5f;
  int coinAmount = 0;
  std::string giftName;
  if (type == GiftboxType::Coins) {
    SavedData::SetInt("CoinGiftActive", 1);
    coinAmount = 10;
    depth = -0.5f;
  } else if (type == GiftboxType::ItemLevel) {
    ItemsDisplay* display = ItemsDisplay::instance();
    engine::GameObject* item = display ? display->GetNextItemInLine() : nullptr;
    // Nothing has been listed or saved yet, so having no item left in the line changes nothing.
    if (!item) return nullptr;
    giftName = item->name();
    x = item->transform()->position().x;
    depth = item->transform()->position().z;
    ExtendRoom();
  }
  float r = engine::Random::Range(-0.4f, 0.4f);
  auto record = std::make_shared<GiftData>();
  // The record gets the same shifted x as the box: a camera at 3 and a shift of 0.25 put both at
  // 3.25.
  record->x = x + r;
  record->z = depth;
  record->type = static_cast<int>(type);
  record->coinAmount = coinAmount;
  record->giftName = giftName;
  Giftbox* box = MakeGiftBox(record, {x + r, GetYFromZ(depth), depth});
  listGifts.list.push_back(record);
  SaveGifts();
  if (box) box->giftCoinsAmount = 10;
  if (playSound) Play(Sounds::GiftAppear, "World::CreateGift");
  // Has to follow the push, because the room's width is worked out from the records in listGifts.
  ExtendRoom();
  return box;
}

void World::LateGiftShow(int index, engine::Vector3 pos) {
  StartCoroutine([](World* self, int at, engine::Vector3 where) -> engine::Routine {
    co_await engine::WaitForSeconds{0.5};
    // The range is checked after the wait because the list can shrink in the meantime, for example
    // when another box is opened.
    if (at >= 0 && at < static_cast<int>(self->listGifts.list.size())) self->MakeGiftBox(self->listGifts.list[at], where);
  }(this, index, pos));
}

// Rebuilds the boxes from the saved list, which replaces listGifts. All but the last entry appear
// at once, while the last goes through LateGiftShow and follows half a second later. The sound
// plays once, for the first gift placed.
void World::PlaceSavedGifts() {
  if (!SavedData::HasKey(GIFT_LIST)) return;
  listGifts = ReadSavedGifts();
  ItemsDisplay* display = ItemsDisplay::instance();
  int n = static_cast<int>(listGifts.list.size());
  bool first = true;
  for (int i = 0; i < n; ++i) {
    std::shared_ptr<GiftData> record = listGifts.list[i];
    float x = record->x;
    float z = record->z;
    engine::GameObject* item = nullptr;
    // Only an item gift stands for a room item: a coin, machine, rack or Christmas record takes none out of
    // the line (its x is where it stood).
    bool itemGift = record->type == static_cast<int>(GiftboxType::ItemLevel);
    if (display && itemGift)
      item = record->giftName.empty() ? display->GetNextItemInLine() : display->GetItemByName(record->giftName);
    if (item) {
      // The item's present place wins over the saved one. This also removes the random shift from
      // CreateGift: an item at 6 whose gift was saved at 6.3 gets its box at 6.
      if (item->transform()->position().x != x) {
        x = item->transform()->position().x;
        z = item->transform()->position().z;
        record->x = x;
        record->z = z;
      }
      // Fills in the name for a record saved without one, so that OpenGift knows which item to
      // hand over.
      record->giftName = display->GetToyGiftNameByItem(item);
    } else if (itemGift && x == 0) {
      continue;  // its room item is gone and it has no place of its own
    }
    if (first) Play(Sounds::GiftAppear, "World::PlaceSavedGifts");
    first = false;
    if (i == n - 1) {
      // The record's x is already up to date here, so the room is widened for the last box before
      // that box appears.
      ExtendRoom();
      LateGiftShow(n - 1, {x, GetYFromZ(z), z});
    } else {
      MakeGiftBox(record, {x, GetYFromZ(z), z});
      ExtendRoom();
    }
    // Runs for each gift placed, so the last one decides where the view ends up.
    CenterCameraOn(x);
  }
}

void World::DebugUnlockNextItem() {
  if (!SavedData::HasKey(GIFT_LIST)) return;
  // The boxes standing now go first, so the list is not shown twice.
  for (auto& record : listGifts.list)
    if (record && record->go) engine::Destroy(record->go.get());
  PlaceSavedGifts();
}

void World::OpenGift(Giftbox& box) {
  std::shared_ptr<GiftData> record = box.giftData;
  engine::Vector3 at = box.transform()->position();
  ItemsDisplay* display = ItemsDisplay::instance();
  switch (box.type) {
    case GiftboxType::Coins:
      SavedData::SetInt("CoinGiftActive", 0);
      engine::Log::Info("Added 5 coins to world");
      if (CoinSpawner* spawner = CoinSpawner::instance()) {
        spawner->SpawnCoins(at, 0.9f, 5);
      } else {
        engine::Log::Warning("Giftbox::Touched: no coin spawner for the coin gift");
      }
      break;
    case GiftboxType::ItemLevel: {
      std::string name = record ? record->giftName : "";
      if (display) display->SetItemOwnedByName(name);
      Pipwick::GoogleAnalytics::TrackEvent("Got Toy", name);
      if (display) display->DisplayItems();
      break;
    }
    case GiftboxType::MatchingMachine: {
      SavedData::SetInt("MatchingMachine", 1);
      engine::GameObject* go = templateMatchingMachine ? engine::Content::Instantiate(templateMatchingMachine, gameParent()) : nullptr;
      if (!go) {
        engine::Log::Warning("Giftbox::Touched: no merging machine template");
        break;
      }
      machine = FirstWith<IMachine>(go);
      auto* saveable = go->AddComponent<Saveable>();
      // The same key is used for the component and for the position recorded next, so the machine
      // has a recorded place from the start. SavePosition only keeps it in memory until
      // WriteRecordedPositions runs.
      saveable->key = "MatchingMachine";
      SavePosition(saveable->key, go->transform()->position());
      break;
    }
    case GiftboxType::ClothesRack:
      SavedData::SetInt("ClothesRackOwned", 1);
      if (ClothesRack) ClothesRack->SetActive(true);
      break;
    case GiftboxType::ToyCar: {
      IChristmasContentController* tree = ChristmasTreeInstance();
      if (!tree) {
        engine::Log::Warning("Giftbox::Touched: no Christmas tree for the Christmas gift");
        break;
      }
      tree->OnChristmasGiftTouched();
      if (tree->rewardType() == ChristmasRewardType::Item) {
        ExtendRoom();
        // The view moves to the magic plant itself (not by its x from where the camera stands).
        RoomItem* plant = display ? display->GetToyByName("ToyMagicPlant") : nullptr;
        if (plant && plant->item) CenterCameraOn(plant->item->transform()->position().x);
      }
      break;
    }
  }
  // The record must leave the list before the save, or the opened gift would come back with the
  // next PlaceSavedGifts.
  if (record) std::erase(listGifts.list, record);
  SaveGifts();
  Play(Sounds::BoxOpen, "Giftbox::Touched");
  SpawnStarBurst(at);
  engine::Destroy(box.gameObject());
}

// --- the clothes rack ---

void World::TryInitClothesRack() {
  // Hidden first and shown again only if owned, so the result does not depend on the rack's state
  // in the scene. An unowned rack is offered as a gift as soon as one pet has a hat.
  if (ClothesRack) ClothesRack->SetActive(false);
  if (SavedData::GetInt("ClothesRackOwned", 0) == 1) {
    if (ClothesRack) ClothesRack->SetActive(true);
    return;
  }
  for (auto& pet : animals)
    if (pet && DoesHatExist(pet.get())) {
      InitClothesRackGift();
      return;
    }
}

void World::InitClothesRackGift() {
  if (SavedData::GetInt("ClothesRackUnlocked", 0) != 0) return;
  // Must be set before CreateGift. That call extends the room, and measuring the room leads back
  // here through GetClothingRackMinMax and TryInitClothesRack; the flag ends that second pass,
  // which would otherwise create gifts without end.
  SavedData::SetInt("ClothesRackUnlocked", 1);
  // Without a rack object the position is not custom, so CreateGift uses the camera's x.
  CreateGift(GiftboxType::ClothesRack, ClothesRack != nullptr,
             ClothesRack ? ClothesRack->transform()->position() : engine::Vector3{}, true);
}

// --- room width ---

engine::Vector2 World::GetPaintingsMinMax() const {
  // Starting from zero keeps the room's centre in the range: paintings at 3 and 6 give {0, 6}, not
  // {3, 6}.
  engine::Vector2 mm{0, 0};
  for (auto& painting : paintings) {
    auto* p = InterfaceOf<IPainting>(painting.get());
    if (!p || p->willDestroy()) continue;
    float x = painting->transform()->position().x;
    mm.x = std::min(mm.x, x);
    mm.y = std::max(mm.y, x);
  }
  return mm;
}

engine::Vector2 World::GetGiftsMinMax() const {
  engine::Vector2 mm{0, 0};
  // Works from the records and not from the boxes, so a gift whose box is still waiting in
  // LateGiftShow already counts.
  for (auto& record : listGifts.list) {
    if (!record) continue;
    mm.x = std::min(mm.x, record->x);
    mm.y = std::max(mm.y, record->x);
  }
  return mm;
}

engine::Vector2 World::GetClothingRackMinMax() {
  // Measuring has side effects: this sets the rack's visibility and may even create its gift, and
  // it must run before the active check below.
  TryInitClothesRack();
  // The rack can only widen the left side: at x -9 it gives {-9, 0}.
  if (ClothesRack && ClothesRack->activeSelf()) return {ClothesRack->transform()->position().x, 0};
  return {0, 0};
}

engine::Vector2 World::GetRoomWidth() {
  float left = 0, right = 0;
  // Only ever widens the running range, so the order of the sources does not affect the result and
  // a source that returns zeros changes nothing.
  auto consider = [&](engine::Vector2 minMax) {
    left = std::min(left, minMax.x);
    right = std::max(right, minMax.y);
  };
  if (ItemsDisplay* display = ItemsDisplay::instance()) consider(display->GetMinMax());
  if (auto* shelf = InterfaceOf<ITrophies>(trophies.get())) consider(shelf->GetMinMax());
  consider(GetPaintingsMinMax());
  consider(GetGiftsMinMax());
  consider(GetClothingRackMinMax());
  auto* shirt = InterfaceOf<IFootballTrophies>(footballTrophies.get());
  // An active shirt at 11 asks for 13.5, while an inactive or missing one gives 0 and has no
  // effect.
  float football = shirt && shirt->IsActive() ? footballTrophies->transform()->position().x + 2.5f : 0;
  consider({football, football});
  if (engine::Camera* camera = engine::Camera::main()) {
    // A half view of 8 asks for 5 on each side.
    float v = HalfViewWidth(camera) - 3;
    consider({-v, v});
  }
  consider({-4, 4});
  // Returned as two distances from the centre and not as coordinates: a range of -9 to 13.5
  // becomes {9, 13.5}.
  return {std::fabs(left), std::fabs(right)};
}

void World::MoveWalls() {
  // The walls stand one unit inside the widths: a left width of 8 puts the wall at -7, a right
  // width of 8 at 7.
  if (leftWall) leftWall->transform()->SetLocalPosition({1 - room_width_left_, 2.1f, 5});
  if (rightWall) rightWall->transform()->SetLocalPosition({room_width_right_ - 1, 2.1f, 5});
}

void World::ExtendRoom() {
  // Measured afresh each time, so the room can also shrink. GetRoomWidth gives at least 4 per
  // side, which makes each width at least 8 with the margin.
  engine::Vector2 width = GetRoomWidth();
  room_width_left_ = width.x + 4;
  room_width_right_ = width.y + 4;
  MoveWalls();
}

void World::ExtendRoomWidth(float x) {
  // The normal width comes first, then at most one side grows to leave 5 units beyond x. From
  // widths of 8, x = -6 gives a left width of 11 and x = 12.5 a right width of 17.5. A later
  // ExtendRoom drops this extra width unless its own sources ask for it.
  ExtendRoom();
  if (x - 5 < -room_width_left_) {
    room_width_left_ = 5 - x;
    MoveWalls();
  } else if (room_width_right_ < x + 5) {
    room_width_right_ = x + 5;
    MoveWalls();
  }
}

// --- positions and the per-frame work ---

void World::SavePosition(const std::string& key, engine::Vector3 pos) { savedPositions[key] = {pos.x, pos.z}; }

void World::Update() {
  // The second grown pet brings the machine's gift. The flag is set at once, so the following
  // frames do not create another.
  if (!matchingMachineUnlocked && GrownPetCount() > 1) {
    matchingMachineUnlocked = true;
    SavedData::SetInt("MatchingMachineUnlocked", 1);
    CreateGift(GiftboxType::MatchingMachine, true, {0, 0, 0}, true);
  }
  trashSpawnTimer += static_cast<float>(engine::Time::deltaTime());
  // The interval is worked out anew each frame, so a pet that grows up shortens the wait already
  // running.
  if (trashSpawnTimer > GetTrashSpawnInterval()) {
    trashSpawnTimer = 0;
    DropRandomTrash();
    SaveTrash();
  }
}
