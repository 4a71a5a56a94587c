#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time.h"

namespace app {

struct HostOptions {
  std::string dataFolder = "./pawlings-data";
  std::string contentFolder;  // empty: the built-in default
  double seconds = 60;
  bool realtime = false;
  std::string inputScript;  // path, empty for none
  bool quiet = false;
  bool audioLog = false;  // one log line for every sound that starts
  std::string link;  // the link that starts the application, empty for none
  /// How the simulated ad networks' full-screen ads end, one plan per show whatever the network (`--ads`,
  /// see platform::AdPlans::Parse); the last plan holds for every later show. Empty: every ad is watched.
  std::string adPlans;
  /// `--clock`: the device's local date and time at the start of the run, and its offset from UTC in
  /// minutes; the clock then moves with the frames. Unset: the system clock's time and offset.
  std::optional<engine::DateTime> clockLocal;
  int clockOffsetMinutes = 0;
  /// `--seed N`: the game's random source starts from this seed, so a scripted run replays the same levels
  /// and draws. Unset: a fresh seed every run.
  std::optional<uint64_t> seed;
};

/// Parses a `--clock` value "YYYY-MM-DDTHH:MM[:SS][+hh:mm|-hh:mm]" (local time; without an offset the
/// local time is UTC). False for any other text or an impossible date or offset.
bool ParseClock(const std::string& text, engine::DateTime& local, int& offsetMinutes);

/// One timed line of an input script.
struct ScriptCommand {
  double time = 0;
  std::string verb;  // down, move, up, pause, resume, focus, quit, text
  int finger = 0;
  float x = 0, y = 0;
  bool flag = false;
  std::string text;  // the line that `text` types
};

/// Parses "--data DIR --seconds S --realtime --content DIR --input FILE --quiet --audio-log --link URL
/// --ads LIST --clock YYYY-MM-DDTHH:MM[:SS][±hh:mm] --seed N"; false with a message on a bad option.
bool ParseOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

/// Parses an input script: one command a line, "<seconds> <verb> [args]", with the verbs
/// "down|move|up <finger> <x> <y>", "pause", "resume", "focus 0|1", "quit" and "text <line>" (the rest of
/// the line after one space, typed into the focused text field, which then ends its edit); '#' starts a
/// comment.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

/// Sets the engine up for the game on the given folders and registers every component type.
void Boot(const HostOptions& options);

/// Runs the game from scene 0 at 60 frames per second of simulated time, feeding the script, and ends
/// with the quit hooks. While a full-screen ad covers the game no frames run: its time passes on the
/// simulated device, and the first frame after it carries that time. Without `realtime` the device clock
/// follows the simulated time. Returns the process exit code.
/// The process's services stay as the run left them (tests read the scene); the caller ends them with
/// `engine::ProcessState::EndProcess`, as `main` does before it returns.
int Run(const HostOptions& options, const std::vector<ScriptCommand>& script);

}  // namespace app
