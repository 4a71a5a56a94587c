#pragma once

#include <set>
#include <string>

#include "accounts_hub/testing/hub_fixture.h"
#include "debug/debug_components.h"
#include "engine/files.h"
#include "engine/tasks.h"
#include "foundation/saved_data.h"

namespace debug_console::testing {

/// Every component type registered, and a data folder to take snapshots of: a save with "Coins" = 5,
/// pictures and a file in a sub-folder (all part of a snapshot), the app configuration, the hub data and
/// files below "cache/", "imgcache/" and "no_backup/" (never part of one), and an old snapshot.
class SnapshotFixture : public accounts_hub::testing::HubFixture {
 protected:
  void RegisterComponents() override {
    HubFixture::RegisterComponents();
    RegisterDebugComponents();
  }

  std::string Path(const std::string& relative) const { return DataFolder() + "/" + relative; }
  void Write(const std::string& relative, const std::string& text) const {
    ASSERT_TRUE(engine::Files::WriteText(Path(relative), text)) << relative;
  }
  std::string Read(const std::string& relative) const {
    std::string text;
    return engine::Files::ReadText(Path(relative), text) ? text : "<missing>";
  }
  /// The files below a folder of the data (the data folder itself for ""), relative to it, sorted.
  std::set<std::string> FilesBelow(const std::string& relative = "") const {
    std::string root = relative.empty() ? DataFolder() : Path(relative);
    std::set<std::string> out;
    for (const auto& entry : engine::Files::ListRecursive(root))
      if (!entry.isDirectory) out.insert(entry.path.substr(root.size() + 1));
    return out;
  }

  void SeedData() {
    Pipwick::SavedData::Init();
    Pipwick::SavedData::SetInt("Coins", 5);
    Pipwick::SavedData::Save();
    engine::TaskPool::WaitIdle();
    Write("Picture0.png", "picture 0");
    Write("sub/a.txt", "a");
    Write("app_config.json", "{\"config\": 1}");
    Write("games_data.json", "{\"games\": 1}");
    Write("cache/x", "x");
    Write("imgcache/y", "y");
    Write("no_backup/z", "z");
    Write("game_snapshots/old/saved_data.json", "old");
  }

  /// What stays whatever a reset or a load does.
  static std::set<std::string> Kept() {
    return {"app_config.json", "games_data.json", "cache/x", "imgcache/y", "no_backup/z",
            "game_snapshots/old/saved_data.json"};
  }
};

}  // namespace debug_console::testing
