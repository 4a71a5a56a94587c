/*
 * Gives each test its own simulated process: a temporary folder, reset engine state, a set clock
 * and seed, and a scripted web backend. SetUp and both restarts go through FreshProcess, and the
 * restarts differ in what happens to the old process first. Time moves only when a test runs
 * frames through the step methods.
 */
#include "engine/testing/engine_fixture.h"

#include <filesystem>
#include <random>
#include <thread>

#include "engine/engine_components.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/tasks.h"

namespace engine::testing {

void EngineFixture::SetUp() {
  // The generator outlives single tests, so each SetUp draws a further folder name.
  static std::mt19937_64 names(std::random_device{}());
  root_ = (std::filesystem::temp_directory_path() / ("pawlings-test-" + std::to_string(names()))).string();
  data_ = root_ + "/files";
  prefs_ = root_ + "/preferences";
  FreshProcess(StartTime());
}

void EngineFixture::TearDown() {
  ProcessState::EndProcess();
  // With an error code, a failed removal does not throw out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void EngineFixture::FreshProcess(DateTime clock) {
  TaskPool::WaitIdle();
  // Must come before the setup below, which fills in the state it resets. It also restarts the
  // task pool that EndProcess stopped.
  ProcessState::ResetAll();
  MainThread::Adopt();
  Files::SetPersistentDataPath(data_);
  Preferences::SetFolder(prefs_);
  WallClock::Set(clock, 0, true);
  Random::InitState(12345);
  UseGameBuildList();
  web_ = InstallScriptedWebBackend();
  RegisterComponents();
}

void EngineFixture::RegisterComponents() { RegisterEngineComponents(); }

void EngineFixture::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Engine::Frame(dt);
}

void EngineFixture::StepSeconds(double seconds, double dt) {
  double done = 0;
  // The half frame of slack rounds to the nearest whole frame and absorbs summing errors: 0.1 s at
  // 1/64 runs 6 frames.
  while (done + dt / 2 < seconds) {
    Engine::Frame(dt);
    done += dt;
  }
}

bool EngineFixture::StepUntil(const std::function<bool()>& done, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    // Frames pass faster than real time, so without this pause maxFrames could run out before a
    // worker finishes.
    if (TaskPool::Pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    Engine::Frame(dt);
  }
  return done();
}

Scene EngineFixture::LoadScene(const std::string& json, const std::string& name) {
  return SceneManager::LoadSceneFromText(name, json);
}

GameObject* EngineFixture::Instantiate(const std::string& templateJson, const std::string& name) {
  return Content::Instantiate(Prefab::FromText(name, templateJson));
}

void EngineFixture::RestartProcess() {
  Engine::SendApplicationQuit();
  DateTime now = WallClock::UtcNow();
  ProcessState::EndProcess();  // as the host ends its process
  FreshProcess(now);
}

void EngineFixture::RestartProcessUnclean() {
  DateTime now = WallClock::UtcNow();
  TaskPool::WaitIdle();
  ProcessState::EndProcess();  // every reset drops its state without saving it
  FreshProcess(now);
}

}  // namespace engine::testing
