#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/input_feed.h"
#include "engine/skeleton/skeleton_data.h"
#include "foundation/saved_data.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/testing/house_fixture.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"
#include "toys/framework/toy_base.h"
#include "toys/toys_components.h"

namespace toys::testing {

/// The pets' animations in the test skeleton, with lengths that frames of 1/64 s add up to exactly: the
/// squat 0.5 s, every other animation 1 s. (`InTheAir` loops where it is played.)
inline float TestAnimationLength(const std::string& name) { return name == "Squat" ? 0.5f : 1.0f; }

/// The test skeleton of grown pets, cached under the packaged name "Pet" so that the pet template uses it:
/// one bone, a skin per pet kind and every animation the pets' set names, less those in `without`.
inline void UseTestPetSkeleton(const std::set<std::string>& without = {}) {
  std::string animations;
#define PAWLINGS_TEST_ANIMATION(name, track)                                                       \
  if (!without.count(#name)) {                                                                     \
    if (!animations.empty()) animations += ", ";                                                   \
    animations += std::string("\"") + #name + "\": {\"duration\": " +                              \
                  std::to_string(TestAnimationLength(#name)) + ", \"bones\": {\"root\": [{\"time\": 0, \"x\": 0}]}}"; \
  }
  PAWLINGS_ANIMAL_ANIMATIONS(PAWLINGS_TEST_ANIMATION)
#undef PAWLINGS_TEST_ANIMATION
  std::string skins = "\"default\": {}";
  for (int kind = 1; kind <= 31; ++kind)
    if (const char* n = AnimalKindName(static_cast<AnimalTypes>(kind)); n && *n) skins += std::string(", \"") + n + "\": {}";
  engine::SkeletonData::FromText(
      "Pet", "{\"bones\": [{\"name\": \"root\"}], \"slots\": [], \"skins\": {" + skins + "}, \"animations\": {" + animations + "}}");
}

/// A small house for the toys' tests: the camera (orthographic size 5 on a 1920 x 1080 screen, so 108
/// pixels a unit, at x 0), the touch dispatcher, the house controller with a room of ±10, its game parent
/// and a toy-interaction effect template ("ToyInteractFX"), a flat floor at y 0 (tag "Bottom") and a sound
/// player whose every row holds one clip named after the row ("AnimalJump", ...), each 0.25 s long.
/// Grown pets are the packaged pet template on the test skeleton.
class ToyFixture : public house::testing::HouseFixture {
 protected:
  static constexpr float PX = 108;  // pixels per world unit
  /// Ten minutes: a ride never ends by its time unless a test wants it to.
  static constexpr float LONG_RIDE = 600;

  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    RegisterToysComponents();
  }

  void SetUp() override {
    HouseFixture::SetUp();
    Pipwick::SavedData::Init();
    UseTestPetSkeleton(petSkeletonWithout);
    LoadScene(R"({"objects": [
      {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
      {"name": "Input", "components": [{"type": "InputManager", "gameType": "MainMap", "gameCamera": {"ref": "cam"}}]},
      {"id": "pets", "name": "Pets"},
      {"id": "world", "name": "World",
       "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"}, "gameParent": {"ref": "pets"},
                       "animalIds": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]}]},
      {"name": "Floor", "tag": "Bottom", "layer": "Ground",
       "components": [{"type": "BoxCollider", "size": [200, 20, 200], "center": [0, -10, 0]}]},
      {"id": "sound", "name": "SoundController", "components": [{"type": "AudioSource"},
       {"type": "SoundController", "source": {"ref": "sound"}, "soundPrefab": {"template": "SoundObject"}}]}]})",
              "Game");
    world = World::Instance();
    camera = engine::Camera::main();
    world->toyInteractFX = engine::Prefab::FromText("ToyInteractFX", R"({"objects": [{"name": "ToyInteractFX"}]})");
    SoundController* player = SoundController::instance();
    player->sounds.clear();
    for (int i = 0; i < SOUNDS_COUNT; ++i) {
      const std::string& name = SoundsName(static_cast<Sounds>(i));
      player->sounds.push_back(Sound{name, {engine::AudioClip::Create(name, 0.25f)}});
    }
    Step();  // the house starts
    world->SetRoomWidthLeft(10);
    world->SetRoomWidthRight(10);
    engine::Audio::ClearHistory();
    engine::Log::ClearHistory();
  }

  /// A plain seat toy of `type` standing at `at` with a 1 x 2 x 1 collider above its foot, its seat point
  /// `seat` above its foot with the tilt `seatAngle`, and a touch area (2 x 2) with its hover highlight.
  /// `extra` is added to the toy component's content (", \"jumpHeight\": 3").
  ToyBase* MakeToy(ToyType type, engine::Vector3 at, engine::Vector3 seat = {0, 1, 0}, float seatAngle = 0,
                   const std::string& extra = "", const std::string& componentType = "ToyBase") {
    std::string json = R"({"objects": [{"id": "toy", "name": "Toy)" + std::to_string(++toys_) + R"(", "tag": "Toy",
      "position": [)" + Vec(at) + R"(], "components": [
        {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]},
        {"type": ")" + componentType + R"(", "toy_type": )" + std::to_string(static_cast<int>(type)) +
                       R"(, "toySnapPosition": {"ref": "seat"}, "hoverFeedback": {"ref": "hover"}, "myCollider": {"ref": "toy"},
         "timeInToy": )" + std::to_string(LONG_RIDE) + extra + R"(}],
      "children": [
        {"id": "seat", "name": "Seat", "position": [)" + Vec(seat) + R"(], "rotation": [0, 0, )" + std::to_string(seatAngle) + R"(]},
        {"id": "hover", "name": "Hover", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
          {"type": "ScaleByZ"}, {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "toy"}}]}]}]})";
    engine::GameObject* go = Instantiate(json, "Toy" + std::to_string(toys_));
    return go ? go->GetComponent<ToyBase>() : nullptr;
  }

  /// A grown pet of `kind` made as the house makes one (template under the game parent, creator fields,
  /// `InitStart`, greeted before), standing at `at` in the state `state`.
  AnimalBehaviour* SpawnPet(AnimalTypes kind, engine::Vector3 at, AnimalState state = AnimalState::Walking) {
    Pipwick::SavedData::SetInt(PetKeys::FirstTimeAppear(static_cast<int>(kind)), 1);
    Pipwick::SavedData::SetInt(PetKeys::Number(kind), static_cast<int>(kind));
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("Animal"), at, world->gameParent());
    auto* pet = go->GetComponent<AnimalBehaviour>();
    pet->initAs = kind;
    pet->lifeType = AnimalLifeTypes::Adult;
    pet->forceInit = true;
    pet->InitStart();
    World::AddNewAnimal(pet);
    pet->transform()->SetPosition(at);
    if (state == AnimalState::Walking)
      pet->SetDestination(at);
    else
      pet->SetState(state);
    return pet;
  }

  /// The player lets go of a carried pet over the toy's touch area (1 above its foot): the pet is released
  /// (`GetBackUp`) and the house's release handling offers it to the toy under the finger.
  void Drop(AnimalBehaviour* pet, ToyBase* toy) {
    pet->SetState(AnimalState::GetBackUp);
    pet->interact_type = InteractionTypes::Drop;
    engine::Vector3 foot = toy->transform()->position();
    engine::Vector2 s = Screen({foot.x, foot.y + 1, foot.z});
    world->OnAnimalRelease(pet, std::make_shared<PipTouch>(s.x, s.y, camera));
  }

  /// The pet walks into the toy from where it stands: it runs along x at `speed` through the 3D physics
  /// world until the toy takes it or `maxFrames` ran out. True when the toy took it.
  bool BumpInto(AnimalBehaviour* pet, ToyBase* toy, float speed = 4, int maxFrames = 256) {
    float dir = toy->transform()->position().x > pet->transform()->position().x ? 1.0f : -1.0f;
    return StepUntil([&] {
      if (toy->state != ToyState::Empty) return true;
      if (pet->rb && pet->State == AnimalState::Walking) {
        engine::Vector3 v = pet->rb->velocity();
        pet->rb->SetVelocity({dir * speed, v.y, 0});
      }
      return false;
    }, maxFrames);
  }

  /// Screen point of a world point.
  engine::Vector2 Screen(engine::Vector3 world) const {
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  /// A finger lands at the world point and lifts `frames` frames later (a tap through the touch dispatcher).
  void Tap(engine::Vector3 world, int finger = 0, int frames = 2) {
    engine::Vector2 s = Screen(world);
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, finger, s});
    Step(frames);
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, finger, s});
    Step();
  }
  /// A finger lands at the world point and moves `dx` world units along x within its first 0.05 s, then
  /// lifts (a swipe).
  void Swipe(engine::Vector3 world, float dx, int finger = 0) {
    engine::Vector2 s = Screen(world);
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, finger, s});
    Step();
    engine::Vector2 to{s.x + dx * PX, s.y};
    engine::InputFeed::Push({engine::FingerEvent::Kind::Move, finger, to});
    Step(4);
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, finger, to});
    Step();
  }

  /// One sound heard: its clip, volume and x (and since when).
  struct Heard {
    std::string clip;
    float volume = 0;
    float x = 0;
    double time = 0;
  };
  /// Every sound heard since the last `ClearHistory` whose clip is `clip` ("" for all), in order.
  static std::vector<Heard> HeardSounds(const std::string& clip = "") {
    std::vector<Heard> out;
    for (const auto& p : engine::Audio::History())
      if (clip.empty() || p.clip == clip) out.push_back({p.clip, p.volume, p.position.x, p.time});
    return out;
  }

  /// The animation playing on the pet's track (0 movement, 1 emotion); "" for none.
  static std::string Playing(AnimalBehaviour* pet, int track = 0) {
    engine::AnimationState* state = pet->skeletonAnimation ? pet->skeletonAnimation->state() : nullptr;
    engine::TrackEntryPtr e = state ? state->GetCurrent(track) : nullptr;
    return e && e->animation() ? e->animation()->name : "";
  }

  static int Warnings() {
    int n = 0;
    for (const auto& e : engine::Log::History()) n += e.type == engine::LogType::Warning || e.type == engine::LogType::Error;
    return n;
  }

  /// Animations the test skeleton leaves out (set before `SetUp`).
  std::set<std::string> petSkeletonWithout;
  World* world = nullptr;
  engine::Camera* camera = nullptr;

 private:
  static std::string Vec(engine::Vector3 v) {
    return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
  }
  int toys_ = 0;
};

}  // namespace toys::testing
