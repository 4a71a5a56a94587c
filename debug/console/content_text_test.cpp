/*
 * Checks the text tabs through a whole console: how a line becomes a row, how many rows stay, what
 * a pause stops and what an export holds. Lines come in through the engine log, console commands
 * or AddLog, and the checks read the last row, the full row list or the shared entry registry.
 * Opening a tab matters, because a shown tab trims on the next frame and a hidden one as each line
 * arrives. The tests therefore step frames, or close the window, at chosen points.
 */
#include "ads/ad_services.h"
#include "debug/console/console.h"
#include "debug/console/content_text.h"
#include "debug/console/log_entry.h"
#include "debug/testing/console_fixture.h"
#include "engine/clipboard.h"
#include "engine/device.h"
#include "foundation/app_config.h"
#include "foundation/sdk_debug.h"

namespace Pipwick {
namespace {

using debug_console::testing::ConsoleFixture;

class ContentTextTest : public ConsoleFixture {
 protected:
  void OpenOn(ContentText* tab) {
    OpenUnlockField();
    Enter(PASSWORD);
    Window()->ShowCustomTab(tab->gameObject());
    Step(1);
  }
  // Needs at least one row, since an empty list would ask for child -1.
  LogEntry* LastRow(ContentText* tab) {
    auto* list = tab->transform_content_list;
    return list->GetChild(list->childCount() - 1)->gameObject()->GetComponent<LogEntry>();
  }
};

TEST_F(ContentTextTest, EngineLogLinesBecomeRowsOfTheirKindsColour) {
  MakeConsole();
  auto* logs = Window()->content_logs.get();
  struct Case {
    engine::LogType type;
    int kind;
  };
  // The kind is the index into the tab's colours. Only the exception is written with a stack,
  // which must then stand between the message and the "ConsoleTest" line.
  for (auto [type, kind] : std::initializer_list<Case>{{engine::LogType::Error, 0},
                                                      {engine::LogType::Warning, 2},
                                                      {engine::LogType::Info, 3},
                                                      {engine::LogType::Exception, 4}}) {
    std::string now = ConsoleTimestamp(engine::WallClock::Now());
    engine::Log::Write(type, "the line", type == engine::LogType::Exception ? "at Frame()\n" : "");
    LogEntry* row = LastRow(logs);
    EXPECT_EQ(row->full_text, std::string("the line\n") + (type == engine::LogType::Exception ? "at Frame()\n" : "") +
                                  "ConsoleTest\n" + now + "\n")
        << kind;
    EXPECT_EQ(row->text->color, logs->log_colors[kind]) << kind;
    EXPECT_EQ(row->text->text, "the line") << "the short text";
  }
}

TEST_F(ContentTextTest, ALongFirstLineShowsItsFirstHundredCharactersUntilTapped) {
  MakeConsole();
  auto* logs = Window()->content_logs.get();
  OpenOn(logs);
  std::string first(150, 'x');
  // The first line has 150 characters, so the short text keeps 100 of them and adds dots; a press
  // switches to the full text and the next one back.
  logs->AddLog(first + "\nsecond line", 3, -1);
  LogEntry* row = LastRow(logs);
  EXPECT_EQ(row->short_text, std::string(100, 'x') + "...");
  EXPECT_EQ(row->text->text, row->short_text);
  row->button->Press();
  EXPECT_EQ(row->text->text, first + "\nsecond line");
  row->button->Press();
  EXPECT_EQ(row->text->text, row->short_text);
  struct Case {
    std::string full, shortText;
  };
  // The limit counts characters, not bytes. 100 stay whole and 101 are cut, while a dropped second
  // line adds no dots. The last case has 99 letters and two two-byte characters, 101 in all, and
  // the cut keeps the first of those two unbroken.
  for (const auto& c : std::vector<Case>{{std::string(100, 'y'), std::string(100, 'y')},
                                         {std::string(101, 'y'), std::string(100, 'y') + "..."},
                                         {"one\ntwo", "one"},
                                         {"", ""},
                                         {std::string(99, 'y') + "\xc3\xa9\xc3\xa9", std::string(99, 'y') + "\xc3\xa9..."}})
    EXPECT_EQ(LogEntry::ShortText(c.full), c.shortText) << c.full;
}

TEST_F(ContentTextTest, TheCopyLabelReadsCoppiedForThreeSeconds) {
  MakeConsole();
  auto* tab = Window()->content_sdk_debugging_logs.get();
  OpenOn(tab);
  tab->AddLog("copy me\nall of me", 0, -1);
  LogEntry* row = LastRow(tab);
  row->CopyToClipboard();
  EXPECT_EQ(engine::Clipboard::GetText(), "copy me\nall of me");
  EXPECT_EQ(row->copy_button_text->text, "Coppied!");
  // The label still holds after 191 steps and turns back on the next, which fixes the end of the
  // period from both sides.
  Step(191);
  EXPECT_EQ(row->copy_button_text->text, "Coppied!");
  Step(1);
  EXPECT_EQ(row->copy_button_text->text, "Copy");
}

TEST_F(ContentTextTest, AShownTabKeepsFiftyRowsAndAHiddenOneAThousand) {
  MakeConsole();
  auto* tab = Window()->content_sdk_debugging_logs.get();
  OpenOn(tab);
  for (int i = 0; i < 51; ++i) tab->AddLog("row " + std::to_string(i), 3, -1);
  // No frame has passed since the rows were added, so the shown tab is still one over its limit;
  // the step then drops "row 0".
  EXPECT_EQ(tab->RowCount(), 51);
  Step(1);
  auto rows = Rows(tab);
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows.front(), "row 1");
  EXPECT_EQ(rows.back(), "row 50");
  EXPECT_EQ(tab->GetDebugLogsText().find("row 0\n"), std::string::npos) << "a dropped row is not exported";

  // The window closed: the Logs tab runs no frame step and bounds itself as lines arrive.
  Enter("close");
  for (int i = 0; i < 1005; ++i) engine::Log::Info("line " + std::to_string(i));
  rows = LogRows();
  ASSERT_EQ(rows.size(), ContentText::HIDDEN_ROWS_LIMIT);
  EXPECT_EQ(rows.front().substr(0, 7), "line 5\n");
  // The registry holds the 50 rows of the SDK logs tab, the 1000 of the Logs tab and those of the
  // Versions tab, so trimmed rows have left it.
  EXPECT_EQ(LogEntry::instances().size(), 50u + 1000u + Rows(Window()->content_versions.get()).size());
}

TEST_F(ContentTextTest, PausingStopsOnlyTheEngineLog) {
  MakeConsole();
  auto* logs = Window()->content_logs.get();
  OpenOn(logs);
  logs->ChangePauseState();
  EXPECT_EQ(logs->stop_button_text->text, "Continue Logs");
  size_t before = LogRows().size();
  engine::Log::Info("while paused");
  // The output of a command still gets its row during the pause, while the engine line before it
  // does not; hence exactly one new row.
  Enter("help");
  auto rows = LogRows();
  ASSERT_EQ(rows.size(), before + 1);
  EXPECT_EQ(rows.back().substr(0, 31), "List of all available commands:");
  logs->ChangePauseState();
  EXPECT_EQ(logs->stop_button_text->text, "Pause Logs");
  engine::Log::Info("after the pause");
  EXPECT_EQ(LogRows().back().substr(0, 16), "after the pause\n");
}

TEST_F(ContentTextTest, ExportsStatusLinesAndTheSavedFile) {
  MakeConsole();
  // Fixes the identifier that goes into the file names checked below.
  engine::Application::Facts().bundleIdentifier = "com.pipwick.pawlings";
  auto* logs = Window()->content_logs.get();
  // The filter of 3 makes this an SDK row. It sits in another tab, so it tests that the exports
  // sort rows by their mark and not by their tab.
  Window()->content_sdk_debugging_logs->AddLog("sdk row", 0, 3);
  AdServices::state = AdServices::STATE_ENABLED;
  struct Case {
    bool settings, paused;
    std::vector<std::string> status;
  };
  // Without settings only the state line is written, with settings three more come before it, and
  // a paused console writes none.
  for (const auto& c : std::vector<Case>{
           {false, false, {"AdServices.state: 3"}},
           {true, false,
            {"AppConfig.settings.ads_enabled: True", "AppConfig.settings.rewarded_ads_enabled: False",
             "AppConfig.settings.interstitial_ads_enabled: True", "AdServices.state: 3"}},
           {true, true, {}},
       }) {
    if (c.settings) {
      AppConfig::settings.emplace();
      AppConfig::settings->ads_enabled = true;
      AppConfig::settings->rewarded_ads_enabled = false;
      AppConfig::settings->interstitial_ads_enabled = true;
    } else {
      AppConfig::settings.reset();
    }
    Window()->logsActive = !c.paused;
    // Counted before the export, because GetLogsText itself adds the status rows.
    size_t before = LogRows().size();
    std::string text = logs->GetLogsText();
    auto rows = LogRows();
    ASSERT_EQ(rows.size(), before + c.status.size());
    // The two extra characters are the line break and the "C" of "ConsoleTest", so no stack text
    // may follow the status line.
    for (size_t i = 0; i < c.status.size(); ++i)
      EXPECT_EQ(rows[before + i].substr(0, c.status[i].size() + 2), c.status[i] + "\n" + "C") << c.status[i];
    // Built after the call, so that it includes the status rows which the call has just added.
    std::string expected;
    for (const auto& row : LogEntry::instances())
      if (!row->is_debug_log) expected += row->full_text + "\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.find("sdk row"), std::string::npos);
  }
  EXPECT_EQ(logs->GetDebugLogsText(), "sdk row\n");

  logs->CopyLogs(true);
  EXPECT_EQ(engine::Clipboard::GetText(), "sdk row\n");
  EXPECT_TRUE(LogContains("Logs were coppied"));

  engine::DateTime now = engine::WallClock::Now();
  // The file names below contain the time, so the test first makes sure that the fixture's clock
  // stands at 10:00.
  ASSERT_EQ(now.Hour(), 10);
  ASSERT_EQ(now.Minute(), 0);
  EXPECT_EQ(ContentText::LogsFileName(false), "_com.pipwick.pawlings_10:00_logs.txt");
  EXPECT_EQ(ContentText::LogsFileName(true), "_com.pipwick.pawlings_10:00_sdk_logs.txt");
  logs->SaveLogs(true);
  std::string path = engine::Files::PersistentDataPath() + "/_com.pipwick.pawlings_10:00_sdk_logs.txt";
  // The file is written in the background, and the log line from its callback is the sign that it
  // can be read.
  ASSERT_TRUE(StepUntil([&] { return LogContains("Logs were saved in: " + path); }));
  std::string saved;
  ASSERT_TRUE(engine::Files::ReadText(path, saved));
  EXPECT_EQ(saved, "sdk row\n");
}

}  // namespace
}  // namespace Pipwick
