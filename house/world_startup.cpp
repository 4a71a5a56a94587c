// The house controller's start, the placement of pets and eggs, and what it writes when the application
// is left.

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/content.h"
#include "engine/culture.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "foundation/google_analytics.h"
#include "foundation/math_utils.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/catalogue/pet_numbers.h"
#include "house/migration/item_system_migrator.h"
#include "house/neighbours.h"
#include "house/pets/ai_manager.h"
#include "house/pet_keys.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/pets/animal_behaviour.h"
#include "house/spawn_data.h"
#include "house/ui/canvas_references.h"
#include "house/ui/popup_controller.h"
#include "house/world.h"
#include "shell/audio/music_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"
#include "shell/depth/scale_by_z.h"
#include "shell/input/pip_touch.h"
#include "shell/scenes/scene_transition_manager.h"
#include "shell/screen/resolution_change_manager.h"
#include "shell/session_data.h"

using Pipwick::SavedData;

namespace {

// Silently plays nothing when no sound controller exists, so callers need no check of their own.
void PlaySound(Sounds sound) {
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(sound);
}

// The first component anywhere in the loaded scenes (inactive ones included) that is an I.
template <class I>
I* FindInterface() {
  for (auto* c : engine::AllComponents(true))
    if (auto* i = dynamic_cast<I*>(c)) return i;
  return nullptr;
}

}  // namespace

// GameStarted comes before the session event because it sends the page view "Room", which has to
// be queued first.
void World::Start() {
  if (auto* fade = SceneTransitionManager::instance()) fade->FadeIn();
  // Either key holding 1 unlocks the machine; any other value, or neither key, leaves it locked.
  matchingMachineUnlocked =
      SavedData::GetInt("MatchingMachineUnlocked", 0) == 1 || SavedData::GetInt("MatchingMachine", 0) == 1;
  GameStarted();
  if (auto* migrator = ItemSystemMigrator::instance()) migrator->TryMigrateItems();
  // The flag is static and outlives the scene, so coming back from a mini-game starts the house
  // again without a second session event.
  if (firstRun) {
    Pipwick::GoogleAnalytics::TrackEvent("Game Session", std::to_string(SavedData::session_num));
    firstRun = false;
  }
  ScaleByZ::offs = 0;
  engine::Application::SetTargetFrameRate(60);
  if (auto* music = MusicController::instance()) music->PlayMainSoundtrack();
  // The handler captures this, so the subscription is held in a member: it must end with the
  // house, or a later size change would call into a destroyed object.
  if (auto* resolution = ResolutionChangeManager::Instance())
    resolution_change_ = resolution->OnResolutionChange.Subscribe([this](int, int) { ExtendRoom(); });
}

// Works in a fixed order: trophies and paintings are set up, LoadData restores the room, then the
// painting, seed pack and advert coins are handed over, and last comes the starter egg. Most scene
// references may be empty, in which case their step is skipped.
void World::GameStarted() {
  if (engine::Preferences::GetInt("gameLaunched", 0) != 1) engine::Preferences::SetInt("gameLaunched", 1);

  auto* shirt = InterfaceOf<IFootballTrophies>(footballTrophies.get());
  auto* shelf = InterfaceOf<ITrophies>(trophies.get());
  if (shirt) shirt->Init();
  if (shelf) shelf->InitTrophies();
  engine::Camera* camera = HouseCamera();
  // Changes x only, so the camera keeps its height and depth. It sets x outright: when both trophy
  // flags are set, the later move wins and the camera ends at the shirt.
  auto moveCamera = [camera](float x) {
    if (!camera) return;
    engine::Vector3 p = camera->transform()->position();
    p.x = x;
    camera->transform()->SetPosition(p);
  };
  // A waiting trophy replaces the display of the newest one. The reward does not depend on the
  // shelf being set; only the camera move does.
  if (SavedData::GetInt("scrollToTrophy", 0) == 1) {
    if (trophies) moveCamera(trophies->transform()->position().x);
    GiveBasketballReward();
  } else if (shelf) {
    shelf->DisplayNewTrophy();
  }
  if (SavedData::GetInt("ScrollToFootballTrophy", 0) == 1 && footballTrophies) {
    // Half the view width in world units. With orthographic size 5 and aspect 1.6 it is 8, so a
    // shirt at x 11 extends the room to 19, just enough for a camera centred on the shirt to stay
    // inside.
    float h = camera ? camera->orthographicSize * camera->aspect() : 0;
    float x = footballTrophies->transform()->position().x;
    ExtendRoomWidth(x + h);
    moveCamera(x);
    GiveFootballReward();
  }
  for (auto& painting : paintings)
    if (auto* p = InterfaceOf<IPainting>(painting.get())) p->InitPainting();
  Pipwick::GoogleAnalytics::TrackPageview("Room");

  LoadData();

  // A negative number means that no picture is waiting; valid numbers run from 0 to one below the
  // count of frames.
  if (newPainting >= 0) {
    // The colouring game hands over a picture number; one without a frame here is dropped, never used.
    engine::Component* painting =
        newPainting < static_cast<int>(paintings.size()) ? paintings[static_cast<size_t>(newPainting)].get() : nullptr;
    if (painting) {
      CenterCameraOn(painting->transform()->position().x);
      GivePaintingCoins(newPainting);
      PlaySound(Sounds::BoxOpen);
    } else {
      engine::Log::Warning("World::GameStarted: no painting " + std::to_string(newPainting) + " in the house (" +
                           std::to_string(paintings.size()) + " frames); ignored");
    }
    // Reset whether or not a frame was found: the value is static, so the next house start would
    // otherwise handle the same picture again.
    newPainting = -1;
  }

  int seedPack = 0;
  if (SessionData::TryGetInt("MinigameSeedPack", seedPack)) {
    // Removed before the garden is looked up, so a pack is handed over at most once, even when the
    // garden is absent or inactive.
    SessionData::UnsetInt("MinigameSeedPack");
    if (gardenToy) {
      // Stops to the right of the garden instead of centring on it: a garden at x 14 puts the
      // camera at 17.5.
      moveCamera(gardenToy->transform()->position().x + 3.5f);
      if (gardenToy->gameObject()->activeInHierarchy()) {
        // A made-up touch at screen point 0, 0 takes the garden through its usual touch handling
        // before the pack is added to the window.
        if (auto* garden = InterfaceOf<ITouchReceiver>(gardenToy.get()))
          garden->OnTouch(std::make_shared<PipTouch>(0.0f, 0.0f, camera));
        // The seed window of the canvas's garden popup; without a canvas, the scene's.
        CanvasReferences* canvas = CanvasReferences::Instance();
        IGardenSeedWindow* window = canvas && canvas->gardenPopup
                                        ? canvas->gardenPopup->gameObject()->GetComponentInChildren<IGardenSeedWindow>(true)
                                        : nullptr;
        if (!window) window = FindInterface<IGardenSeedWindow>();
        if (window) window->AddAnimatedSeedPack(seedPack);
      }
    }
  }

  if (SavedData::GetInt("CoinsFromWinAd", 0) > 0) GiveWinGameAdCoins();

  AnimalManager* manager = AnimalManager::Instance();
  // Ownership decides here, not whether a cat stands in the room. CreateEgg records the cat as
  // owned, so later starts make no second starter egg.
  if (manager && !manager->IsAnimalOwned("cat")) {
    auto identity = std::make_shared<AnimalData>();
    identity->Init(AnimalTypes::cat, AnimalLifeTypes::Egg);
    identity->id = PetNumbers::Allocate(AnimalTypes::cat);
    CreateEgg({0, EGG_Y, EGG_Z}, "cat", identity);
  }

  if (CanvasReferences* canvas = CanvasReferences::Instance()) canvas->ActivateNoDecorateGroup();
  CheckForCompletedGame();
}

// --- Pets and eggs ---

AnimalBabyBehaviour* World::BabyOf(engine::GameObject* object) {
  return object ? object->GetComponentInChildren<AnimalBabyBehaviour>(true) : nullptr;
}

// Returns null when the template is missing or lacks the baby component; the second case also
// destroys the object just made, so no half-built egg stays in the room.
AnimalBabyBehaviour* World::CreateEgg(engine::Vector3 pos, const std::string& animalKey,
                                      const std::shared_ptr<AnimalData>& data) {
  if (!templateAnimalBaby) {
    engine::Log::Error("World: no egg template; the egg of " + animalKey + " is not made");
    return nullptr;
  }
  engine::GameObject* egg = engine::Content::Instantiate(templateAnimalBaby, pos, gameParent());
  AnimalBabyBehaviour* baby = BabyOf(egg);
  if (!baby) {
    engine::Log::Error("World: the egg template has no AnimalBabyBehaviour");
    engine::Destroy(egg);
    return nullptr;
  }
  baby->animalData = data;
  baby->SetAnimalKey(animalKey);
  // Recorded only once the egg exists, so a failed creation does not mark the kind as owned.
  if (AnimalManager* manager = AnimalManager::Instance()) manager->AddOwnedAnimal(animalKey);
  return baby;
}

// Only newborns block a place, grown pets do not, and empty entries are skipped. The comparison is
// strict: with an egg at 2, x 2.5 is taken but x 1 is free.
bool World::IsEggPosAvailable(float xPos) const {
  for (const auto& baby : newborns)
    if (baby && std::fabs(baby->transform()->position().x - xPos) < 1) return false;
  return true;
}

// Tries -2, 2, -4, 4 and so on; with eggs at -2, 2 and -4 it returns 4. The loop ends because
// slots lie at least 2 apart and an egg blocks only places less than 1 away, so each egg rules out
// at most one slot.
float World::GetEggXPos(int) const {
  for (int magnitude = 2;; magnitude += 2) {
    if (IsEggPosAvailable(static_cast<float>(-magnitude))) return static_cast<float>(-magnitude);
    if (IsEggPosAvailable(static_cast<float>(magnitude))) return static_cast<float>(magnitude);
  }
}

// A position recorded in memory wins and is used without a check for other eggs; its second
// coordinate holds z. Otherwise the saved text is read, and y is 0 in both cases.
engine::Vector3 World::GetPosition(const std::string& key) {
  if (auto it = savedPositions.find(key); it != savedPositions.end()) return {it->second.x, 0, it->second.y};
  float x;
  if (SavedData::HasKey(key + "x")) {
    x = Pipwick::MathUtils::ParseFloat(SavedData::GetString(key + "x", "0"), 0);
    // Compares only with eggs already placed, so the load order decides who keeps a contested
    // place. A saved -3.5 next to an egg at -4 moves to the next free slot.
    if (!IsEggPosAvailable(x)) x = GetEggXPos();
  } else {
    x = GetEggXPos();
  }
  float z = Pipwick::MathUtils::ParseFloat(SavedData::GetString(key + "z", "0"), 0);
  return {x, 0, z};
}

void World::SpawnNewEgg(const std::string& animalKey) {
  engine::Log::Info("SpawnNewEgg key: " + animalKey);
  SpawnNewEggAtPosition(animalKey, {GetEggXPos(), NEW_EGG_Y, NEW_EGG_Z});
}

// The kind is checked before anything else happens, so a rejected key plays no sound, takes no
// number and leaves the camera alone.
void World::SpawnNewEggAtPosition(const std::string& animalKey, engine::Vector3 pos) {
  AnimalManager* manager = AnimalManager::Instance();
  AnimalTypes kind = manager ? manager->GetAnimalData(animalKey).animalType : AnimalTypes::None;
  if (!PetKeys::IsPet(kind)) {
    engine::Log::Error("World::SpawnNewEggAtPosition: no catalogue pet " + animalKey);
    return;
  }
  PlaySound(Sounds::Buy);
  auto identity = std::make_shared<AnimalData>();
  identity->Init(kind, AnimalLifeTypes::Egg);
  identity->id = PetNumbers::Allocate(kind);
  CenterCameraOn(pos.x);
  CreateEgg(pos, animalKey, identity);
}

void World::SpawnNewChristmasAnimal(const std::string& key, engine::Vector3 position) {
  SpawnNewEggAtPosition(key, position);
}

void World::SpawnObject(const SpawnData& spawnData, bool specialSpawn) {
  // The house holds one matching machine; a further request is dropped without a sound or a log
  // entry.
  if (spawnData.spawnType == SpawnType::MatchingMachine && machine) return;
  if (!spawnData.spawnTemplate) {
    engine::Log::Error("World::SpawnObject: " + spawnData.name + " has no template");
    return;
  }
  if (spawnData.spawnType == SpawnType::Animal && !PetKeys::IsPet(spawnData.animalType)) {
    engine::Log::Error("World::SpawnObject: " + spawnData.name + " names no pet kind");
    return;
  }
  PlaySound(Sounds::Buy);
  engine::Camera* camera = HouseCamera();
  // Pets go to a free egg slot, other objects to where the camera is looking, or to x 0 without a
  // camera.
  float x = spawnData.spawnType == SpawnType::Animal ? GetEggXPos() : camera ? camera->transform()->position().x : 0;
  engine::Vector3 at = specialSpawn ? engine::Vector3{x, SPECIAL_Y, SPECIAL_Z} : engine::Vector3{x, EGG_Y, EGG_Z};
  engine::GameObject* object = engine::Content::Instantiate(spawnData.spawnTemplate, at, gameParent());
  if (spawnData.spawnType != SpawnType::Animal) return;
  // Every new pet takes the next free number, a special spawn's too, so that no two pets share one.
  auto identity = std::make_shared<AnimalData>();
  identity->Init(spawnData.animalType, AnimalLifeTypes::Egg);
  identity->id = PetNumbers::Allocate(spawnData.animalType);
  if (!specialSpawn) CenterCameraOn(x);
  if (AnimalBabyBehaviour* baby = BabyOf(object)) baby->animalData = identity;
}

// Works on the current house and does nothing without one. The pet joins the list before the
// badges are refreshed, and no check is made for a pet already listed, so call it once per pet.
void World::AddNewAnimal(AnimalBehaviour* animal) {
  World* world = Instance();
  if (!world || !animal) return;
  world->animals.push_back(animal);
  world->RefreshMenuBadges();
  if (auto* m = InterfaceOf<IMachine>(world->machine.get())) {
    if (auto* hint = m->matchingHint()) hint->TryShowHint();
    m->SetMachineIdleAnim();
  }
}

// Looks at the pets and newborns present in the room, not at the ownership AnimalManager records.
// Entries without an identity never match.
bool World::AnimalExists(AnimalTypes kind) const {
  for (const auto& pet : animals)
    if (auto* p = InterfaceOf<IPetIdentity>(pet.get()))
      if (p->identity() && p->identity()->type == kind) return true;
  for (const auto& baby : newborns)
    if (auto* b = dynamic_cast<AnimalBabyBehaviour*>(baby.get()))
      if (b->animalData && b->animalData->type == kind) return true;
  return false;
}

// --- Leaving ---

void World::SaveOnLeave(bool writePositions) {
  // Written on every call, on return as well as on leaving, while positions are written only on
  // leaving. Save comes last so that it covers both.
  SavedData::SetString(PetKeys::LAST_TIME, engine::WallClock::Now().ToIsoText());
  if (writePositions) WriteRecordedPositions();
  SavedData::Save();
}

// Unlike a pause or a loss of focus, quitting records no positions. The load flags are cleared
// before the save.
void World::OnApplicationQuit() {
  SavedData::SetString(PetKeys::LAST_TIME, engine::WallClock::Now().ToIsoText());
  if (AIManager* needs = AIManager::instance()) needs->ClearLoadFlags();
  SavedData::Save();
}

// The two events have opposite senses: losing focus arrives as false, pausing as true, hence the
// negation here and none below.
void World::OnApplicationFocus(bool focus) { SaveOnLeave(!focus); }

void World::OnApplicationPause(bool paused) { SaveOnLeave(paused); }

void World::LoadStartupFields(const engine::Values& v) {
  v.Get("newbornInfo", newbornInfo);
  // The garden is optional: without the key the reference is left untouched.
  if (v.Has("gardenToy")) LoadInterfaceRef<ITouchReceiver>(v, "gardenToy", gardenToy, "World");
}
