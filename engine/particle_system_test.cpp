/*
 * Checks the particle clock by stepping the engine in frames of 1/64 s and reading the state on
 * both sides of each expected end. The durations are whole numbers of such frames, so the last
 * particle's death falls on an exact step.
 */
#include "engine/particle_system.h"

#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::EngineFixture {};

TEST_F(ParticleSystemTest, OneShotPlaysThenStopsWhenItsLastParticleDies) {
  auto* go = GameObject::Create("Burst");
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying()) << "plays when enabled";
  // Adding the component has already started it, so that play is ended before the timing is
  // changed and before the handler that counts stops is added.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->loop = false;
  ps->duration = 0.25f;
  ps->startLifetime = 0.25f;
  int stops = 0;
  ps->stopped.Add([&](ParticleSystem* p) {
    EXPECT_EQ(p, ps);
    ++stops;
  });
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  // Sixteen steps are 0.25 s, the end of emission. The particles live 0.25 s more, so the system
  // stops at step 32, which is 16 + 15 + 1.
  Step(16);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "particles still alive";
  Step(15);
  EXPECT_TRUE(ps->isPlaying());
  Step(1);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionOrClearsAtOnce) {
  auto* go = GameObject::Create("Smoke");
  auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake, loops
  auto* child = GameObject::Create("Sparks");
  child->transform()->SetParent(go->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  ps->startLifetime = 0.5f;
  sparks->startLifetime = 0.5f;
  EXPECT_TRUE(ps->isPlaying());
  Step(64);
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_FALSE(sparks->isEmitting()) << "children stop with their parent";
  StepSeconds(0.5);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  // Only the parent is cleared here; the play count of 2 is the start on enabling plus the Play
  // above.
  ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(ps->playCount(), 2);
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyTheObject) {
  auto* a = GameObject::Create("A");
  auto* pa = a->AddComponent<ParticleSystem>();
  pa->stopAction = ParticleSystemStopAction::Disable;
  auto* b = GameObject::Create("B");
  auto* pb = b->AddComponent<ParticleSystem>();
  pb->stopAction = ParticleSystemStopAction::Destroy;
  // The Ref is taken before the destroy because the plain pointer cannot tell whether its object
  // is gone.
  Ref<GameObject> bRef(b);
  pa->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  pb->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  Step();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(bRef);
}

TEST_F(ParticleSystemTest, ContentSetsTheTiming) {
  LoadScene(R"({"objects": [{"name": "P", "components": [{"type": "ParticleSystem", "loop": false,
      "duration": 0.125, "startLifetime": 0, "playOnAwake": true, "stopAction": "Callback"}]}]})");
  auto* ps = GameObject::Find("P")->GetComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  // Eight steps are 0.125 s, and a lifetime of 0 makes that the final moment too.
  Step(8);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, WithEmissionOffTheLivingParticlesDieOneLifetimeAfterTheLastBirth) {
  LoadScene(R"({"objects": [{"name": "Puffs", "components": [{"type": "ParticleSystem", "startLifetime": 0.25,
      "emissionEnabled": false, "shapeScale": [3, 1, 1]}]}]})");
  auto* ps = GameObject::Find("Puffs")->GetComponent<ParticleSystem>();
  EXPECT_FALSE(ps->emissionEnabled);
  EXPECT_EQ(ps->shapeScale, (Vector3{3, 1, 1}));
  Step(32);
  ps->Stop();
  EXPECT_TRUE(ps->isStopped()) << "nothing was ever born: the stop is at once";

  ps->emissionEnabled = true;
  ps->Play();
  Step(32);  // 0.5 s of births
  ps->emissionEnabled = false;
  Step(8);   // 0.125 s without
  // The last birth was at 0.5 s and it is now 0.625 s, so the end at 0.75 s is eight steps away.
  ps->Stop();
  Step(7);
  EXPECT_TRUE(ps->isPlaying()) << "the last particles live 0.25 s from the last birth";
  Step(1);
  EXPECT_TRUE(ps->isStopped());
}

}  // namespace
}  // namespace engine
