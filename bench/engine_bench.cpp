// Cost of the engine around the work it calls, each benchmark beside its floor in the same run:
// - frame dispatch per component with a frame hook, against the same number of bare virtual calls;
// - resuming waiting routines, against resuming bare coroutines;
// - a physics step of pet-like bodies (a sphere or circle each, frozen rotation, in a room with a floor and
//   walls) through the engine, against the same bodies set up directly in Bullet or Box2D;
// - a house-sized frame: 31 pets with every kind of per-frame work, as simulated seconds per real second.
// The ratio of the two figures is what counts; the machine's speed cancels out.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include "engine/engine.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/time.h"

namespace {

constexpr double FRAME = 1.0 / 60;

void PerItem(benchmark::State& state, const char* name, double itemsPerIteration) {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * itemsPerIteration,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// --- frame dispatch ---

class Ticker : public engine::Component {
 public:
  void Update() override { ++ticks; }
  long ticks = 0;
};

// `count` objects with a frame hook each, of which only every `activeEvery`-th stays active.
void Populate(int count, int activeEvery = 1) {
  engine::ProcessState::ResetAll();
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < count; ++i) {
    auto* go = engine::GameObject::Create("t");
    go->AddComponent<Ticker>();
    objects.push_back(go);
  }
  engine::Engine::Frame(FRAME);  // starts, and the first calls of the hooks it does not have
  for (int i = 0; i < count; ++i)
    if (i % activeEvery != 0) objects[static_cast<size_t>(i)]->SetActive(false);
  engine::Engine::Frame(FRAME);
}

void BM_FrameWithUpdates(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Populate(count);
  for (auto _ : state) engine::Engine::Frame(FRAME);
  PerItem(state, "ns_per_hook", count);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000)->Arg(100000);

// 90% of the objects inactive: the cost per hook that runs.
void BM_FrameMostlyInactive(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Populate(count, 10);
  for (auto _ : state) engine::Engine::Frame(FRAME);
  PerItem(state, "ns_per_hook", count / 10);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_FrameMostlyInactive)->Arg(10000)->Arg(100000);

// Floor: the same number of virtual calls on components of the same type, with nothing around them.
void BM_VirtualCallFloor(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<engine::Component>> items;
  for (int i = 0; i < count; ++i) items.push_back(std::make_unique<Ticker>());
  for (auto _ : state)
    for (auto& c : items) c->Update();
  PerItem(state, "ns_per_hook", count);
}
BENCHMARK(BM_VirtualCallFloor)->Arg(1000)->Arg(10000)->Arg(100000);

// Floor with the engine's own memory layout: the same virtual calls on the components the engine made
// (objects and components lie apart in memory, which costs at 100,000 whatever calls them).
void BM_VirtualCallOnEngineComponentsFloor(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Populate(count);
  std::vector<engine::Component*> items;
  for (auto* t : engine::FindObjectsOfType<Ticker>()) items.push_back(t);
  for (auto _ : state)
    for (auto* c : items) c->Update();
  PerItem(state, "ns_per_hook", count);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_VirtualCallOnEngineComponentsFloor)->Arg(100000);

// --- routines ---

class Waiter : public engine::Component {
 public:
  engine::Routine Wait() {
    for (;;) co_await engine::NextFrame{};
  }
};

void BM_ResumeRoutines(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  engine::ProcessState::ResetAll();
  for (int i = 0; i < count; ++i) {
    auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Wait());
  }
  engine::Engine::Frame(FRAME);
  for (auto _ : state) engine::Engine::Frame(FRAME);
  PerItem(state, "ns_per_resume", count);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000);

// Floor: a coroutine with nothing but a suspension in a loop, resumed from a plain list of handles.
struct BareRoutine {
  struct promise_type {
    BareRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

BareRoutine BareWait(long* resumes) {
  for (;;) {
    co_await std::suspend_always{};
    ++*resumes;
  }
}

void BM_BareCoroutineResumeFloor(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  long resumes = 0;
  std::vector<std::coroutine_handle<BareRoutine::promise_type>> handles;
  for (int i = 0; i < count; ++i) handles.push_back(BareWait(&resumes).handle);
  for (auto _ : state)
    for (auto h : handles) h.resume();
  benchmark::DoNotOptimize(resumes);
  for (auto h : handles) h.destroy();
  PerItem(state, "ns_per_resume", count);
}
BENCHMARK(BM_BareCoroutineResumeFloor)->Arg(10000);

// --- physics ---
//
// Bodies stand in two rows (3D) or one row (2D), 1.5 apart, on a floor between walls. Modes: resting (left
// to settle, so they sleep), walking (each step sets every body's walking speed, flipping every 2 s, so
// they stay awake) and kinematic (idle kinematic bodies, as pets are while they do not walk).

enum Mode { RESTING, WALKING, KINEMATIC };
constexpr float STEP = 0.02f;
constexpr float RADIUS = 0.6f;
constexpr float SPACING = 1.5f;
constexpr float GRAVITY = -9.81f;

int SettleSteps(Mode mode) { return mode == RESTING ? 150 : 10; }
float WalkSpeed(long step) { return (step / 100) % 2 == 0 ? 1.0f : -1.0f; }

struct Room3D {
  float width;
  struct Box {
    engine::Vector3 center, size;
  };
  std::vector<Box> boxes;
  std::vector<engine::Vector3> pets;  // object positions; the sphere's centre is RADIUS above
  explicit Room3D(int count) {
    int columns = (count + 1) / 2;
    width = static_cast<float>(columns) * SPACING + 4;
    boxes = {{{0, -0.5f, 1.6f}, {width, 1, 4}},
             {{-width / 2 - 0.5f, 3, 1.6f}, {1, 6, 4}},
             {{width / 2 + 0.5f, 3, 1.6f}, {1, 6, 4}},
             {{0, 3, -0.9f}, {width, 6, 1}},
             {{0, 3, 4.1f}, {width, 6, 1}}};
    for (int i = 0; i < count; ++i)
      pets.push_back({-width / 2 + 2.75f + static_cast<float>(i / 2) * SPACING, 0.02f, i % 2 ? 2.4f : 0.8f});
  }
};

void BM_Physics3DEngine(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  auto mode = static_cast<Mode>(state.range(1));
  engine::ProcessState::ResetAll();
  Room3D room(count);
  for (auto& b : room.boxes) {
    auto* go = engine::GameObject::Create("Wall");
    go->transform()->SetPosition(b.center);
    go->AddComponent<engine::BoxCollider>()->SetSize(b.size);
  }
  std::vector<engine::Rigidbody*> bodies;
  for (auto& p : room.pets) {
    auto* go = engine::GameObject::Create("Pet");
    go->transform()->SetPosition(p);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetAngularDrag(0);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    rb->SetIsKinematic(mode == KINEMATIC);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(RADIUS);
    sphere->SetCenter({0, RADIUS, 0});
    bodies.push_back(rb);
  }
  long step = 0;
  auto run = [&] {
    if (mode == WALKING)
      for (auto* rb : bodies) rb->SetVelocity({WalkSpeed(step), rb->velocity().y, 0});
    engine::Physics::Simulate(STEP);
    ++step;
  };
  for (int i = 0; i < SettleSteps(mode); ++i) run();
  for (auto _ : state) run();
  engine::ProcessState::ResetAll();
}

struct RawBullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btSphereShape sphere{RADIUS};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  RawBullet(const Room3D& room, Mode mode) {
    world.setGravity({0, GRAVITY, 0});
    for (auto& b : room.boxes) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x / 2, b.size.y / 2, b.size.z / 2)));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), {b.center.x, b.center.y, b.center.z}));
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      statics.push_back(std::move(o));
    }
    for (auto& p : room.pets) {
      float mass = mode == KINEMATIC ? 0 : 1;
      btVector3 inertia(0, 0, 0);
      if (mass > 0) sphere.calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &sphere, inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {p.x, p.y + RADIUS, p.z});
      info.m_friction = 0.6f;
      auto rb = std::make_unique<btRigidBody>(info);
      rb->setAngularFactor(0);
      if (mode == KINEMATIC) {
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setActivationState(DISABLE_DEACTIVATION);
      }
      world.addRigidBody(rb.get());
      bodies.push_back(std::move(rb));
    }
  }
  ~RawBullet() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
  }
};

void BM_Physics3DBullet(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  auto mode = static_cast<Mode>(state.range(1));
  Room3D room(count);
  RawBullet raw(room, mode);
  long step = 0;
  auto run = [&] {
    if (mode == WALKING)
      for (auto& rb : raw.bodies) {
        rb->setLinearVelocity({WalkSpeed(step), rb->getLinearVelocity().y(), 0});
        rb->activate(true);
      }
    raw.world.stepSimulation(STEP, 0);
    ++step;
  };
  for (int i = 0; i < SettleSteps(mode); ++i) run();
  for (auto _ : state) run();
}

void PhysicsArgs(benchmark::internal::Benchmark* b) {
  for (int mode : {RESTING, WALKING, KINEMATIC})
    for (int count : {31, 300}) b->Args({count, mode});
  b->ArgNames({"bodies", "mode"});
}
BENCHMARK(BM_Physics3DEngine)->Apply(PhysicsArgs);
BENCHMARK(BM_Physics3DBullet)->Apply(PhysicsArgs);

struct Room2D {
  float width;
  struct Box {
    engine::Vector2 center, size;
  };
  std::vector<Box> boxes;
  std::vector<engine::Vector2> pets;  // object positions; the circle's centre is RADIUS above
  explicit Room2D(int count) {
    width = static_cast<float>(count) * SPACING + 4;
    boxes = {{{0, -0.5f}, {width, 1}}, {{-width / 2 - 0.5f, 3}, {1, 6}}, {{width / 2 + 0.5f, 3}, {1, 6}}};
    for (int i = 0; i < count; ++i) pets.push_back({-width / 2 + 2.75f + static_cast<float>(i) * SPACING, 0.02f});
  }
};

void BM_Physics2DEngine(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  auto mode = static_cast<Mode>(state.range(1));
  engine::ProcessState::ResetAll();
  Room2D room(count);
  for (auto& b : room.boxes) {
    auto* go = engine::GameObject::Create("Wall");
    go->transform()->SetPosition({b.center.x, b.center.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize(b.size);
  }
  std::vector<engine::Rigidbody2D*> bodies;
  for (auto& p : room.pets) {
    auto* go = engine::GameObject::Create("Pet");
    go->transform()->SetPosition({p.x, p.y, 0});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetAngularDrag(0);
    rb->SetFreezeRotation(true);
    if (mode == KINEMATIC) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(RADIUS);
    circle->SetOffset({0, RADIUS});
    bodies.push_back(rb);
  }
  long step = 0;
  auto run = [&] {
    if (mode == WALKING)
      for (auto* rb : bodies) rb->SetVelocity({WalkSpeed(step), rb->velocity().y});
    engine::Physics2D::Simulate(STEP);
    ++step;
  };
  for (int i = 0; i < SettleSteps(mode); ++i) run();
  for (auto _ : state) run();
  engine::ProcessState::ResetAll();
}

void BM_Physics2DBox2D(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  auto mode = static_cast<Mode>(state.range(1));
  Room2D room(count);
  b2World world({0, GRAVITY});
  for (auto& b : room.boxes) {
    b2BodyDef def;
    def.position = {b.center.x, b.center.y};
    b2PolygonShape box;
    box.SetAsBox(b.size.x / 2, b.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.friction = 0.4f;
    world.CreateBody(&def)->CreateFixture(&fd);
  }
  std::vector<b2Body*> bodies;
  for (auto& p : room.pets) {
    b2BodyDef def;
    def.type = mode == KINEMATIC ? b2_kinematicBody : b2_dynamicBody;
    def.position = {p.x, p.y};
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_p = {0, RADIUS};
    circle.m_radius = RADIUS;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = 0.4f;
    body->CreateFixture(&fd);
    if (mode != KINEMATIC) {
      b2MassData md;
      body->GetMassData(&md);
      md.mass = 1;
      body->SetMassData(&md);
    }
    bodies.push_back(body);
  }
  long step = 0;
  auto run = [&] {
    if (mode == WALKING)
      for (auto* b : bodies) {
        b->SetLinearVelocity({WalkSpeed(step), b->GetLinearVelocity().y});
        b->SetAwake(true);
      }
    world.Step(STEP, 8, 3);
    ++step;
  };
  for (int i = 0; i < SettleSteps(mode); ++i) run();
  for (auto _ : state) run();
}
BENCHMARK(BM_Physics2DEngine)->Apply(PhysicsArgs);
BENCHMARK(BM_Physics2DBox2D)->Apply(PhysicsArgs);

// --- a house-sized frame ---
//
// 31 pets, each with a frame hook (turns towards where it walks), a fixed-step hook (sets its walking
// speed), a dynamic body (a sphere on the floor of a walled room), a skeleton of 20 bones playing a walk
// and a routine (turns round after a random 1 to 3 s), at 60 frames per second with 50 physics steps per
// second: the figure is simulated seconds per real second.

std::string PetSkeletonText() {
  const char* bones[][2] = {{"root", ""},       {"body", "root"},    {"head", "body"},    {"earL", "head"},
                            {"earR", "head"},   {"eyeL", "head"},    {"eyeR", "head"},    {"tail1", "body"},
                            {"tail2", "tail1"}, {"tail3", "tail2"},  {"legFL1", "body"},  {"legFL2", "legFL1"},
                            {"legFR1", "body"}, {"legFR2", "legFR1"}, {"legBL1", "body"}, {"legBL2", "legBL1"},
                            {"legBR1", "body"}, {"legBR2", "legBR1"}, {"hat", "head"},    {"shadow", "root"}};
  std::string list, keys;
  for (auto& b : bones) {
    if (!list.empty()) list += ",";
    list += std::string(R"({"name": ")") + b[0] + "\"" + (*b[1] ? std::string(R"(, "parent": ")") + b[1] + "\"" : "") +
            R"(, "x": 0.1, "y": 0.2})";
    if (!keys.empty()) keys += ",";
    keys += std::string("\"") + b[0] +
            R"(": [{"time": 0, "rotation": -10, "y": 0.2}, {"time": 0.5, "rotation": 10, "y": 0.25},
                   {"time": 1, "rotation": -10, "y": 0.2}])";
  }
  return R"({"bones": [)" + list + R"(], "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
    "skins": {"default": {"body": ["body"]}}, "animations": {"walk": {"duration": 1, "bones": {)" + keys + "}}}}";
}

class BenchPet : public engine::Component {
 public:
  engine::Rigidbody* body = nullptr;
  float direction = 1;
  float facing = 0, x = 0;
  void Update() override {
    facing += (direction - facing) * 0.1f;
    x = transform()->position().x;
  }
  void FixedUpdate() override { body->SetVelocity({direction, body->velocity().y, 0}); }
  engine::Routine TurnAround() {
    for (;;) {
      co_await engine::WaitForSeconds{engine::Random::Range(1.0f, 3.0f)};
      direction = -direction;
    }
  }
};

void BM_HouseFrame(benchmark::State& state) {
  constexpr int PETS = 31;
  engine::ProcessState::ResetAll();
  engine::Physics::Install();
  engine::SkeletonData::FromText("BenchPet", PetSkeletonText());
  Room3D room(PETS);
  for (auto& b : room.boxes) {
    auto* go = engine::GameObject::Create("Wall");
    go->transform()->SetPosition(b.center);
    go->AddComponent<engine::BoxCollider>()->SetSize(b.size);
  }
  for (auto& p : room.pets) {
    auto* go = engine::GameObject::Create("Pet");
    go->transform()->SetPosition(p);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetAngularDrag(0);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(RADIUS);
    sphere->SetCenter({0, RADIUS, 0});
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonDataAsset = "BenchPet";
    skeleton->startingAnimation = "walk";
    skeleton->startingLoop = true;
    skeleton->Initialize(true);
    auto* pet = go->AddComponent<BenchPet>();
    pet->body = rb;
    pet->StartCoroutine(pet->TurnAround());
  }
  for (int i = 0; i < 60; ++i) engine::Engine::Frame(FRAME);
  for (auto _ : state) engine::Engine::Frame(FRAME);
  state.counters["simulated_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * FRAME, benchmark::Counter::kIsRate);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_HouseFrame);

}  // namespace
