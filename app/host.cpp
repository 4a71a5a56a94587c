/*
 * Turns command-line arguments and an input script into a run of the whole game without a real
 * device. Options and script are parsed first; Run then boots the engine, sets up link, ad plans
 * and clock, loads scene 0 and steps a loop of 1/60 s. Each step applies the script commands that
 * are due, then gives its time either to an open full-screen ad or to one engine frame. The engine
 * state is process-wide, so set-up has to be complete before the first scene loads, and the quit
 * flag read by the loop can be raised by the script as well as by the game.
 */
#include "app/host.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "accounts_hub/accounts_hub_components.h"
#include "ads/ads_components.h"
#include "debug/debug_components.h"
#include "engine/audio/audio.h"
#include "engine/content.h"
#include "engine/engine.h"
#include "engine/engine_components.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/input_feed.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/time.h"
#include "engine/ui/input_field.h"
#include "foundation/foundation_components.h"
#include "foundation/web_event_insert_sink.h"
#include "house/house_components.h"
#include "minigames/minigames_components.h"
#include "platform/app_links.h"
#include "platform/full_screen_activity.h"
#include "platform/platform_components.h"
#include "platform/simulated_ad_plan.h"
#include "shell/shell_components.h"
#include "toys/toys_components.h"

namespace app {

// Walks the arguments once, writing into the options as it goes, so a repeated option keeps its
// last value and a failure leaves the earlier options already applied. The caller should use the
// result only when this returns true.
bool ParseOptions(const std::vector<std::string>& args, HostOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Consumes the following argument by moving the loop index past it. Whatever follows is taken
    // as the value, even text that starts with two dashes.
    auto next = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--data") {
      if (!next(o.dataFolder)) return false;
    } else if (a == "--content") {
      if (!next(o.contentFolder)) return false;
    } else if (a == "--input") {
      if (!next(o.inputScript)) return false;
    } else if (a == "--link") {
      if (!next(o.link)) return false;
    } else if (a == "--ads") {
      if (!next(o.adPlans)) return false;
      std::vector<platform::AdPlan> plans;
      std::string planError;
      // The parsed plans are thrown away here: this only reports a bad list before anything
      // starts. Run parses the kept text again when it queues the plans.
      if (!platform::AdPlans::Parse(o.adPlans, plans, planError)) {
        error = "--ads: " + planError;
        return false;
      }
    } else if (a == "--seconds") {
      if (!next(v)) return false;
      try {
        o.seconds = std::stod(v);
      } catch (...) {
        error = "--seconds needs a number, not " + v;
        return false;
      }
      if (o.seconds < 0) {
        error = "--seconds must not be negative";
        return false;
      }
    } else if (a == "--clock") {
      if (!next(v)) return false;
      // Parsed into locals first, so a refused clock leaves both clock options as they were.
      engine::DateTime local;
      int offset = 0;
      if (!ParseClock(v, local, offset)) {
        error = "--clock needs YYYY-MM-DDTHH:MM[:SS][+hh:mm|-hh:mm], not " + v;
        return false;
      }
      o.clockLocal = local;
      o.clockOffsetMinutes = offset;
    } else if (a == "--seed") {
      if (!next(v)) return false;
      // Digits only: a sign, a fraction or trailing text is refused rather than read as something else.
      uint64_t seed = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      // from_chars stops at the first character that is no digit, so the end pointer must reach
      // the end of the text: "12x" stops after 12 and is refused. A number above the 64-bit range
      // sets the error code instead.
      if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, not " + v;
        return false;
      }
      o.seed = seed;
    } else if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--audio-log") {
      o.audioLog = true;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

// Reads the date and time at fixed positions, then moves an index over the optional seconds and
// offset. "2024-03-01T08:30:15+05:30" has its seconds at 17, its offset sign at 19 and gives 330
// minutes. The local time is written only on success, while the offset may already have changed
// when an impossible date is refused.
bool ParseClock(const std::string& text, engine::DateTime& local, int& offsetMinutes) {
  // Fixed positions: every field has its digits, so a short or padded text is refused.
  auto digits = [&](size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int year, month, day, hour, minute, second = 0;
  // The length test comes before the separators are read, so the indexes up to 15 exist by then.
  if (!digits(0, 4, year) || text.size() < 16 || text[4] != '-' || !digits(5, 2, month) || text[7] != '-' ||
      !digits(8, 2, day) || text[10] != 'T' || !digits(11, 2, hour) || text[13] != ':' || !digits(14, 2, minute))
    return false;
  size_t at = 16;
  if (at < text.size() && text[at] == ':') {
    if (!digits(at + 1, 2, second)) return false;
    at += 3;
  }
  offsetMinutes = 0;
  if (at < text.size()) {
    int oh, om;
    // The exact length refuses trailing text and also keeps the index of the colon inside the
    // string.
    if ((text[at] != '+' && text[at] != '-') || text.size() != at + 6 || !digits(at + 1, 2, oh) || text[at + 3] != ':' ||
        !digits(at + 4, 2, om) || oh > 14 || om > 59)
      return false;
    // The sign covers hours and minutes together: "-02:30" gives -150, not -90.
    offsetMinutes = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
  }
  if (year < 1 || !engine::DateTime::IsValid(year, month, day, hour, minute, second)) return false;
  local = engine::DateTime::FromParts(year, month, day, hour, minute, second, 0, engine::DateTime::Kind::Local);
  return true;
}

// Appends to the given list and stops at the first bad line, leaving the commands before it in the
// list, unsorted.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    number++;
    // The cut happens before the verb is known, so a '#' inside the line of a text command also
    // ends it.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    ScriptCommand c;
    if (!(in >> c.time)) {
      std::string rest;
      // The failed read of the time leaves the stream in an error state. Without clearing it the
      // next read would fail too, and a line of words would pass as blank.
      in.clear();
      if (in >> rest) {
        error = "line " + std::to_string(number) + ": expected a time";
        return false;
      }
      continue;  // blank line
    }
    if (!(in >> c.verb)) {
      error = "line " + std::to_string(number) + ": expected a command";
      return false;
    }
    if (c.verb == "down" || c.verb == "move" || c.verb == "up") {
      if (!(in >> c.finger >> c.x >> c.y)) {
        error = "line " + std::to_string(number) + ": expected <finger> <x> <y>";
        return false;
      }
    } else if (c.verb == "focus") {
      int f;
      if (!(in >> f)) {
        error = "line " + std::to_string(number) + ": expected focus 0 or 1";
        return false;
      }
      c.flag = f != 0;
    } else if (c.verb == "text") {
      // Everything after the verb and one space, spaces kept, as the keyboard would type it.
      std::string rest;
      std::getline(in, rest);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      c.text = rest;
    } else if (c.verb != "pause" && c.verb != "resume" && c.verb != "quit") {
      error = "line " + std::to_string(number) + ": unknown command " + c.verb;
      return false;
    }
    out.push_back(c);
  }
  // Run only looks at the next command, so the list must be in time order. The sort is stable, so
  // commands with equal times keep their file order, as a down and an up at 1 s must.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return true;
}

// Component types are registered here because Run loads scene 0 straight afterwards. The system
// clock set here is a starting point that Run may replace.
void Boot(const HostOptions& o) {
  engine::MainThread::Adopt();
  engine::Log::SetEcho(!o.quiet);
  engine::Audio::SetLogging(o.audioLog);
  if (!o.contentFolder.empty()) engine::Content::SetRoot(o.contentFolder);
  engine::Files::SetPersistentDataPath(o.dataFolder + "/files");
  engine::Preferences::SetFolder(o.dataFolder + "/preferences");
  engine::WallClock::UseSystemClock();
  engine::UseGameBuildList();
  engine::RegisterEngineComponents();
  RegisterPlatformComponents();
  RegisterFoundationComponents();
  RegisterShellComponents();
  RegisterAdsComponents();
  RegisterHouseComponents();
  RegisterToysComponents();
  RegisterMinigamesComponents();
  RegisterAccountsHubComponents();
  RegisterDebugComponents();
  // Tests whether a seed was given, not its value, so seed 0 counts as a seed.
  if (o.seed) engine::Random::InitState(*o.seed);
  // Save-error reports leave the device through the web layer.
  Pipwick::EventInsertSink::Install(std::make_shared<Pipwick::WebEventInsertSink>());
}

namespace {
// Finger events are queued in the input feed, whereas pause, resume and focus reach the engine at
// once, before the frame of this step. Quit only raises the flag, so other commands due in the
// same step still apply.
void Apply(const ScriptCommand& c) {
  using engine::FingerEvent;
  if (c.verb == "down" || c.verb == "move" || c.verb == "up") {
    FingerEvent e;
    e.kind = c.verb == "down" ? FingerEvent::Kind::Down : c.verb == "move" ? FingerEvent::Kind::Move : FingerEvent::Kind::Up;
    e.fingerId = c.finger;
    e.position = {c.x, c.y};
    engine::InputFeed::Push(e);
  } else if (c.verb == "pause") {
    engine::Engine::SendApplicationPause(true);
  } else if (c.verb == "resume") {
    engine::Engine::SendApplicationPause(false);
  } else if (c.verb == "focus") {
    engine::Engine::SendApplicationFocus(c.flag);
  } else if (c.verb == "quit") {
    engine::Engine::State().quitRequested = true;
  } else if (c.verb == "text") {
    // The typed line is never logged: it may be a password.
    if (!engine::InputField::TypeIntoFocused(c.text)) engine::Log::Warning("Host: text typed with no text field focused");
  }
}
}  // namespace

int Run(const HostOptions& o, const std::vector<ScriptCommand>& script) {
  constexpr double FRAME = 1.0 / 60;
  Boot(o);
  engine::Log::Info("Host: data folder " + o.dataFolder + ", running " + std::to_string(o.seconds) + " s");
  platform::AppLinks::SetLaunchLink(o.link);
  if (!o.adPlans.empty()) {
    // Every simulated network's full-screen shows take these plans, one per show.
    std::vector<platform::AdPlan> plans;
    std::string error;
    if (platform::AdPlans::Parse(o.adPlans, plans, error)) {
      // With the single plan "closed:never:4", the first show takes it from the queue and later
      // shows take the same plan as the default.
      for (const auto& plan : plans) platform::AdPlans::Queue(plan);
      platform::AdPlans::SetDefault(plans.back());
    }
  }
  if (o.clockLocal) {
    // A chosen start: the local clock begins there and moves with the frames (also with `--realtime`, whose
    // frames follow the wall clock), so that runs can lie hours or days apart.
    engine::DateTime utc = o.clockLocal->AddMinutes(-o.clockOffsetMinutes);
    utc.kind = engine::DateTime::Kind::Utc;
    engine::WallClock::Set(utc, o.clockOffsetMinutes, true);
  } else if (!o.realtime) {
    // Simulated time: the device clock follows the frames, and so the time spent under a full-screen ad,
    // which the first frame after it carries. A rewarded ad's time on screen then counts on the clock as
    // on a phone (the ad services' reward-time rule reads it).
    engine::WallClock::Set(engine::WallClock::UtcNow(), engine::WallClock::UtcOffsetMinutes(), true);
  }
  // Added before the first load, so that scene 0 is logged as well.
  engine::SceneManager::sceneLoaded().Add([](engine::Scene scene, engine::LoadSceneMode mode) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", engine::Time::time());
    engine::Log::Info("Host: loaded scene " + scene.name() + (mode == engine::LoadSceneMode::Additive ? " additively" : "") +
                      " at " + at + " s");
  });
  engine::SceneManager::LoadScene(0);
  size_t next = 0;
  // Rounds to the nearest frame instead of cutting off: 2.01 s is 120.6 frames and runs as 121.
  // Steps spent under an ad count towards this number.
  long frames = static_cast<long>(o.seconds * 60 + 0.5);
  auto start = std::chrono::steady_clock::now();
  for (long f = 0; f < frames; ++f) {
    // Multiplied from the step number rather than summed, so rounding errors do not pile up. A
    // command at 0.51 s is applied at step 31 (about 0.517 s), the first that is not earlier than
    // it.
    double t = f * FRAME;
    while (next < script.size() && script[next].time <= t) Apply(script[next++]);
    // A scripted quit ends the run before another frame; the second test below catches a quit
    // raised during the frame and skips the wait.
    if (engine::Engine::State().quitRequested) break;
    if (platform::FullScreenActivity::IsOpen()) {
      // A full-screen ad covers the game: the device's time passes, the game runs no frame.
      platform::FullScreenActivity::AdvanceTime(FRAME);
    } else {
      // Taking the time away adds it to this one frame: after an ad of 4 s the frame lasts 4 s
      // plus 1/60 s.
      engine::Engine::Frame(FRAME + platform::FullScreenActivity::TakeTimeAway());
    }
    if (engine::Engine::State().quitRequested) break;
    if (o.realtime) {
      // The target is counted from the start of the loop, so a slow frame shortens the following
      // waits instead of delaying the whole run.
      std::this_thread::sleep_until(start + std::chrono::duration<double>((f + 1) * FRAME));
    } else if (engine::WebRequest::InFlight() > 0 || engine::TaskPool::Pending() > 0) {
      // Simulated frames outrun the network and the background threads (file writes, the simulated native
      // libraries); give work in flight a moment of real time per frame.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Reached by a quit request and by running out of frames alike, so the quit hooks run in both
  // cases.
  engine::Engine::SendApplicationQuit();
  engine::Log::Info("Host: quit after " + std::to_string(engine::Time::frameCount()) + " frames");
  return 0;
}

}  // namespace app
