/*
 * Drives a controller that holds three particle systems which do not play on awake, so a playing
 * system shows that the controller started it. The scene leaves out the delay, which keeps the
 * default of 0.3 s. Time moves in steps of 1/64 s, and that is why start times are compared with a
 * tolerance of one step.
 */
#include "shell/effects/particle_controller.h"

#include "engine/time.h"
#include "shell/testing/shell_fixture.h"

namespace {

class ParticleControllerTest : public shell::testing::ShellFixture {
 protected:
  ParticleController* controller = nullptr;
  std::vector<engine::ParticleSystem*> systems;
  void SetUp() override {
    ShellFixture::SetUp();
    LoadScene(R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"id": "b", "name": "B", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"id": "c", "name": "C", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"name": "Win", "components": [{"type": "ParticleController",
          "particles": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}]}]}]})");
    controller = engine::GameObject::Find("Win")->GetComponent<ParticleController>();
    for (const char* n : {"A", "B", "C"}) systems.push_back(engine::GameObject::Find(n)->GetComponent<engine::ParticleSystem>());
  }
};

TEST_F(ParticleControllerTest, WithDelayStartsThemAtZeroPointThreeAndPointSix) {
  ASSERT_EQ(controller->particles.size(), 3u);
  Step();
  double t0 = engine::Time::time();
  controller->PlayParticlesWithDelay();
  // -1 marks a system that has not been seen playing; only the first sighting is recorded.
  std::vector<double> started(3, -1);
  // 64 steps make one second, enough to pass the last start at 0.6 s.
  for (int i = 0; i < 64; ++i) {
    Step();
    for (size_t k = 0; k < 3; ++k)
      if (started[k] < 0 && systems[k]->isPlaying()) started[k] = engine::Time::time() - t0;
  }
  EXPECT_NEAR(started[0], 0, 1.0 / 64 + 1e-9);
  EXPECT_NEAR(started[1], 0.3, 1.0 / 64);
  EXPECT_NEAR(started[2], 0.6, 1.0 / 64);
  EXPECT_LT(started[0], started[1]);
  EXPECT_LT(started[1], started[2]);
}

TEST_F(ParticleControllerTest, AtOncePlaysAllAndAMissingSystemIsSkipped) {
  engine::Destroy(systems[1]->gameObject());
  Step();
  controller->PlayParticlesAtOnce();
  EXPECT_TRUE(systems[0]->isPlaying());
  EXPECT_TRUE(systems[2]->isPlaying());
  // The delayed path must also get past the destroyed system, whose turn comes 0.3 s into this
  // second.
  controller->PlayParticlesWithDelay();
  StepSeconds(1);
}

}  // namespace
