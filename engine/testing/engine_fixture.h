#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/testing/scripted_web_backend.h"

namespace engine::testing {

/// A fresh process for every test: all process-wide state reset, a temporary data folder and preferences
/// folder, the wall clock frozen at `StartTime()` and moving only with the frames, a fixed random seed, the
/// game's build list, every registered component type and a scripted web backend in place of the network.
class EngineFixture : public ::testing::Test {
 public:
  /// Frame time of `Step` (exactly representable, so timers end on the frame one expects).
  static constexpr double FRAME = 1.0 / 64;

  static DateTime StartTime() { return DateTime::FromParts(2026, 3, 14, 10, 0, 0, 0, DateTime::Kind::Utc); }

 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs `frames` frames of `dt` seconds each.
  void Step(int frames = 1, double dt = FRAME);
  /// Runs frames of `dt` until `seconds` of frame time have passed.
  void StepSeconds(double seconds, double dt = FRAME);
  /// Steps until `done` is true or `maxFrames` ran; background tasks get a moment to finish each frame.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000, double dt = FRAME);

  /// Loads a scene from inline content text (as the active, single scene).
  Scene LoadScene(const std::string& json, const std::string& name = "Test");
  GameObject* Instantiate(const std::string& templateJson, const std::string& name = "TestTemplate");

  /// Ends this process as the device would (quit hooks, preferences saved, tasks finished) and starts a
  /// fresh one on the same data and preferences folders, with the wall clock where it was.
  void RestartProcess();
  /// Ends this process as a kill would and starts a fresh one on the same folders, with the wall clock
  /// where it was: no quit, focus or pause hooks run and nothing is saved on the way out. Background writes
  /// already handed to the task pool finish (the system had them); preferences and saved values that were
  /// only in memory are lost.
  void RestartProcessUnclean();

  bool LogContains(const std::string& fragment) const { return Log::Contains(fragment); }
  /// The scripted web backend of this process: every request goes to it (and fails as offline unless a
  /// rule answers it). A fresh one comes with every fresh process.
  ScriptedWebBackend& Web() { return *web_; }
  std::string DataFolder() const { return data_; }
  std::string PrefsFolder() const { return prefs_; }

  /// Called after every reset (also by RestartProcess): registers component types. Override to add more.
  virtual void RegisterComponents();

 private:
  void FreshProcess(DateTime clock);
  std::string root_, data_, prefs_;
  std::shared_ptr<ScriptedWebBackend> web_;
};

}  // namespace engine::testing
