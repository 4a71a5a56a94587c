// Rebuilding the saved room when the house starts, and the look-ups over the house's pets.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/random.h"
#include "foundation/math_utils.h"
#include "foundation/saved_data.h"
#include "foundation/system_utils.h"
#include "house/catalogue/animal_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/catalogue/animal_manager_data.h"
#include "house/neighbours.h"
#include "house/pet_keys.h"
#include "house/coins/coin_spawner.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/pets/animal_behaviour.h"
#include "house/saveable.h"
#include "house/room/decoration.h"
#include "house/room_items/items_display.h"
#include "house/menus/games_manager.h"
#include "house/ui/canvas_references.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"
#include "shell/depth/collision_detector.h"
#include "shell/input/touchable.h"

using Pipwick::SavedData;

// The result is never later than the present on any path, so the time away derived from it is
// never negative. With no saved time it is the present itself, which counts as no time away.
engine::DateTime World::ReadLastTime() {
  engine::DateTime now = engine::WallClock::Now();
  if (!SavedData::HasKey(PetKeys::LAST_TIME)) return now;
  std::string text = SavedData::GetString(PetKeys::LAST_TIME, "");
  engine::DateTime last;
  if (engine::DateTime::TryParseIsoText(text, engine::DateTime::Kind::Local, last)) return last > now ? now : last;  // a clock set back: no time away
  // Texts of older versions were written in the device culture: the culture search, then a date ahead of
  // now is taken to have day and month exchanged.
  last = Pipwick::SystemUtils::DateTimeParse(text, now);
  if (last <= now) return last;
  // The month and day arguments are exchanged here. Read on 10 March, a text taken as 3 May lies
  // ahead and becomes 5 March. A day above 12 cannot serve as a month, so such a date counts as no
  // time away. The swapped date starts at midnight, as its time of day is dropped.
  if (!engine::DateTime::IsValid(last.Year(), last.Day(), last.Month())) return now;
  engine::DateTime swapped = engine::DateTime::FromParts(last.Year(), last.Day(), last.Month(), 0, 0, 0, 0, now.kind);
  return swapped > now ? now : swapped;
}

// The order matters: pets and gifts come first because the room's widths and the trash limits
// depend on them, then the widths, the decorations and the trash. The summary is logged last, when
// the counts are final.
void World::LoadData() {
  if (ItemsDisplay* display = ItemsDisplay::instance()) {
    // The Christmas tree and calendar stand in the room by today's date, so their flags are set first.
    display->CheckChristmasContentAvailability();
    display->DisplayItems();
  }

  PlaceSavedGifts();

  animalId = SavedData::GetInt(PetKeys::ANIMAL_ID, 0);
  if (CanvasReferences* canvas = CanvasReferences::Instance(); canvas && canvas->gamesManager)
    canvas->gamesManager->gameObject()->SetActive(SavedData::GetInt("GamesUnlocked", 0) == 1);
  if (CoinsBar* bar = coinsBar.get()) {
    bar->value = SavedData::GetInt("Coins", 0);
    bar->UpdateText();
  }

  // Each catalogue entry is offered, and SpawnAnimal itself turns down the kinds that have no
  // saved life stage.
  if (AnimalManagerData* catalogue = AnimalManagerData::Instance())
    for (const auto& entry : catalogue->animalDict) SpawnAnimal(entry.Key, entry.Value, 0);

  TryInitClothesRack();

  if (SavedData::GetInt("MatchingMachine", 0) == 1 && templateMatchingMachine) {
    engine::GameObject* made = engine::Content::Instantiate(templateMatchingMachine, gameParent());
    machine = nullptr;
    // The machine is kept as the component that implements IMachine, whatever its concrete type.
    // Without one, machine stays null although the object stands in the room.
    for (auto& c : made->components())
      if (dynamic_cast<IMachine*>(c.get())) machine = c.get();
    made->AddComponent<Saveable>()->key = "MatchingMachine";
  }

  lastTimeLeft = ReadLastTime();

  // Gifts and pets must already stand here, since a gift far to the side widens the room: one at x
  // 12 gives a right width of 16.
  ExtendRoom();
  // Decorations are judged against the room's final widths (those that start later judge themselves
  // when they start, after this).
  for (auto& decoration : decorations)
    if (decoration) decoration->Init();

  int grown = GrownPetCount();
  // Four grown pets give √20 ≈ 4.47, so a limit of 4. With no grown pets the limit is 0 and no
  // saved trash is restored.
  int limit = engine::Mathf::RoundToInt(static_cast<float>(std::sqrt(5.0 * grown)));
  LoadTrash(limit);

  double away = engine::WallClock::Now().SecondsSince(lastTimeLeft);
  // Only whole spans of OFFLINE_TRASH_SECONDS count. With spans of 300 s, one pet and 240 s away
  // give 0, while 300 s give √2, rounded to 1. The max keeps a negative time from reaching the
  // square root.
  int offline = engine::Mathf::RoundToInt(
      static_cast<float>(std::sqrt(2.0 * grown * std::floor(std::max(0.0, away) / OFFLINE_TRASH_SECONDS))));
  // The limit is applied to the new pieces alone, not to the total: with a limit of 4, two saved
  // pieces and a long absence end in six.
  for (int i = 0, n = std::min(offline, limit); i < n; ++i) {
    DropRandomTrash();
    SaveTrash();
  }

  loadingCompleted = true;

  // The newborns list can hold empty references, so its size would count too many.
  int babies = static_cast<int>(std::count_if(newborns.begin(), newborns.end(), [](const auto& b) { return bool(b); }));
  CoinSpawner* spawner = CoinSpawner::instance();
  size_t floorCoins = spawner ? spawner->spawnCoins.size() : 0;
  char room[64];
  std::snprintf(room, sizeof room, "%g|%g", roomWidthLeft(), roomWidthRight());
  engine::Log::Info("World: room loaded: " + std::to_string(grown) + " grown pets, " + std::to_string(babies) +
                    " eggs and newborns, " + std::to_string(listTrash.list.size()) + " trash, " +
                    std::to_string(listGifts.list.size()) + " gifts, " + std::to_string(floorCoins) +
                    " coins, room " + room);
}

// Restores one kind from its saved life stage: stages from Baby upwards become grown pets, lower
// ones go through CreateEgg. A missing stage reads as -1 and restores nothing, and a kind already
// in the house is skipped, so a repeated call makes no duplicate.
void World::SpawnAnimal(const std::string& animalKey, const AnimalsData& data, int) {
  if (!PetKeys::IsPet(data.animalType)) return;
  std::string kind = PetKeys::Kind(data.animalType);
  int life = SavedData::GetInt(PetKeys::LifeStage(data.animalType), -1);
  if (AnimalExists(data.animalType)) {
    engine::Log::Info("return spawn animal key: " + animalKey);
    return;
  }
  if (life < 0) return;
  if (life > static_cast<int>(AnimalLifeTypes::Adult)) {
    engine::Log::Warning("World::SpawnAnimal: " + kind + " has the unknown life type " + std::to_string(life) +
                         "; restored as an adult");
    life = static_cast<int>(AnimalLifeTypes::Adult);
  }
  engine::Vector3 at = GetPosition(kind);
  // The integer division below turns this into a depth of 0 or 1: 57 gives 0 and 157 gives 1.
  int r = engine::Random::Range(0, 200);
  if (life >= static_cast<int>(AnimalLifeTypes::Baby)) {
    // The saved z sets the starting height through FLOOR_SLOPE and is not used as depth.
    engine::Vector3 p{at.x, at.z / FLOOR_SLOPE, static_cast<float>(r / 100)};
    for (auto* collider : engine::Physics::OverlapSphere(p, 0.1f))
      if (collider && collider->gameObject() && collider->gameObject()->GetComponent<CollisionDetector>()) {
        // The origin is taken as it is, without a second overlap test.
        p = {0, 0, 0};
        break;
      }
    SpawnGrownPet(animalKey, data, static_cast<AnimalLifeTypes>(life), p);
    return;
  }
  engine::Log::Info("spawn animal key: " + animalKey);
  // An egg keeps only its saved x; height and depth are fixed.
  engine::Vector3 start{at.x, EGG_Y, EGG_Z};
  if (SavedData::GetInt("ChristmasGiftCollected", 0) == 1 && data.animalType == AnimalTypes::polarBear)
    start = {at.x, SPECIAL_Y, SPECIAL_Z};
  // The identity carries the saved number, so FindAnimalByID can still match the pet by it once it
  // is among the grown ones.
  auto identity = std::make_shared<AnimalData>();
  identity->Init(data.animalType, static_cast<AnimalLifeTypes>(life));
  identity->id = SavedData::GetInt(PetKeys::Number(data.animalType), 0);
  if (AnimalBabyBehaviour* baby = CreateEgg(start, animalKey, identity))
    baby->gameObject()->AddComponent<Saveable>()->key = kind;
}

// Cutting keeps the records at the front of the list: five saved with a limit of 3 leave the first
// three. Without a saved list, listTrash is left as it was.
void World::LoadTrash(int limit) {
  if (!SavedData::HasKey("TrashList")) return;
  listTrash = ReadSavedTrash();  // records of no trash kind are dropped there
  if (static_cast<int>(listTrash.list.size()) > limit) listTrash.list.resize(static_cast<size_t>(std::max(0, limit)));
  for (auto& record : listTrash.list) CreateTrashObject(record);
}

// The key, life stage and kind are set before InitStart, so they are in place when it runs; the
// pet joins the house's list only afterwards.
void World::SpawnGrownPet(const std::string& animalKey, const AnimalsData& data, AnimalLifeTypes life, engine::Vector3 p) {
  if (!templateAnimal) {
    engine::Log::Error("World: no grown-pet template; " + animalKey + " is not restored");
    return;
  }
  engine::GameObject* made = engine::Content::Instantiate(templateAnimal, p, gameParent());
  auto* pet = made->GetComponentInChildren<AnimalBehaviour>(true);
  if (!pet) {
    engine::Log::Error("World: the grown-pet template has no AnimalBehaviour");
    // The copy already stands under gameParent, so it is removed rather than left in the room
    // without a behaviour.
    engine::Destroy(made);
    return;
  }
  made->AddComponent<Saveable>()->key = PetKeys::Kind(data.animalType);
  pet->animalKey = animalKey;
  pet->forceInit = true;
  pet->lifeType = life;
  pet->initAs = data.animalType;
  pet->InitStart();
  AddNewAnimal(pet);
  if (AnimalManager* manager = AnimalManager::Instance()) manager->AddOwnedAnimal(animalKey);
  // The widths are refreshed before the view moves to the pet. Clearing the key keeps the hat
  // effect to a single showing.
  if (recipientAnimalKey == animalKey) {
    ExtendRoom();
    CenterCameraOn(p.x);
    recipientAnimalKey.clear();
    pet->ShowHatReceiveFX();
  }
}

// --- Look-ups over the house's pets ---

namespace {
// Gives null for a component that offers no IPetIdentity, so callers check before reading.
const AnimalData* IdentityOf(const engine::Ref<engine::Component>& pet) {
  auto* p = InterfaceOf<IPetIdentity>(pet.get());
  return p ? p->identity() : nullptr;
}
}  // namespace

// The first pet with the number ends the search, and the result is null if that one is not an
// AnimalBehaviour.
AnimalBehaviour* World::FindAnimalByID(int id) const {
  for (const auto& pet : animals)
    if (const AnimalData* identity = IdentityOf(pet); identity && identity->id == id)
      return dynamic_cast<AnimalBehaviour*>(pet.get());
  return nullptr;
}

// A newborn with the same key takes precedence over a grown pet, because the second loop returns
// at once. Null means that neither list has the key.
AnimalLifeTypes World::GetAnimalLifeType(const std::string& animalKey) const {
  AnimalLifeTypes life = AnimalLifeTypes::Null;
  for (const auto& pet : animals) {
    auto* grown = dynamic_cast<AnimalBehaviour*>(pet.get());
    const AnimalData* identity = IdentityOf(pet);
    if (grown && identity && grown->animalKey == animalKey) {
      life = identity->lifeType;
      break;
    }
  }
  for (const auto& baby : newborns)
    if (auto* b = dynamic_cast<AnimalBabyBehaviour*>(baby.get()); b && b->animalData && b->animalKey() == animalKey)
      return b->animalData->lifeType;
  return life;
}

// The first pet of the kind decides. Newborns are not searched, so an egg gives false, as does a
// grown pet still at the Baby stage.
bool World::IsSkinActive(const std::string& kindName) const {
  for (const auto& pet : animals)
    if (const AnimalData* identity = IdentityOf(pet); identity && kindName == AnimalKindName(identity->type))
      return identity->lifeType == AnimalLifeTypes::Adult;
  return false;
}
