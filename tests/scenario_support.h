#pragma once

// What the scenario tests share: the title's Play tap as a host script, quiet host runs on a data folder of
// their own, and a save file seeded there as the save store writes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host.h"
#include "engine/files.h"
#include "engine/input_feed.h"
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

/// A finger that carries something across the screen, one frame hook call at a time: down at `from`, then
/// 30 frames of moves to `to`, then up 10 frames later.
struct FingerCarry {
  engine::Vector2 from, to;
  int frames = 0;
  void Start(engine::Vector2 start, engine::Vector2 end) {
    from = start;
    to = end;
    frames = 0;
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 3, from});
  }
  /// One frame of the carry; true on the frame the finger lifts.
  bool Step() {
    if (++frames <= 30) {
      float k = frames / 30.0f;
      engine::Vector2 at{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
      engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 3, at});
    } else if (frames > 40) {
      engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 3, to});
      return true;
    }
    return false;
  }
};

}  // namespace scenario
