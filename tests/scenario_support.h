#pragma once

// What the scenario tests share: the title's Play tap as a host script, quiet host runs on a data folder of
// their own, and a save file seeded there as the save store writes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host.h"
#include "engine/files.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"

namespace scenario {

/// tests/scripts/tap_play.txt (a tap on the title's Play) followed by the script lines `extra`, parsed; empty,
/// with a test failure, when it does not read.
inline std::vector<app::ScriptCommand> TapPlayScript(const std::string& extra = "") {
  std::string text;
  std::vector<app::ScriptCommand> script;
  std::string error;
  if (!engine::Files::ReadText(std::string(PAWLINGS_TESTS_DIR) + "/scripts/tap_play.txt", text)) {
    ADD_FAILURE() << "tests/scripts/tap_play.txt does not read";
  } else if (!app::ParseScript(text + extra, script, error)) {
    ADD_FAILURE() << error;
    script.clear();
  }
  return script;
}

/// A quiet host run of `seconds` simulated seconds on `dataFolder`.
inline app::HostOptions QuietRun(const std::string& dataFolder, double seconds) {
  app::HostOptions o;
  o.dataFolder = dataFolder;
  o.seconds = seconds;
  o.quiet = true;
  return o;
}

/// Writes `save` as the save file of `dataFolder`, padded and formatted as the save store writes it.
inline bool SeedSave(const std::string& dataFolder, const Pipwick::StringDictionary& save) {
  std::string files = dataFolder + "/files";
  return engine::Files::CreateDirectory(files) &&
         engine::Files::WriteText(files + "/saved_data.json",
                                  Pipwick::SavedData::AddPadding(Pipwick::SavedData::GenerateJSON(save)));
}

}  // namespace scenario
