#pragma once

// What the benchmarks that run packaged game scenes share: a fresh process on a data folder of their own,
// with the game's scene list and every component type up to the house's registered, and its end.

#include <filesystem>
#include <string>

#include "ads/ads_components.h"
#include "engine/engine_components.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/time.h"
#include "foundation/foundation_components.h"
#include "foundation/saved_data.h"
#include "house/house_components.h"
#include "platform/platform_components.h"
#include "shell/shell_components.h"

namespace bench {

/// A fresh process on `folder` (emptied first) and the random source seeded with `seed`
/// (the save store is left to the caller, which may set the clock first).
inline void FreshProcess(const std::string& folder, uint64_t seed) {
  engine::TaskPool::WaitIdle();
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
  engine::MainThread::Adopt();
  engine::Log::SetEcho(false);
  engine::Files::SetPersistentDataPath(folder + "/files");
  engine::Preferences::SetFolder(folder + "/preferences");
  engine::Random::InitState(seed);
  engine::UseGameBuildList();
  engine::RegisterEngineComponents();
  RegisterPlatformComponents();
  RegisterFoundationComponents();
  RegisterShellComponents();
  RegisterAdsComponents();
  RegisterHouseComponents();
}

/// The process's end: its work drained, every service reset, the folder removed.
inline void EndProcess(const std::string& folder) {
  engine::TaskPool::WaitIdle();
  engine::ProcessState::ResetAll();
  engine::Log::ClearHistory();
  std::filesystem::remove_all(folder);
}

}  // namespace bench
