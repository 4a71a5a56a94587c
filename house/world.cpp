/*
 * Ties the house controller to its scene: a process-wide slot holds the live instance, content
 * values fill its fields, and the camera helpers work from the room's widths. Awake must run
 * before anything asks for the instance or the shell's room and touch services, since it fills the
 * slot and registers the same object for both. Destruction undoes this only where this house is
 * still the one recorded.
 */
#include "house/world.h"

#include "engine/math.h"
#include "engine/process_state.h"
#include "house/room/decoration.h"
#include "house/room/decoratable.h"
#include "shell/house_services.h"

namespace {
engine::Ref<World>& InstanceSlot() {
  static engine::Ref<World> slot;
  return slot;
}
// The slot and the hand-over values are static and outlive a house scene, so they need this
// explicit return to their starting values.
engine::ProcessState::Registrar reset("World", [] {
  InstanceSlot() = nullptr;
  World::newPainting = -1;
  World::recipientAnimalKey.clear();
  World::firstRun = true;
});
}  // namespace

World* World::Instance() { return InstanceSlot().get(); }

void World::Load(const engine::Values& v) {
  v.Get("animalIds", animalIds);
  v.Get("timersEggHatch", timersEggHatch);
  v.Get("coinsAfterSleep", coinsAfterSleep);
  v.Get("templateAnimalBaby", templateAnimalBaby);
  v.Get("templateAnimal", templateAnimal);
  v.Get("templateStarExplode", templateStarExplode);
  v.Get("templateMatchingMachine", templateMatchingMachine);
  v.Get("templatesTrash", templatesTrash);
  v.Get("templateCoin", templateCoin);
  v.Get("poofFX", poofFX);
  v.Get("toyInteractFX", toyInteractFX);
  v.Get("templateFXStars", templateFXStars);
  v.Get("templateGiftCoins", templateGiftCoins);
  v.Get("gameParent", gameParentObject);
  v.Get("shadowParent", shadowParentObject);
  v.Get("ClothesRack", ClothesRack);
  v.Get("leftWall", leftWall);
  v.Get("rightWall", rightWall);
  v.Get("gameCamera", gameCamera);
  v.Get("camMovement", camMovement);
  v.Get("toys", toys);
  v.Get("VegetableSprites", VegetableSprites);
  LoadRoomFields(v);
  LoadStartupFields(v);
  LoadShopFields(v);
  LoadBedFields(v);
}

void World::Awake() {
  InstanceSlot() = this;
  savedPositions.clear();
  RegisterServices();
}

void World::OnDestroy() {
  resolution_change_.Reset();
  UnregisterServices();
  // The comparison keeps a house whose Awake ran before this one's destruction in the slot.
  if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
}

// The one place where the house joins the shell's registries.
void World::RegisterServices() {
  HouseServices::Set(HouseServices::room, this);
  HouseServices::Set(HouseServices::house, this);
}

void World::UnregisterServices() {
  if (HouseServices::Get(HouseServices::room, "World::UnregisterServices") == this)
    HouseServices::Clear(HouseServices::room);
  if (HouseServices::Get(HouseServices::house, "World::UnregisterServices") == this)
    HouseServices::Clear(HouseServices::house);
}

engine::Camera* World::HouseCamera() const {
  if (gameCamera) return gameCamera.get();
  return engine::Camera::main();
}

// With orthographic size 5 and aspect 2, h is 10; in a room 20 wide each way the range is [-10,
// 10], so x = 15 puts the camera at 10 and the view ends at the wall edge. The range is valid only
// while both widths together reach 2h.
void World::CenterCameraOn(float x) {
  engine::Camera* camera = HouseCamera();
  if (!camera) return;
  float h = camera->orthographicSize * camera->aspect();
  engine::Vector3 p = camera->transform()->position();
  p.x = engine::Mathf::Clamp(x, h - room_width_left_, room_width_right_ - h);
  camera->transform()->SetPosition(p);
}

bool World::ObjIsInCameraArea(const engine::GameObject* object) {
  // This tests against the main camera even when `gameCamera` is set, and compares the object's
  // origin alone, so a wide object counts as outside once its origin leaves the view.
  engine::Camera* camera = engine::Camera::main();
  if (!object || !camera) return false;
  float h = camera->orthographicSize * camera->aspect();
  float cx = camera->transform()->position().x;
  float x = object->transform()->position().x;
  return cx - h <= x && x <= cx + h;
}
