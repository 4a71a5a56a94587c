// The packaged house with 31 grown pets (one per kind), two of them asleep in the packaged bed, and three
// eggs and three newborns beside them, stepped at the host's 60 frames per second:
// - `BM_House`: whole frames of the house scene, as simulated seconds per real second (goal: 2,000), with
//   the time spent in the engine's physics step per frame (`physics_us_per_frame`);
// - `BM_HouseBulletFloor`: Bullet's own step of the same bodies (the room's boxes and 31 pet spheres of
//   radius 0.6 with frozen rotation, walking), at the house's 50 steps per second, as time per frame.
// The physics share is the ratio of `physics_us_per_frame` to the floor's time per frame.
// - `BM_HouseWithoutNeeds`: `BM_House` with the pets' needs and bubbles off, the floor of the needs' cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "ads/ads_components.h"
#include "engine/content.h"
#include "engine/engine.h"
#include "engine/engine_components.h"
#include "engine/files.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/preferences.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "foundation/foundation_components.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_types.h"
#include "house/house_components.h"
#include "house/items/bed_behaviour.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/pet_keys.h"
#include "house/pets/animal_ai.h"
#include "house/pets/animal_behaviour.h"
#include "house/pets/mind_bubble.h"
#include "house/world.h"
#include "shell/input/collideable.h"
#include "platform/platform_components.h"
#include "shell/shell_components.h"

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int PETS = 31;

using Clock = std::chrono::steady_clock;

/// Time spent in the engine's physics steps, bracketed by two fixed-step hooks around the physics world's.
struct PhysicsTimer {
  Clock::time_point started;
  Clock::duration total{};
  long steps = 0;
};
PhysicsTimer& Timer() {
  static PhysicsTimer t;
  return t;
}

std::string TempFolder() {
  auto dir = std::filesystem::temp_directory_path() / ("pawlings-house-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

/// A fresh process with the house scene loaded and 31 grown pets in it, each greeted already and placed
/// along the room's floor, as the house places saved pets.
std::vector<AnimalBehaviour*> BuildHouse(const std::string& folder) {
  engine::ProcessState::ResetAll();
  engine::Files::SetPersistentDataPath(folder + "/files");
  engine::Preferences::SetFolder(folder + "/preferences");
  engine::UseGameBuildList();
  engine::Engine::fixedStep().Add([] { Timer().started = Clock::now(); });
  engine::RegisterEngineComponents();  // installs the physics world's step between the two brackets
  engine::Engine::fixedStep().Add([] {
    Timer().total += Clock::now() - Timer().started;
    ++Timer().steps;
  });
  RegisterPlatformComponents();
  RegisterFoundationComponents();
  RegisterShellComponents();
  RegisterAdsComponents();
  RegisterHouseComponents();
  engine::Random::InitState(7);
  engine::SceneManager::LoadScene("Game");
  engine::Engine::Frame(FRAME);
  engine::Prefab pet = engine::Prefab::Load("Animal");
  std::vector<AnimalBehaviour*> pets;
  for (int kind = 1; kind <= PETS; ++kind) {
    auto type = static_cast<AnimalTypes>(kind);
    Pipwick::SavedData::SetInt(PetKeys::Number(type), kind);
    Pipwick::SavedData::SetInt(PetKeys::FirstTimeAppear(kind), 1);
    float x = -14 + 28.0f * static_cast<float>(kind - 1) / (PETS - 1);
    float z = 0.6f + 2.2f * static_cast<float>(kind % 4) / 3;
    engine::GameObject* go = engine::Content::Instantiate(pet, engine::Vector3{x, 0, z});
    auto* b = go->GetComponent<AnimalBehaviour>();
    b->initAs = type;
    b->lifeType = AnimalLifeTypes::Adult;
    b->forceInit = true;
    b->InitStart();
    pets.push_back(b);
  }
  // Eggs counting down (numbers past the hatch table: 48 hours) and newborns in their feeding cycle.
  World* world = World::Instance();
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* go =
        engine::Content::Instantiate(world->templateAnimalBaby, engine::Vector3{-9.0f + 3.6f * i, 0, 0.25f}, world->gameParent());
    auto data = std::make_shared<AnimalData>();
    data->Init(static_cast<AnimalTypes>(1 + i), i < 3 ? AnimalLifeTypes::Egg : AnimalLifeTypes::Newborn);
    data->id = 40 + i;
    if (AnimalBabyBehaviour* baby = World::BabyOf(go)) baby->animalData = data;
  }
  // Two pets dropped into the bed: they sleep through the measured frames.
  if (!world->bedBehaviours.empty())
    for (int i = 0; i < 2; ++i)
      World::TryEquipItemNew(world->bedBehaviours[0]->GetComponent<Collideable>(), pets[static_cast<size_t>(i)]);
  // A minute of play first, so the pets walk, wait and meet as in a running house.
  for (int i = 0; i < 3600; ++i) engine::Engine::Frame(FRAME);
  return pets;
}

void BM_House(benchmark::State& state) {
  std::string folder = TempFolder();
  std::vector<AnimalBehaviour*> pets = BuildHouse(folder);
  Timer() = {};
  unsigned long v0 = engine::Engine::HierarchyVersion();
  for (auto _ : state) engine::Engine::Frame(FRAME);
  state.counters["hierarchy_changes_per_frame"] =
      static_cast<double>(engine::Engine::HierarchyVersion() - v0) / std::max(1.0, static_cast<double>(state.iterations()));
  double frames = static_cast<double>(state.iterations());
  state.counters["simulated_s_per_s"] = benchmark::Counter(frames * FRAME, benchmark::Counter::kIsRate);
  state.counters["physics_us_per_frame"] =
      std::chrono::duration<double, std::micro>(Timer().total).count() / std::max(1.0, frames);
  state.counters["steps_per_frame"] = static_cast<double>(Timer().steps) / std::max(1.0, frames);
  int walking = 0;
  for (auto* p : pets) walking += p->State == AnimalState::Walking;
  state.counters["walking_pets"] = walking;
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_House)->Unit(benchmark::kMicrosecond);

/// The same house with every pet's needs and thought bubble switched off: the floor that `BM_House`'s
/// needs (meters, ticks, bubbles, the toilet countdown) are measured against in the same run.
void BM_HouseWithoutNeeds(benchmark::State& state) {
  std::string folder = TempFolder();
  std::vector<AnimalBehaviour*> pets = BuildHouse(folder);
  for (auto* ai : engine::FindObjectsOfType<AnimalAI>()) ai->SetEnabled(false);
  for (auto* bubble : engine::FindObjectsOfType<MindBubble>()) bubble->SetEnabled(false);
  for (auto _ : state) engine::Engine::Frame(FRAME);
  state.counters["simulated_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * FRAME, benchmark::Counter::kIsRate);
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HouseWithoutNeeds)->Unit(benchmark::kMicrosecond);

/// The same bodies in Bullet alone: the house room's boxes as static objects and 31 spheres walking on its
/// floor with the pets' frozen rotation, ground drag and speeds (about 0.3 units per second, turning every
/// few seconds), stepped 50 times per simulated second: 5 steps every 6 frames.
struct RawHouse {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btSphereShape sphere{0.6f};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<float> direction;

  explicit RawHouse(const std::string& folder) {
    // The room's colliders as the house scene sizes them.
    BuildHouse(folder);
    world.setGravity({0, -9.81f, 0});
    for (auto* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
      engine::Vector3 s = box->size();
      engine::Vector3 scale = box->transform()->lossyScale();
      engine::Vector3 c = box->transform()->position() + box->center();
      shapes.push_back(std::make_unique<btBoxShape>(
          btVector3(std::abs(s.x * scale.x) / 2, std::abs(s.y * scale.y) / 2, std::abs(s.z * scale.z) / 2)));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), {c.x, c.y, c.z}));
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      statics.push_back(std::move(o));
    }
    engine::ProcessState::ResetAll();
    for (int i = 0; i < PETS; ++i) {
      float x = -14 + 28.0f * static_cast<float>(i) / (PETS - 1);
      float z = 0.6f + 2.2f * static_cast<float>((i + 1) % 4) / 3;
      btVector3 inertia(0, 0, 0);
      sphere.calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere, inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {x, 0.62f, z});
      info.m_friction = 0.6f;
      auto rb = std::make_unique<btRigidBody>(info);
      rb->setAngularFactor(0);
      rb->setDamping(1 - std::exp(-5.0f), 0);
      world.addRigidBody(rb.get());
      bodies.push_back(std::move(rb));
      direction.push_back(i % 2 ? 1.0f : -1.0f);
    }
  }
  ~RawHouse() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
  }
  void Step(long step) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      if ((step + static_cast<long>(i) * 17) % 150 == 0) direction[i] = -direction[i];
      bodies[i]->applyCentralForce({1.5f * direction[i], 0, 0});
      bodies[i]->activate(true);
    }
    world.stepSimulation(0.02f, 0);
  }
};

void BM_HouseBulletFloor(benchmark::State& state) {
  std::string folder = TempFolder();
  RawHouse raw(folder);
  long step = 0;
  for (int i = 0; i < 500; ++i) raw.Step(step++);
  long frame = 0;
  for (auto _ : state) {
    // 50 steps per 60 frames: a step on 5 frames of every 6.
    if (frame % 6 != 5) raw.Step(step++);
    ++frame;
  }
  state.counters["frames"] = static_cast<double>(frame);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HouseBulletFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
