/*
 * Exercises the SavedData store through its files, its preferences mirror and its static fields.
 * Most tests share one rhythm: Launch runs Init and waits for the first write, values are set and
 * saved, WaitForWrites lets the files settle, and RestartProcess followed by Launch makes the
 * store load again. Between those last two steps a test may damage, move or delete files and
 * preferences, which decides the copy that has to answer. Reading a file without waiting first
 * would race with the write task. The last test covers StringDictionary alone.
 */
#include "foundation/saved_data.h"

#include <atomic>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/device.h"
#include "engine/files.h"
#include "engine/process_state.h"
#include "engine/preferences.h"
#include "engine/url.h"
#include "foundation/testing/foundation_fixture.h"

namespace Pipwick {
namespace {

using engine::Files;
using engine::Preferences;

class SavedDataTest : public testing::FoundationFixture {
 protected:
  // One pair of the file text, as the writer lays it out.
  static std::string Pair(const std::string& k, const std::string& v) {
    // Both strings go in as given, so a caller has to pass text already escaped for JSON, as
    // PlainValuesKeepTheirBytes does.
    return "\n\t\t{\n\t\t\t\"k\":\"" + k + "\",\n\t\t\t\"v\":\"" + v + "\"\n\t\t}";
  }
  // Starts a process: the store initialised and its first write done.
  void Launch() {
    SavedData::Init();
    WaitForWrites();
  }
  // Tests that change files or preferences between the two steps call RestartProcess and Launch
  // themselves, because Launch loads the store at once.
  void Restart() {
    RestartProcess();
    Launch();
  }
  // Counts the writes of the temp file, which every save task makes once.
  void CountTempWrites() {
    // The hook holds its own reference to the counter, so the count stays valid even if the hook
    // outlives the fixture. It is atomic because write tasks may run off the main thread.
    temp_writes_ = std::make_shared<std::atomic<int>>(0);
    auto counter = temp_writes_;
    Files::SetWriteFault([counter](const std::string& path) {
      // The suffix is 20 characters long. The size check comes first because size() - 20 would
      // wrap around for a shorter path.
      if (path.size() >= 20 && path.compare(path.size() - 20, 20, "saved_data_temp.json") == 0) ++*counter;
      // False lets the write go ahead; the hook in
      // AFailedWriteKeepsTheFilesAndIsReportedAtMostFiveTimes returns true to make it fail.
      return false;
    });
  }
  // Gives 0 until CountTempWrites has run.
  int TempWrites() const { return temp_writes_ ? temp_writes_->load() : 0; }
  std::shared_ptr<std::atomic<int>> temp_writes_;
};

TEST_F(SavedDataTest, FirstLaunchCreatesANewStore) {
  Launch();
  EXPECT_TRUE(SavedData::initialized);
  EXPECT_TRUE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 1);
  // A wrong length must end the test here, since the loops below index all 16 characters: three
  // digits, then 13 digits or capital letters.
  ASSERT_EQ(SavedData::player_id.size(), 16u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isdigit(SavedData::player_id[i])) << SavedData::player_id;
  for (int i = 3; i < 16; ++i) {
    char c = SavedData::player_id[i];
    EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'Z')) << SavedData::player_id;
  }
  EXPECT_EQ(SavedData::first_launch_timestamp, double(StartTime().ToUnixSeconds()));
  EXPECT_EQ(SavedData::first_launch_version_code, 1000000);
  EXPECT_EQ(SavedData::last_launch_version_code, 1000000);
  EXPECT_TRUE(LogContains("SavedData doesn't exist, creating new."));
  // The first write copies the temp file to the main file; there is no backup yet.
  EXPECT_TRUE(Files::Exists(Path("saved_data.json")));
  EXPECT_TRUE(Files::Exists(Path("saved_data_temp.json")));
  EXPECT_FALSE(Files::Exists(Path("saved_data_backup.json")));
  // Two entries that later launches depend on: the marker for a filled mirror, and the data
  // folder's path, which AMovedFolderLoadsFromThePreviousOne needs in order to find the old files.
  EXPECT_EQ(Preferences::GetString("PlayerPref_has_backup"), "1");
  EXPECT_EQ(Preferences::GetString("android_persistentDataPath"), Files::PersistentDataPath());
}

TEST_F(SavedDataTest, FirstLaunchFileTextIsExact) {
  Launch();
  std::string ts = std::to_string(StartTime().ToUnixSeconds());
  // The pairs are compared as one text, order included, so a pair added or moved at first launch
  // has to be changed here too.
  std::string expected = "{\n\t\"pairs\":[" + Pair("last_launch_version_code", "1000000") + "," +
                         Pair("player_id", SavedData::player_id) + "," + Pair("session_num", "1") + "," +
                         Pair("total_play_time", "0") + "," + Pair("first_launch_timestamp", ts) + "," +
                         Pair("first_launch_version_code", "1000000") + "\n\t]\n}";
  std::string text = Read("saved_data.json");
  // Everything in this text is ASCII, so bytes and text units agree and the file size is exactly
  // the padded length.
  ASSERT_EQ(text.size(), SavedData::PADDED_LENGTH);
  EXPECT_EQ(text.substr(0, expected.size()), expected);
  // One line break ends the JSON, and from there to the end of the file there are only spaces.
  EXPECT_EQ(text[expected.size()], '\n');
  EXPECT_EQ(text.find_first_not_of(' ', expected.size() + 1), std::string::npos);
}

TEST_F(SavedDataTest, OnePairTextAndFiller) {
  StringDictionary d;
  d.Set("a", "1");
  std::string json = SavedData::GenerateJSON(d);
  EXPECT_EQ(json, "{\n\t\"pairs\":[\n\t\t{\n\t\t\t\"k\":\"a\",\n\t\t\t\"v\":\"1\"\n\t\t}\n\t]\n}");
  // 12 characters open the record, 31 make up the pair and 5 close it, which gives 48. The line
  // break that follows accounts for the 49 used below.
  EXPECT_EQ(json.size(), 48u);
  std::string padded = SavedData::AddPadding(json);
  EXPECT_EQ(padded.size(), 100000u);
  EXPECT_EQ(padded.substr(0, 49), json + "\n");
  EXPECT_EQ(padded.find_first_not_of(' ', 49), std::string::npos);
  EXPECT_EQ(SavedData::GenerateJSON({}), "{\n\t\"pairs\":[\n\t]\n}");
  // Lengths count 16-bit text units: "é" is one, a cat face two.
  d.Set("a", "\xC3\xA9\xF0\x9F\x90\xB1");
  std::string wide = SavedData::AddPadding(SavedData::GenerateJSON(d));
  // The accented letter takes two bytes and the cat face four, but they count as one and two
  // units. The filler is sized by units, so the 3 surplus bytes come on top of the 100000.
  EXPECT_EQ(wide.size(), 100000u + 3) << "six bytes, three text units";
  // One character over the padded length: such text comes back unchanged, neither cut nor given a
  // line break.
  std::string longText(100001, 'x');
  EXPECT_EQ(SavedData::AddPadding(longText), longText);
}

TEST_F(SavedDataTest, SecondLaunchCountsOnAndKeepsABackup) {
  Launch();
  std::string id = SavedData::player_id;
  double first = SavedData::first_launch_timestamp;
  Restart();
  EXPECT_FALSE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 2);
  EXPECT_EQ(SavedData::player_id, id);
  EXPECT_EQ(SavedData::first_launch_timestamp, first);
  EXPECT_TRUE(Files::Exists(Path("saved_data.json")));
  EXPECT_TRUE(Files::Exists(Path("saved_data_backup.json")));
  // The very first write leaves its temp file behind. Once a main file is in place, as on this
  // second launch, the write ends with a main and a backup file but no temp file.
  EXPECT_FALSE(Files::Exists(Path("saved_data_temp.json")));
  // A third launch shows that the count goes on from what the second one wrote, and that the field
  // and the stored pair agree.
  Restart();
  EXPECT_EQ(SavedData::session_num, 3);
  EXPECT_EQ(SavedData::GetInt("session_num"), 3);
}

TEST_F(SavedDataTest, EveryEncodingReadsBackAfterARestart) {
  // German number format has a decimal comma, so 1.5 is stored as "1,5". The culture has to be set
  // before the values are, because the stored text already shows it right after the setters.
  engine::Application::Facts().cultureName = "de-DE";
  Launch();
  SavedData::SetInt("coins", -1250);
  SavedData::SetDouble("ratio", 1.5);
  SavedData::SetDouble("third", 1.0 / 3);
  SavedData::SetString("name", "Pip");
  SavedData::SetJSON("record", R"({"list":[1,2]})");
  EXPECT_EQ(SavedData::GetString("coins"), "-1250");
  EXPECT_EQ(SavedData::GetString("ratio"), "1,5");
  EXPECT_EQ(SavedData::GetString("third"), "0,333333333333333");
  // SetJSON puts a backslash before each quote. GetString shows that stored form, and GetJSON
  // undoes it.
  EXPECT_EQ(SavedData::GetString("record"), R"({\"list\":[1,2]})");
  EXPECT_EQ(SavedData::GetJSON("record"), R"({"list":[1,2]})");
  ASSERT_TRUE(SavedData::Save());
  WaitForWrites();
  // The file escapes the stored text once more: \" turns into \\\", with one added backslash for
  // the backslash and one for the quote.
  EXPECT_NE(Read("saved_data.json").find(R"("v":"{\\\"list\\\":[1,2]}")"), std::string::npos);
  RestartProcess();
  engine::Application::Facts().cultureName = "en-US";  // the device changed culture meanwhile
  Launch();
  EXPECT_EQ(SavedData::GetInt("coins"), -1250);
  EXPECT_DOUBLE_EQ(SavedData::GetDouble("ratio"), 1.5);
  // The 15 stored digits fall short of 1/3 by about 3.3e-16, which is more than the four
  // floating-point steps EXPECT_DOUBLE_EQ allows, hence the wider tolerance.
  EXPECT_NEAR(SavedData::GetDouble("third"), 1.0 / 3, 1e-14);
  EXPECT_EQ(SavedData::GetString("name"), "Pip");
  EXPECT_EQ(SavedData::GetString("record"), R"({\"list\":[1,2]})") << "the stored text, escapes and all";
  EXPECT_EQ(SavedData::GetJSON("record"), R"({"list":[1,2]})");
  EXPECT_EQ(SavedData::GetInt("missing", 7), 7);
  EXPECT_EQ(SavedData::GetString("missing", "d"), "d");
}

// Whatever characters a value holds, the file stays valid JSON and the value reads back as it was set.
TEST_F(SavedDataTest, AnyTextSurvivesARestart) {
  struct Case {
    const char* key;
    std::string value;
    bool json;  // set with SetJSON and read with GetJSON
  };
  const std::vector<Case> cases = {
      {"quote", R"(say "hi")", false},
      {"backslash", R"(C:\pets\new)", false},
      {"escape_like", R"(a\nb\u0041)", false},
      {"lines", "one\ntwo\r\nthree\ttab", false},
      {"control", std::string("nul\0bell\a", 9), false},
      {"unicode", "Caf\xC3\xA9 \xE3\x83\x9A\xE3\x83\x83\xE3\x83\x88 \xF0\x9F\x90\xB1", false},
      {"brace_text", R"({not json "quoted" \ end)", false},
      {"brace_inner_escape", R"({"a":"x\"y","b":"\\"})", false},
      {"json_plain", R"({"list":[{"x":1,"n":"Bo"}]})", true},
      {"json_inner_escape", R"({"t":"a\nb","q":"x\"y","u":"\u00e9"})", true},
      {"json_backslash", R"({"path":"C:\\pets"})", true},
      {"empty", "", false},
      {"key \"with\" quote\\", "v", false},
      {"ends_in_backslash", "tail\\", false},
  };
  Launch();
  for (auto& c : cases) {
    if (c.json) {
      SavedData::SetJSON(c.key, c.value);
    } else {
      SavedData::SetString(c.key, c.value);
    }
  }
  ASSERT_TRUE(SavedData::Save());
  WaitForWrites();
  // With exceptions turned off, parse returns a discarded value for bad JSON, so damage shows up
  // as a failed check and not as a throw.
  EXPECT_FALSE(nlohmann::json::parse(Read("saved_data.json"), nullptr, false).is_discarded());
  // Neither the temp check nor the reader complained.
  EXPECT_FALSE(LogContains("IsJsonFileValid"));
  // The mirror must not answer for the file: drop it.
  RestartProcess();
  // Deleting everything also removes the marker, so it is put back. Its absence is the situation
  // of AStoreWrittenBeforeTheMirrorFillsIt, where the launch has to fill the mirror from the file.
  Preferences::DeleteAll();
  Preferences::SetString("PlayerPref_has_backup", "1");
  Launch();
  EXPECT_FALSE(LogContains("Failed To read"));
  for (auto& c : cases) {
    if (c.json) {
      EXPECT_EQ(SavedData::GetJSON(c.key), c.value) << c.key;
    } else {
      EXPECT_EQ(SavedData::GetString(c.key), c.value) << c.key;
    }
  }
}

// A value starting with '{' whose quotes all carry a backslash (as `SetJSON` stores them) keeps its
// backslashes across a restart, on the first restart and on every later one.
TEST_F(SavedDataTest, BraceValuesWithEscapedQuotesReadBackExactly) {
  // The values go from ordinary escaped objects to edge cases: a lone escaped quote, a backslash
  // before a space, backslashes that are themselves escaped, text beyond ASCII, and a brace with
  // no quotes at all.
  const std::vector<std::string> values = {
      R"({\"a\":1})",
      R"({\"list\":[{\"x\":1,\"n\":\"Bo\"}]})",
      R"({\")",
      R"({ \"x\" \ end)",
      R"({\\\"a\\\"})",
      "{\\\"caf\xC3\xA9\\\"}",
      R"({no quotes at all})",
  };
  Launch();
  for (size_t i = 0; i < values.size(); ++i) SavedData::SetString("brace_" + std::to_string(i), values[i]);
  SavedData::SetJSON("stored_json", R"({"t":"a\nb","q":"x\"y"})");
  // Kept for comparison after the restarts, since the raw stored form must survive as well as the
  // JSON that GetJSON decodes from it.
  const std::string stored = SavedData::GetString("stored_json");
  // The second round saves text that itself came from the file, so a level of backslashes gained
  // or lost in loading and saving would show here.
  for (int restart = 1; restart <= 2; ++restart) {
    SCOPED_TRACE("restart " + std::to_string(restart));
    ASSERT_TRUE(SavedData::Save());
    WaitForWrites();
    // The file alone answers: the preferences mirror is dropped.
    RestartProcess();
    Preferences::DeleteAll();
    Preferences::SetString("PlayerPref_has_backup", "1");
    Launch();
    for (size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(SavedData::GetString("brace_" + std::to_string(i)), values[i]) << values[i];
    EXPECT_EQ(SavedData::GetString("stored_json"), stored);
    EXPECT_EQ(SavedData::GetJSON("stored_json"), R"({"t":"a\nb","q":"x\"y"})");
  }
}

// Where the plain writer already gives valid JSON that reads back, its bytes are kept.
TEST_F(SavedDataTest, PlainValuesKeepTheirBytes) {
  StringDictionary d;
  d.Set("plain", "text with spaces and \xC3\xA9");
  d.Set("object", R"({"a":[1,2],"b":"c"})");
  d.Set("stored_json", R"({\"a\":1})");  // no bare quote: the `{` rule alone would lose its backslashes
  // In the object each quote gains one backslash. In stored_json the backslash and the quote are
  // escaped separately, so \" becomes \\\" and a JSON reader gets the original back.
  EXPECT_EQ(SavedData::GenerateJSON(d), "{\n\t\"pairs\":[" + Pair("plain", "text with spaces and \xC3\xA9") + "," +
                                            Pair("object", R"({\"a\":[1,2],\"b\":\"c\"})") + "," +
                                            Pair("stored_json", R"({\\\"a\\\":1})") + "\n\t]\n}");
  d.Clear();
  // In ordinary text a bare quote would end the JSON string early and a raw line break is not
  // allowed inside one, so both must be written as escapes.
  d.Set("quote", R"(a"b)");
  d.Set("line", "a\nb");
  EXPECT_EQ(SavedData::GenerateJSON(d),
            "{\n\t\"pairs\":[" + Pair("quote", R"(a\"b)") + "," + Pair("line", R"(a\nb)") + "\n\t]\n}");
}

TEST_F(SavedDataTest, RecoversFromEachCopy) {
  struct Case {
    const char* name;
    bool main, temp, backup;    // which files hold the good save
    bool corruptMain;           // the main file exists but is damaged
    int reports;                // reports sent while loading
  };
  // Only a main file that exists but cannot be read is reported. A missing one is passed over
  // silently, so those cases expect 0 even though another copy has to answer.
  for (auto c : std::initializer_list<Case>{{"corrupt main, backup", false, false, true, true, 1},
                                            {"corrupt main, temp", false, true, false, true, 1},
                                            {"no main, temp", false, true, false, false, 0},
                                            {"no main, no temp, backup", false, false, true, false, 0},
                                            {"all good", true, true, true, false, 0}}) {
    SCOPED_TRACE(c.name);
    Launch();
    SavedData::SetString("pet", "Bo");
    ASSERT_TRUE(SavedData::Save());
    WaitForWrites();
    std::string good = Read("saved_data.json");
    std::string id = SavedData::player_id;
    RestartProcess();
    // Each file is deleted first and written back only if the case keeps it, so no copy from the
    // save above is left by accident. The first element spells out std::pair so that the type of
    // the list can be deduced.
    for (auto [name, keep] : {std::pair{"saved_data.json", c.main}, {"saved_data_temp.json", c.temp},
                              {"saved_data_backup.json", c.backup}}) {
      Files::Delete(Path(name));
      if (keep) Files::WriteText(Path(name), good);
    }
    // The text breaks off in the middle of an entry, as an interrupted write could leave it.
    if (c.corruptMain) Files::WriteText(Path("saved_data.json"), "{\n\t\"pairs\":[\n\t\t{\"k\":\"pe");
    Preferences::DeleteKey("pet");  // the value must come from a file
    // Installed after the good save, so the count covers just the reports sent while loading.
    auto sink = InstallSink();
    Launch();
    EXPECT_EQ(SavedData::GetString("pet"), "Bo");
    EXPECT_EQ(SavedData::player_id, id);
    // The good save was made in session 1, so a successful load gives 2, while a store started
    // afresh would give 1.
    EXPECT_EQ(SavedData::session_num, 2);
    // A mismatch has to end the test here, because gets[0] is read next.
    ASSERT_EQ(static_cast<int>(sink->gets.size()), c.reports);
    if (c.reports) {
      // The report carries its message percent-encoded in a URL, so the expected text goes through
      // the same escaping. The log holds it plain.
      EXPECT_NE(sink->gets[0].find(engine::Url::EscapeDataString("SavedData::GetSavedData: Failed To read " +
                                                           Path("saved_data.json"))),
                std::string::npos);
      EXPECT_TRUE(LogContains("SavedData::GetSavedData: Failed To read " + Path("saved_data.json")));
    }
    // Start the next case from nothing.
    engine::ProcessState::ResetAll();
    // The preferences folder has to go as well as the files: a mirror left there could restore the
    // old player and session, and the next case would no longer begin at session 1.
    Files::DeleteDirectory(DataFolder());
    Files::DeleteDirectory(PrefsFolder());
    RestartProcess();
  }
}

TEST_F(SavedDataTest, RestoresFromTheMirrorWhenEveryFileIsGone) {
  Launch();
  SavedData::SetString("pet", "Bo");
  SavedData::SetInt("Coins", 40);
  ASSERT_TRUE(SavedData::Save());
  WaitForWrites();
  std::string id = SavedData::player_id;
  // The second round builds on the first, whose launch has written the files and the mirror anew,
  // so the session number keeps rising.
  for (const char* cause : {"file_does_not_exist", "file_parse_failed"}) {
    SCOPED_TRACE(cause);
    int session = SavedData::session_num;
    RestartProcess();
    for (auto name : {"saved_data.json", "saved_data_temp.json", "saved_data_backup.json"}) Files::Delete(Path(name));
    // With no temp or backup file to fall back on, a damaged main file leads to the mirror just as
    // a missing one does; what differs is the reported cause.
    if (std::string(cause) == "file_parse_failed") Files::WriteText(Path("saved_data.json"), "not json");
    std::vector<std::string> events;
    // Added before Launch because the event is raised while the store loads. Comparing the whole
    // list below also proves that it is raised just once.
    SavedData::analyticsEvent().Add([&](const std::string& e, const std::string& p, const std::string& v) {
      events.push_back(e + "/" + p + "/" + v);
    });
    Launch();
    EXPECT_EQ(events, std::vector<std::string>{std::string("saved_data_recovered/error_cause/") + cause});
    EXPECT_FALSE(SavedData::first_run);
    EXPECT_EQ(SavedData::player_id, id);
    EXPECT_EQ(SavedData::session_num, session + 1);
    EXPECT_EQ(SavedData::GetString("pet"), "Bo");
    EXPECT_EQ(SavedData::GetInt("Coins"), 40);
    EXPECT_TRUE(SavedData::HasKey("pet"));
  }
}

TEST_F(SavedDataTest, AStoreWrittenBeforeTheMirrorFillsIt) {
  Launch();
  SavedData::SetString("pet", "Bo");
  ASSERT_TRUE(SavedData::Save());
  WaitForWrites();
  RestartProcess();
  // The files stay and the preferences go, marker included. Session 2 shows that the file was
  // read, and the checks after it show that the same launch filled the mirror.
  Preferences::DeleteAll();
  Launch();
  EXPECT_EQ(SavedData::session_num, 2);
  EXPECT_EQ(Preferences::GetString("pet"), "Bo");
  EXPECT_EQ(Preferences::GetString("PlayerPref_has_backup"), "1");
}

TEST_F(SavedDataTest, AMovedFolderLoadsFromThePreviousOne) {
  Launch();
  SavedData::SetString("pet", "Bo");
  ASSERT_TRUE(SavedData::Save());
  WaitForWrites();
  std::string id = SavedData::player_id;
  RestartProcess();
  std::string moved = DataFolder() + "-moved";
  // The files stay behind in the old folder, and the path recorded in the preferences is what
  // still points there.
  Files::SetPersistentDataPath(moved);
  // Without this key the mirror cannot supply the value, so "Bo" has to come from the old folder's
  // file.
  Preferences::DeleteKey("pet");
  std::vector<std::string> causes;
  SavedData::analyticsEvent().Add([&](auto&, auto&, const std::string& v) { causes.push_back(v); });
  Launch();
  EXPECT_EQ(causes, std::vector<std::string>{"data_path_changed"});
  EXPECT_EQ(SavedData::GetString("pet"), "Bo");
  EXPECT_EQ(SavedData::player_id, id);
  EXPECT_EQ(SavedData::session_num, 2);
  // The recorded path follows the move and the store is written to the new folder, so a later
  // launch need not depend on the old one.
  EXPECT_EQ(Preferences::GetString("android_persistentDataPath"), moved);
  std::string text;
  ASSERT_TRUE(Files::ReadText(moved + "/saved_data.json", text));
  EXPECT_NE(text.find("\"v\":\"Bo\""), std::string::npos);
  Files::DeleteDirectory(moved);
}

TEST_F(SavedDataTest, AutosaveRunsOnceATimeoutAfterTheFirstChange) {
  Launch();
  // Counting starts after Launch, so the write made at launch is not included.
  CountTempWrites();
  // Changes in the first 20 frames must not push the save back. If each one restarted the timer,
  // the last, made after 19 frames, would delay the save from frame 64 to frame 83.
  for (int i = 0; i < 20; ++i) {
    SavedData::SetInt("tap", i);
    Step(1);
    SavedData::Update();
  }
  // 20 frames of 1/64 s have passed since the first change; the save comes at exactly 1 s.
  for (int i = 20; i < 63; ++i) {
    Step(1);
    SavedData::Update();
  }
  WaitForWrites();
  // 63 frames make 63/64 s, one frame short of the timeout. The next step completes the second,
  // and the Update after it saves.
  EXPECT_EQ(TempWrites(), 0);
  EXPECT_TRUE(SavedData::has_modifications());
  Step(1);
  SavedData::Update();
  WaitForWrites();
  EXPECT_EQ(TempWrites(), 1);
  EXPECT_FALSE(SavedData::has_modifications());
  // 200 frames are 3.125 s, more than three timeouts, so a timer that saved without any change
  // would be noticed.
  for (int i = 0; i < 200; ++i) {
    Step(1);
    SavedData::Update();
  }
  WaitForWrites();
  EXPECT_EQ(TempWrites(), 1) << "nothing changed since";
  EXPECT_NE(Read("saved_data.json").find(Pair("tap", "19")), std::string::npos);
  // Switched off, changes wait for an explicit save.
  SavedData::SetAutosaveState(false);
  SavedData::SetString("x", "1");
  for (int i = 0; i < 200; ++i) {
    Step(1);
    SavedData::Update();
  }
  WaitForWrites();
  EXPECT_EQ(TempWrites(), 1);
}

TEST_F(SavedDataTest, PlayTimeIsCountedAndRoundedToTheEvenSecond) {
  Launch();
  Step(64);  // the engine's own frames do not count; only the store's frame step does
  for (int i = 0; i < 160; ++i) {
    Step(1);
    SavedData::Update();
  }
  // 160 frames of 1/64 s make 2.5 s, a value that binary floating point holds exactly.
  EXPECT_DOUBLE_EQ(SavedData::total_play_time, 2.5);
  ASSERT_TRUE(SavedData::Save());
  // A half goes to the even neighbour, so 2.5 is stored as 2 and 3.5 below as 4. Both are needed:
  // cutting off the fraction would also give 2 here, but 3 there.
  EXPECT_EQ(SavedData::GetInt("total_play_time"), 2);
  SavedData::total_play_time = 3.5;
  ASSERT_TRUE(SavedData::Save());
  EXPECT_EQ(SavedData::GetInt("total_play_time"), 4);
  WaitForWrites();
  Restart();
  // The rounded number is what the file holds, so the fraction does not outlive the process.
  EXPECT_EQ(SavedData::total_play_time, 4);
}

TEST_F(SavedDataTest, AFailedWriteKeepsTheFilesAndIsReportedAtMostFiveTimes) {
  Launch();
  SavedData::SetString("pet", "Bo");
  // This good save creates the backup compared at the end. It also leaves no temp file, so the
  // check after a failed write finds none and gives the message expected below.
  ASSERT_TRUE(SavedData::Save());
  WaitForWrites();
  std::string main = Read("saved_data.json");
  std::string backup = Read("saved_data_backup.json");
  auto sink = InstallSink();
  // True makes just the temp file's write fail. The main and backup files stay writable, so it is
  // the store that must leave them alone.
  Files::SetWriteFault([](const std::string& path) { return path.find("saved_data_temp.json") != std::string::npos; });
  SavedData::SetString("pet", "Lost");
  // Six failures, one more than the number of reports allowed.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(SavedData::Save());
    WaitForWrites();
  }
  EXPECT_TRUE(sink->gets.empty()) << "reports from write tasks wait for the main thread";
  Step(1);
  SavedData::Update();
  EXPECT_EQ(sink->gets.size(), 5u);
  EXPECT_EQ(SavedData::error_counter, 5);
  EXPECT_EQ(sink->gets[0], "https://api.pipwick.invalid/v3/insert/temp_event?title=test&bundle_id="
                           "com.pipwick.app.pawlingshome.free&param1=saved_data_error_v2&param2=error_message&"
                           "event_data=SavedData%3A%3AIsJsonFileValid%3A%20saved%20data%20doesn%27t%20exists");
  EXPECT_TRUE(LogContains("SavedData::IsJsonFileValid: saved data doesn't exists"));
  EXPECT_EQ(Read("saved_data.json"), main);
  EXPECT_EQ(Read("saved_data_backup.json"), backup);
}

TEST_F(SavedDataTest, WritesLandInTheOrderTheyWereQueued) {
  Launch();
  // Nothing waits between the saves, so a new one may be queued while earlier ones are still
  // pending.
  for (int i = 0; i < 50; ++i) {
    SavedData::SetInt("step", i);
    ASSERT_TRUE(SavedData::Save());
  }
  WaitForWrites();
  // Main holds the last value and the backup the one before it. Had the last two writes changed
  // places, both checks would fail.
  EXPECT_NE(Read("saved_data.json").find(Pair("step", "49")), std::string::npos);
  EXPECT_NE(Read("saved_data_backup.json").find(Pair("step", "48")), std::string::npos);
}

TEST_F(SavedDataTest, NothingIsWrittenBeforeInit) {
  SavedData::SetString("early", "x");
  SavedData::SetInt("early_int", 1);
  EXPECT_TRUE(SavedData::has_modifications()) << "SetInt marks the store even before Init";
  EXPECT_FALSE(SavedData::Save());
  WaitForWrites();
  EXPECT_FALSE(Files::Exists(Path("saved_data.json")));
  EXPECT_FALSE(Files::Exists(Path("saved_data_temp.json")));
  // This has to follow the file checks, because the call initialises the store by itself. The
  // value set at the start is no longer there afterwards.
  EXPECT_FALSE(SavedData::HasKey("early")) << "HasKey initialises the store";
  EXPECT_TRUE(SavedData::initialized);
}

TEST_F(SavedDataTest, SaveWithGivenPairs) {
  Launch();
  // The save reads the store's own fields back from these texts, so they must parse.
  // last_launch_version_code is left out and the save still succeeds.
  StringDictionary snapshot;
  snapshot.Set("player_id", "123ABCDEFGHIJKLM");
  snapshot.Set("session_num", "41");
  snapshot.Set("total_play_time", "100");
  snapshot.Set("first_launch_timestamp", "1700000000.5");
  snapshot.Set("first_launch_version_code", "1000000");
  snapshot.Set("pet", "Bo");
  ASSERT_TRUE(SavedData::Save(&snapshot));
  WaitForWrites();
  EXPECT_EQ(SavedData::player_id, "123ABCDEFGHIJKLM");
  EXPECT_EQ(SavedData::session_num, 41);
  EXPECT_NE(Read("saved_data.json").find(Pair("pet", "Bo")), std::string::npos);
  RestartProcess();
  Launch();
  // 41 from the snapshot, plus one for this launch.
  EXPECT_EQ(SavedData::session_num, 42);
  EXPECT_EQ(SavedData::player_id, "123ABCDEFGHIJKLM");

  // Taken after the relaunch, whose own write has already changed the file since the snapshot was
  // saved.
  std::string before = Read("saved_data.json");
  // A session number that does not parse makes the whole save fail, and the file keeps its former
  // text.
  snapshot.Set("session_num", "many");
  EXPECT_FALSE(SavedData::Save(&snapshot));
  WaitForWrites();
  EXPECT_TRUE(LogContains("Failed parsing save parameters"));
  EXPECT_TRUE(LogContains("Failed saving data."));
  EXPECT_EQ(Read("saved_data.json"), before);
}

TEST_F(SavedDataTest, ClearRemovesFilesAndEveryPreference) {
  Launch();
  SavedData::SetString("pet", "Bo");
  ASSERT_TRUE(SavedData::Save());
  WaitForWrites();
  // This key was never set through the store, so its removal shows that Clear empties the
  // preferences as a whole and not just the mirrored pairs.
  Preferences::SetInt("Music", 1);
  // The save above leaves no temp file, so one is planted to give Clear all three files to remove.
  Files::WriteText(Path("saved_data_temp.json"), "left by a cut write");
  int session = SavedData::session_num;
  SavedData::Clear();
  for (auto name : {"saved_data.json", "saved_data_temp.json", "saved_data_backup.json"}) {
    EXPECT_FALSE(Files::Exists(Path(name))) << name;
    EXPECT_TRUE(LogContains(std::string("Data cleared from ") + name));
  }
  EXPECT_FALSE(Preferences::HasKey("Music"));
  EXPECT_FALSE(SavedData::HasKey("pet"));
  // Clear leaves the session number in memory as it was.
  EXPECT_EQ(SavedData::session_num, session);
}

TEST_F(SavedDataTest, ExportWritesTheStoreIntoASubFolder) {
  Launch();
  SavedData::SetString("pet", "Bo");
  // No Save comes first, so the pair has to come from memory. The exported file gets the same
  // filler as the main one.
  SavedData::Export("game_snapshots/one");
  WaitForWrites();
  std::string text;
  ASSERT_TRUE(Files::ReadText(Path("game_snapshots/one/saved_data.json"), text));
  EXPECT_EQ(text.size(), SavedData::PADDED_LENGTH);
  EXPECT_NE(text.find(Pair("pet", "Bo")), std::string::npos);
}

TEST_F(SavedDataTest, DeleteKeyRemovesBothCopies) {
  Launch();
  SavedData::SetString("pet", "Bo");
  SavedData::DeleteKey("pet");
  EXPECT_FALSE(SavedData::HasKey("pet"));
  EXPECT_FALSE(Preferences::HasKey("pet"));
  // Deleting a key must not block it: the new value is saved and is the one found after the
  // restart.
  SavedData::SetString("pet", "Mo");
  ASSERT_TRUE(SavedData::Save());
  WaitForWrites();
  Restart();
  EXPECT_EQ(SavedData::GetString("pet"), "Mo");
}

TEST_F(SavedDataTest, NonIntegerTextGivesTheDefault) {
  Launch();
  // The whole text has to be a number, so leading digits are not enough, while spaces around the
  // number are accepted.
  SavedData::SetString("n", "12abc");
  EXPECT_EQ(SavedData::GetInt("n", -3), -3);
  SavedData::SetString("n", " 12 ");
  EXPECT_EQ(SavedData::GetInt("n", -3), 12);
  SavedData::SetString("d", "nope");
  EXPECT_EQ(SavedData::GetDouble("d", 2.5), 2.5);
}

TEST(StringDictionaryTest, EnumeratesInInsertionOrderReusingFreedPlaces) {
  StringDictionary d;
  for (auto k : {"a", "b", "c", "d"}) d.Set(k, k);
  // Counting places from 0, this frees 1 and then 3. The last one freed is reused first, so e goes
  // to 3 and f to 1, and the walk gives a, f, c, e.
  d.Remove("b");
  d.Remove("d");
  d.Set("e", "e");  // takes d's place, the most recently freed
  d.Set("f", "f");  // then b's
  d.Set("a", "A");  // replacing keeps the place
  std::vector<std::string> order;
  d.ForEach([&](const std::string& k, const std::string& v) { order.push_back(k + "=" + v); });
  EXPECT_EQ(order, (std::vector<std::string>{"a=A", "f=f", "c=c", "e=e"}));
  EXPECT_EQ(d.size(), 4u);
}

}  // namespace
}  // namespace Pipwick
