/*
 * Tests the host from its command line to finished runs. The parsing tests feed option lists and
 * script texts straight to the parsers. The others run the host in this process on a fresh folder
 * with a random name, and read the results from the save file, the log, the recorded web requests
 * and the static state. That state outlives the run, so they check it first and reset the process
 * afterwards.
 */
#include "app/host.h"

#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/testing/scripted_web_backend.h"
#include "foundation/app_config.h"
#include "foundation/saved_data_parser_pairs.h"

namespace app {
namespace {

TEST(HostTest, ParsesOptions) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--data", "d", "--seconds", "2.5", "--realtime", "--input", "s.txt"}, o, error)) << error;
  EXPECT_EQ(o.dataFolder, "d");
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.inputScript, "s.txt");
  EXPECT_FALSE(o.audioLog);
  // The same options object goes through several parses, each setting one more field.
  ASSERT_TRUE(ParseOptions({"--audio-log"}, o, error)) << error;
  EXPECT_TRUE(o.audioLog);
  ASSERT_TRUE(ParseOptions({"--link", "didured://pipwick/open?x=1"}, o, error)) << error;
  EXPECT_EQ(o.link, "didured://pipwick/open?x=1");
  // The plans are kept as the text given, yet the words are checked while parsing: "skipped" is
  // among the refused cases below.
  ASSERT_TRUE(ParseOptions({"--ads", "watched,closed:never"}, o, error)) << error;
  EXPECT_EQ(o.adPlans, "watched,closed:never");
  for (auto bad : std::vector<std::vector<std::string>>{{"--seconds", "x"}, {"--data"}, {"--link"}, {"--what"}, {"--seconds", "-1"},
                                                        {"--ads", "skipped"}}) {
    HostOptions other;
    EXPECT_FALSE(ParseOptions(bad, other, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(HostTest, ParsesTheStartClock) {
  struct Case {
    const char* text;
    const char* local;  // nullptr: refused
    int offset;
  };
  // The local time stays as written and the offset is kept beside it in signed minutes: -05:30
  // gives -(5 * 60 + 30) = -330, and no offset gives 0. Dates are checked against the calendar, so
  // 29 February passes in 2024 and fails in 2026. Digits are counted too: a one-digit month or
  // offset hour is refused, as are a trailing Z or space.
  for (auto [text, local, offset] : std::initializer_list<Case>{
           {"2026-03-14T10:00", "2026-03-14 10:00:00", 0},
           {"2026-03-14T10:00:30", "2026-03-14 10:00:30", 0},
           {"2026-03-14T20:00+01:00", "2026-03-14 20:00:00", 60},
           {"2024-02-29T23:59:59-05:30", "2024-02-29 23:59:59", -330},
           {"2026-02-29T10:00", nullptr, 0},
           {"2026-03-14 10:00", nullptr, 0},
           {"2026-3-14T10:00", nullptr, 0},
           {"2026-03-14T24:00", nullptr, 0},
           {"2026-03-14T10:00+1:00", nullptr, 0},
           {"2026-03-14T10:00Z", nullptr, 0},
           {"2026-03-14T10:00:00 ", nullptr, 0},
           {"", nullptr, 0}}) {
    HostOptions o;
    std::string error;
    bool ok = ParseOptions({"--clock", text}, o, error);
    EXPECT_EQ(ok, local != nullptr) << text;
    // Stops here for refused texts, and also when the outcome was not the expected one, since
    // there would be no clock or no text to compare.
    if (!ok || !local) {
      EXPECT_FALSE(error.empty()) << text;
      continue;
    }
    ASSERT_TRUE(o.clockLocal.has_value()) << text;
    EXPECT_EQ(o.clockLocal->ToIsoString(), local) << text;
    EXPECT_EQ(o.clockOffsetMinutes, offset) << text;
  }
}

TEST(HostTest, ParsesInputScriptsInTimeOrder) {
  std::vector<ScriptCommand> script;
  std::string error;
  // The release at 1.5 s is written before the press at 1 s, so the press coming out first shows
  // the sorting. The comment and the blank line yield no command, which leaves six.
  ASSERT_TRUE(ParseScript("# taps\n1.5 up 0 10 20\n1 down 0 10 20\n\n2 focus 0\n3 pause\n4 resume\n5 quit\n", script, error))
      << error;
  ASSERT_EQ(script.size(), 6u);
  EXPECT_EQ(script[0].verb, "down");
  EXPECT_FLOAT_EQ(script[0].y, 20);
  EXPECT_EQ(script[1].verb, "up");
  EXPECT_FALSE(script[2].flag);
  // In turn: an unknown verb, a time that is no number, a press without its position, and a focus
  // without its flag.
  for (const char* bad : {"1 jump", "x down 0 1 1", "1 down 0", "1 focus"}) {
    std::vector<ScriptCommand> s;
    EXPECT_FALSE(ParseScript(bad, s, error)) << bad;
  }
}

// The host starts the SDK root from scene 0: two runs on one data folder are launches 1 and 2 of one player.
TEST(HostTest, TwoRunsOnOneDataFolderAreTwoLaunchesOfOnePlayer) {
  std::mt19937_64 names(std::random_device{}());
  auto folder = std::filesystem::temp_directory_path() / ("pawlings-host-" + std::to_string(names()));
  HostOptions o;
  o.dataFolder = folder.string();
  o.seconds = 0.5;
  o.quiet = true;
  std::vector<std::pair<std::string, std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    // The reset stands in for a new process, while the folder stays, so whatever links the two
    // launches has to come from disk.
    engine::ProcessState::ResetAll();
    ASSERT_EQ(app::Run(o, {}), 0);
    std::string text, error;
    // Read before the next reset, so the record must already be on disk when the run returns.
    ASSERT_TRUE(engine::Files::ReadText((folder / "files" / "saved_data.json").string(), text));
    Pipwick::SavedDataParserPairs record;
    ASSERT_TRUE(Pipwick::SavedDataParserPairs::FromJson(text, record, error)) << error;
    auto pairs = record.ToDictionary();
    ASSERT_TRUE(pairs.Find("session_num") && pairs.Find("player_id"));
    runs.emplace_back(*pairs.Find("session_num"), *pairs.Find("player_id"));
  }
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
  EXPECT_EQ(runs[0].first, "1");
  EXPECT_EQ(runs[1].first, "2");
  EXPECT_EQ(runs[0].second.size(), 16u);
  EXPECT_EQ(runs[0].second, runs[1].second);
}

// Without any network the host still reaches a loaded configuration: the packaged copy.
TEST(HostTest, WithoutNetworkTheConfigurationComesFromThePackagedCopy) {
  std::mt19937_64 names(std::random_device{}());
  auto folder = std::filesystem::temp_directory_path() / ("pawlings-host-" + std::to_string(names()));
  HostOptions o;
  o.dataFolder = folder.string();
  o.seconds = 1;
  o.quiet = true;
  engine::ProcessState::ResetAll();
  // Must follow the reset and precede the run, so that the configuration requests of the start
  // reach this backend.
  auto web = engine::testing::InstallScriptedWebBackend();  // answers nothing: no network
  ASSERT_EQ(app::Run(o, {}), 0);
  EXPECT_EQ(Pipwick::AppConfig::state, Pipwick::AppConfig::STATE_LOADED);
  EXPECT_TRUE(engine::Log::Contains("Config loaded from: embedded"));
  EXPECT_EQ(Pipwick::AppConfig::info.country, std::optional<std::string>("XX"));
  // Neither address answers, so the run makes two requests in total; a repeated attempt within the
  // second would raise the sum.
  EXPECT_EQ(web->RequestsTo(Pipwick::AppConfig::CONFIG_URL_1).size() + web->RequestsTo(Pipwick::AppConfig::CONFIG_URL_2).size(),
            2u)
      << "both hosts were asked once";
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
}

// Offline, the hub data service applies its packaged copy, fails its download once the configuration is
// loaded, applies the packaged copy again and the game plays on.
TEST(HostTest, OfflineTheHubDataComesFromThePackagedCopy) {
  std::mt19937_64 names(std::random_device{}());
  auto folder = std::filesystem::temp_directory_path() / ("pawlings-host-" + std::to_string(names()));
  HostOptions o;
  o.dataFolder = folder.string();
  o.seconds = 4;
  o.quiet = true;
  engine::ProcessState::ResetAll();
  auto web = engine::testing::InstallScriptedWebBackend();  // answers nothing: no network
  ASSERT_EQ(app::Run(o, {}), 0);
  EXPECT_TRUE(engine::Log::Contains("games_data.json file not found, loading from resources..."));
  // The country is the one from the packaged configuration, so this address was built after that
  // copy had been applied. The fragment stops before the version's value, which keeps the test
  // independent of it.
  EXPECT_TRUE(engine::Log::Contains("Subscription urlLink: https://hub.pipwick.invalid/games_data.json?country=XX"
                                    "&bundle_id=com.pipwick.app.pawlingshome.free&app_version="));
  EXPECT_TRUE(engine::Log::Contains("Subscription games data failed to load, loading from cache"));
  EXPECT_EQ(web->RequestsTo("https://hub.pipwick.invalid/games_data.json").size(), 1u) << "the catalogue's pictures aside";
  EXPECT_TRUE(engine::Log::Contains("Host: loaded scene Start"));
  // A failed download must not leave a file behind, or a later start would take it for a cached
  // catalogue.
  EXPECT_FALSE(engine::Files::Exists((folder / "files" / "games_data.json").string())) << "nothing to cache";
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app
