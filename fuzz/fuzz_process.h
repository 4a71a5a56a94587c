#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/content.h"
#include "engine/engine_components.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/tasks.h"
#include "engine/testing/scripted_web_backend.h"
#include "engine/time.h"
#include "foundation/foundation_components.h"

// What every fuzz target shares: a fresh process as the tests have it (every process-wide service reset,
// data and preferences folders of its own, a frozen clock, a fixed seed, the network scripted and offline).
namespace pawlings_fuzz {

inline const std::string& Root() {
  // Kept for the whole run (the folder is removed at exit, after static objects are gone).
  static const std::string* root = [] {
    // A memory file system where there is one: the save store flushes every write.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                            : std::filesystem::temp_directory_path();
    auto* path = new std::string((base / ("pawlings-fuzz-" + std::to_string(::getpid()))).string());
    std::filesystem::remove_all(*path);
    std::filesystem::create_directories(*path);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Root(), ec);
    });
    return path;
  }();
  return *root;
}
inline std::string DataFolder() { return Root() + "/files"; }
inline std::string PrefsFolder() { return Root() + "/preferences"; }

/// A fresh process; with `wipe`, on empty folders.
inline void FreshProcess(bool wipe = true) {
  engine::TaskPool::WaitIdle();
  engine::ProcessState::ResetAll();
  if (wipe) {
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
    std::filesystem::remove_all(PrefsFolder(), ec);
  }
  engine::MainThread::Adopt();
  engine::Files::SetPersistentDataPath(DataFolder());
  engine::Preferences::SetFolder(PrefsFolder());
  engine::WallClock::Set(engine::DateTime::FromParts(2026, 3, 14, 10, 0, 0, 0, engine::DateTime::Kind::Utc), 0, true);
  engine::Random::InitState(12345);
  engine::testing::InstallScriptedWebBackend();
  engine::RegisterEngineComponents();
  RegisterFoundationComponents();
  engine::Log::SetEcho(false);
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// A fault the sanitizers cannot see (a broken promise of the code under test): a crash libFuzzer keeps.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace pawlings_fuzz
