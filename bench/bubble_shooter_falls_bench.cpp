// Cost of a frame in which 300 bubbles fall, against a floor measured in the same run:
// - `BM_FallingBubbles`: whole engine frames (60 per second) with 300 bubble objects that fell out of the
//   field (dynamic bodies, gravity 1.5, the bubble's contact handling on each);
// - `BM_FallingBodiesFloor`: the same frames with 300 bare bodies of the same shape and gravity (no bubble
//   component, the same surface), the cost of the physics alone.
// The bubbles are lifted back every 60 frames (outside the timing), so all 300 are in the air in every
// timed frame. Run with --benchmark_repetitions=5 and compare the medians.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_components.h"
#include "engine/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics_material2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/process_state.h"
#include "engine/scene.h"
#include "minigames/bubble_shooter/bubble.h"

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int BUBBLES = 300;
constexpr int LIFT_EVERY = 60;

struct Falling {
  std::vector<engine::GameObject*> objects;
};

// 300 bodies on a cluster's cells (20 per row, rows 0.866 apart), none touching another.
Falling Build(bool bubbles) {
  engine::ProcessState::ResetAll();
  engine::RegisterEngineComponents();
  Falling f;
  // The bubble's own surface: no friction, full bounce.
  const auto material = std::make_shared<engine::PhysicsMaterial2D>(0.0f, 1.0f);
  for (int i = 0; i < BUBBLES; ++i) {
    engine::GameObject* go = engine::GameObject::Create("bubble");
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetFreezeRotation(true);
    auto* collider = go->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(0.45f);
    if (bubbles) {
      go->AddComponent<BubbleShooter::Bubble>()->Fall();
    } else {
      body->SetBodyType(engine::RigidbodyType2D::Dynamic);
      body->SetGravityScale(BubbleShooter::Bubble::FALL_GRAVITY);
      collider->SetSharedMaterial(material);
    }
    f.objects.push_back(go);
  }
  return f;
}

void Lift(const Falling& f) {
  for (int i = 0; i < BUBBLES; ++i) {
    engine::GameObject* go = f.objects[static_cast<size_t>(i)];
    const int row = i / 20;
    go->transform()->SetPosition({-9.5f + static_cast<float>(i % 20) + (row % 2) * 0.5f, 100 + row * 0.866f, 0});
    go->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
  }
}

void Run(benchmark::State& state, bool bubbles) {
  Falling f = Build(bubbles);
  Lift(f);
  engine::Engine::Frame(FRAME);
  long frames = 0;
  for (auto _ : state) {
    engine::Engine::Frame(FRAME);
    if (++frames % LIFT_EVERY == 0) {
      state.PauseTiming();
      Lift(f);
      state.ResumeTiming();
    }
  }
  state.counters["bodies"] = BUBBLES;
  engine::ProcessState::ResetAll();
}

void BM_FallingBubbles(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_FallingBubbles);

void BM_FallingBodiesFloor(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_FallingBodiesFloor);

}  // namespace
