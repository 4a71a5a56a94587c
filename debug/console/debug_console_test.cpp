/*
 * Drives the debug console frame by frame, as a player would: taps open the unlock field, an
 * entered line opens the window or shuts the field again, and commands and tabs then act on the
 * window. The checks compare what is shown with the console's own flags, the saved state and the
 * rows of the Logs tab. The console instance and the tap counter are static, so tests that build a
 * new console for each case call `NextCase` first. Time moves through the fixture's steps, which
 * lets the countdown be checked to the exact frame.
 */
#include <cmath>

#include "debug/console/action_button.h"
#include "debug/console/console.h"
#include "debug/console/debug_console.h"
#include "debug/console/input.h"
#include "debug/testing/console_fixture.h"
#include "engine/device.h"
#include "foundation/saved_data.h"
#include "foundation/scene_fps_tracker.h"

namespace Pipwick {
namespace {

using debug_console::testing::ConsoleFixture;

// Short names for the three things that must agree in each state: the field's holder, the window
// and the saved state.
class DebugConsoleTest : public ConsoleFixture {
 protected:
  bool FieldShown() { return DebugConsole::instance()->input->gameObject()->activeSelf(); }
  bool WindowShown() { return Window()->gameObject()->activeSelf(); }
  // The default of -1 differs from both stored values, so a state that was never written cannot
  // pass for closed (0) or open (1).
  int Saved() { return SavedData::GetInt(DebugConsole::KEY_SAVED_STATE, -1); }
};

// A press outside the tap area sets the count back, while waiting does not. In the slow case the
// seven presses are spread over 60 seconds and still open the field; in "six, out, six" twelve
// presses land inside, but neither run reaches seven.
TEST_F(DebugConsoleTest, TapsOpenTheFieldOnlyForSevenInARow) {
  struct Case {
    const char* name;
    const char* taps;  // I inside the tap area, O outside, s ten seconds of waiting
    bool opens;
  };
  for (auto [name, taps, opens] : std::initializer_list<Case>{
           {"six in and one out", "IIIIIIO", false},
           {"one out and seven in", "OIIIIIII", true},
           {"seven slow ones", "IsIsIsIsIsIsI", true},
           {"six, out, six", "IIIIIIOIIIIII", false},
       }) {
    // Presses left over from the previous case would shift the count, so every case starts from a
    // fresh state with its own console.
    NextCase();
    MakeConsole();
    for (const char* t = taps; *t; ++t) {
      if (*t == 's') StepSeconds(10);
      else Tap(*t == 'I' ? TapArea() : Elsewhere());
    }
    // One more frame after the last press gives the console the chance to act on the full count.
    Step(1);
    EXPECT_EQ(DebugConsole::instance()->input_active, opens) << name;
    EXPECT_EQ(FieldShown(), opens) << name;
    // Seven taps lead only to the field; the window still needs the password.
    EXPECT_FALSE(WindowShown()) << name;
  }
}

// Reads the counter itself, which shows that the outside press clears it at once and not merely
// that the field stays shut.
TEST_F(DebugConsoleTest, SixInsideAndOneOutsideLeaveTheCounterAtZero) {
  MakeConsole();
  for (int i = 0; i < 6; ++i) Tap(TapArea());
  EXPECT_EQ(ActionButton::actions_couted, 6);
  Tap(Elsewhere());
  EXPECT_EQ(ActionButton::actions_couted, 0);
}

// The field stays open for 15 s of unscaled time: 960 frames of 1/64 s counting the frame it opened in,
// whatever the time scale, and presses meanwhile do not restart the countdown.
TEST_F(DebugConsoleTest, TheFieldClosesFifteenUnscaledSecondsAfterItOpened) {
  struct Case {
    const char* name;
    double timeScale;
    bool tapMeanwhile;
  };
  for (auto [name, timeScale, tapMeanwhile] : std::initializer_list<Case>{
           {"time scale 1", 1, false}, {"time scale 0", 0, false}, {"presses during the countdown", 1, true}}) {
    NextCase();
    MakeConsole();
    engine::Time::SetTimeScale(timeScale);
    for (int i = 0; i < 7; ++i) Tap(TapArea());
    // The wait is limited to 10 frames, so a field that fails to open ends in the assertion below
    // and not in an endless loop.
    int frames = 0;
    while (!DebugConsole::instance()->input_active && frames < 10) Step(1), ++frames;
    ASSERT_TRUE(DebugConsole::instance()->input_active) << name;
    // The countdown already runs in the frame that opens the field, so one frame is gone when the
    // test first sees it. The comparison can be exact because 1/64 has an exact binary form.
    EXPECT_EQ(DebugConsole::instance()->input_timeout, 15.0 - FRAME) << name;
    // Starts at 1 for the opening frame. Each tap takes two frames, so the seven taps of the third
    // case add 14, and all cases must end at the same total: 15 s times 64 frames is 960.
    int open = 1;
    if (tapMeanwhile)
      for (int i = 0; i < 7; ++i) Tap(TapArea()), open += 2;
    while (DebugConsole::instance()->input_active && open < 2000) Step(1), ++open;
    EXPECT_EQ(open, 960) << name;
    EXPECT_FALSE(FieldShown()) << name;
    EXPECT_EQ(Saved(), 0) << name;
    // Counting starts again from 0.
    EXPECT_EQ(ActionButton::actions_couted, 0) << name;
    // Six presses must not be enough here: if any press made before or during the countdown still
    // counted, the field would open early. The seventh then opens it as usual.
    for (int i = 0; i < 6; ++i) Tap(TapArea());
    Step(1);
    EXPECT_FALSE(DebugConsole::instance()->input_active) << name;
    Tap(TapArea());
    Step(1);
    EXPECT_TRUE(DebugConsole::instance()->input_active) << name;
  }
}

// Each row enters one line from a given state. While unlocking, a line that is neither the
// password nor a command allowed in that state shuts the field; in the open window an unknown
// command only adds a row. The match is exact: one trailing space turns the password into an
// ordinary line.
TEST_F(DebugConsoleTest, EnteredLinesWhileUnlockingAndWhileOpen) {
  const std::string pw = PASSWORD;
  enum State { Locked, Unlocking, Open };
  struct Case {
    std::string line;
    State from;
    State to;
    std::vector<std::string> rows;  // new rows of the Logs tab
    // Counts the runs of "peek", which is registered with `true` as last argument and therefore
    // also runs from the unlock field, leaving that field open.
    int lockedRuns;
  };
  // The commands come in this order and format in one single row; the line breaks are part of its
  // text.
  const std::string help = "List of all available commands:\n'close' - Closes console\n'help' - List of all commands";
  // The "not found" text quotes just the first word, so "foo bar" reports 'foo'. An empty line and
  // one with a leading space add no row in the open window.
  for (const auto& c : std::vector<Case>{
           {pw, Unlocking, Open, {}, 0},
           {pw + " ", Unlocking, Locked, {}, 0},
           {"", Unlocking, Locked, {}, 0},
           {"peek at it", Unlocking, Unlocking, {}, 1},
           {"help", Unlocking, Locked, {}, 0},
           {"foo bar", Unlocking, Locked, {}, 0},
           {" help", Unlocking, Locked, {}, 0},
           {pw, Open, Open, {}, 0},
           {pw + " ", Open, Open, {"Command 'open' not found, use 'help' to get all commands"}, 0},
           {"", Open, Open, {}, 0},
           {"peek at it", Open, Open, {}, 1},
           {"help", Open, Open, {help}, 0},
           {"foo bar", Open, Open, {"Command 'foo' not found, use 'help' to get all commands"}, 0},
           {" help", Open, Open, {}, 0},
           {"close", Open, Locked, {}, 0},
       }) {
    NextCase();
    MakeConsole();
    Window()->logsActive = false;  // only the console's own rows
    OpenUnlockField();
    if (c.from == Open) Enter(PASSWORD);
    // Stops here when the starting state was not reached, since the checks below would then
    // describe another transition.
    ASSERT_EQ(DebugConsole::instance()->console_active(), c.from == Open);
    // The callback below holds this vector by reference, so it may only run within this pass of
    // the loop.
    std::vector<std::string> runs;
    // Added after the built-in ones, so that "help" shows exactly those two.
    if (c.line != "help")
      DebugConsole::AddCommand("peek", "Peeks", [&](const std::string& line) { runs.push_back(line); }, true);
    // Opening the console may already have left rows, so only those after this index are compared
    // with the expected ones.
    size_t before = LogRows().size();
    Enter(c.line);
    Step(1);
    auto* console = DebugConsole::instance();
    State now = console->console_active() ? Open : console->input_active ? Unlocking : Locked;
    EXPECT_EQ(now, c.to) << "'" << c.line << "' from " << c.from;
    // The field is shown in both Unlocking and Open, the window in Open alone, and 1 is saved for
    // Open alone; a change to the states has to keep all three in step.
    EXPECT_EQ(WindowShown(), c.to == Open) << c.line;
    EXPECT_EQ(FieldShown(), c.to != Locked) << c.line;
    EXPECT_EQ(Saved(), c.to == Open ? 1 : 0) << c.line;
    auto rows = LogRows();
    EXPECT_EQ(std::vector<std::string>(rows.begin() + static_cast<long>(before), rows.end()), c.rows) << c.line;
    EXPECT_EQ(runs.size(), static_cast<size_t>(c.lockedRuns)) << c.line;
    if (c.lockedRuns) {
      EXPECT_EQ(runs[0], "peek at it");
    }
    // The field is emptied after every line, whether it was accepted, refused or run as a command.
    EXPECT_EQ(console->input_field->text(), "") << c.line;
  }
}

// The same field serves first for the password and then for commands, so opening the window must
// lift the mask: six typed characters show as six asterisks before, and "help" shows as typed
// after.
TEST_F(DebugConsoleTest, TheFieldIsMaskedUntilTheWindowOpens) {
  MakeConsole();
  OpenUnlockField();
  auto* field = DebugConsole::instance()->input_field.get();
  EXPECT_TRUE(field->isFocused());
  field->SetText("secret");
  EXPECT_EQ(field->textComponent->text, "******");
  field->SetText("");
  Enter(PASSWORD);
  field->SetText("help");
  EXPECT_EQ(field->textComponent->text, "help");
  EXPECT_TRUE(field->isFocused()) << "the open window's field stays the command line";
}

TEST_F(DebugConsoleTest, WithoutAnUnlockSettingThePasswordOpensNothing) {
  // The setting is read once per process on first use, so the override has to be in place before
  // anything asks for it.
  engine::Environment::SetOverride(DebugConsoleKey::DIGEST_VARIABLE, "not a digest");
  MakeConsole();
  OpenUnlockField();
  Enter(PASSWORD);
  EXPECT_TRUE(LogContains("DebugConsoleKey: no usable unlock setting (the digest is not 128 lower-case hexadecimal "
                          "characters); the password cannot open the console"));
  EXPECT_FALSE(DebugConsole::instance()->console_active());
  // Without a setting the digest is the empty string, which must not be taken for a match.
  EXPECT_EQ(DebugConsole::computeHash(PASSWORD), "");
}

// Two restarts in a row show that reading the saved state does not use it up; only "close" sets it
// back to 0, and the next start then stays shut.
TEST_F(DebugConsoleTest, TheOpenStateSurvivesARestartUntilClose) {
  MakeConsole();
  OpenUnlockField();
  Enter(PASSWORD);
  EXPECT_EQ(Saved(), 1);
  for (int run = 0; run < 2; ++run) {
    RestartProcess();
    MakeConsole();
    EXPECT_TRUE(DebugConsole::instance()->console_active()) << run;
    EXPECT_TRUE(WindowShown()) << run;
    EXPECT_TRUE(FieldShown()) << run;
    EXPECT_FALSE(DebugConsole::instance()->input_active) << "no countdown";
    // 20 seconds is longer than the field's 15 second countdown, so a countdown started by mistake
    // after a restart would close the console here.
    StepSeconds(20);
    EXPECT_TRUE(DebugConsole::instance()->console_active()) << run;
  }
  Enter("close");
  RestartProcess();
  MakeConsole();
  EXPECT_FALSE(DebugConsole::instance()->console_active());
  EXPECT_EQ(Saved(), 0);
}

// The first console stays the instance and a later one removes itself. Both the removal and the
// destruction below are checked after a step, and `first` must not be dereferenced once its object
// is gone.
TEST_F(DebugConsoleTest, ALaterConsoleGoesAndTheInstanceIsClearedWithTheConsole) {
  auto* first = MakeConsole();
  engine::Content::Instantiate(engine::Prefab::Load("DebugConsole"));
  Step(1);
  EXPECT_EQ(DebugConsole::instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<DebugConsole>().size(), 1u);
  engine::Destroy(first->gameObject());
  Step(1);
  EXPECT_EQ(DebugConsole::instance(), nullptr);
  // The extension points do nothing without a console.
  EXPECT_EQ(DebugConsole::AddTab("Late", engine::Prefab::Load("DebugConsole/ContentAds")), nullptr);
  DebugConsole::AddCommand("late", "Late", [](const std::string&) {}, false);
  DebugConsole::RemoveTab("Logs");
  DebugConsole::UpdateLastAdInfo("Kidoz", "video", true);
}

// The rate is 1 / dt padded to three characters: 0.25 gives "4" and two spaces, while 0.001 gives
// "1000" uncut. Zero and negative frame times show a dash, which avoids a division by zero.
TEST_F(DebugConsoleTest, GameInfoLineAndAGuardedFrameRate) {
  MakeConsole();
  engine::Application::Facts().bundleIdentifier = "com.pipwick.pawlings";
  engine::Application::Facts().version = "1.2.3";
  // One timestamp serves all cases, so the clock must show the same time throughout the loop.
  std::string now = ConsoleTimestamp(engine::WallClock::Now());
  struct Case {
    double dt;
    const char* fps;
  };
  for (auto [dt, fps] : std::initializer_list<Case>{{1.0 / 64, "64 "}, {0.25, "4  "}, {0.001, "1000"}, {0, "-  "}, {-1, "-  "}})
    EXPECT_EQ(DebugConsole::GameInfoText(dt),
              "Game ID: com.pipwick.pawlings, v: 1.2.3\nScene ID: ConsoleTest\nCurrent time: " + now + "   FPS: " + fps)
        << dt;
}

TEST_F(DebugConsoleTest, DefaultTabsInOrderAndTheTabBarLayout) {
  MakeConsole();
  std::vector<std::string> names;
  for (auto& t : Window()->custom_tabs) names.push_back(t->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Tab-Ads", "Tab-Versions", "Tab-Logs", "Tab-Stats", "Tab-SDK Debugging",
                                              "Tab-SDK Debugging Logs", "Tab-Integration tests", "Tab-Saved Data"}));
  // Buttons and panels are parallel lists: index 2 is Logs in both, and adding or removing a tab
  // has to keep them aligned.
  EXPECT_EQ(Window()->custom_tabs_buttons[2]->name(), "Button-Logs");
  EXPECT_TRUE(Window()->content_logs && Window()->content_versions && Window()->content_sdk_debugging &&
              Window()->content_sdk_debugging_logs && Window()->content_ads && Window()->content_saved_data);

  // Gives the distances of the panel's top and bottom edges from its anchors, whatever its pivot.
  // With pivot 0.5, position -23 and size delta -146 the top is -23 - 73 = -96 and the bottom -23
  // + 73 = 50.
  auto offsets = [](engine::GameObject* panel) {
    auto* r = panel->GetComponent<engine::RectTransform>();
    float top = r->anchoredPosition.y + r->sizeDelta.y * (1 - r->pivot.y);
    float bottom = r->anchoredPosition.y - r->sizeDelta.y * r->pivot.y;
    return std::pair<float, float>(top, bottom);
  };
  struct Case {
    const char* name;
    bool portrait;
    int extraTabs;
    const char* removed;
    int rows, columns;
    float cellWidth, top;
  };
  // The window is the screen (1920 x 1080, or 1080 x 1920 in portrait); the bar has 10 units of margin on
  // each side.
  for (auto c : std::initializer_list<Case>{
           {"8 tabs landscape", false, 0, nullptr, 1, 8, (1900 - 8.6f * 8) / 8, 96},
           {"8 tabs portrait", true, 0, nullptr, 2, 4, (1060 - 8.6f * 8 / 2) / 4, 144.6f},
           {"11 tabs portrait", true, 3, nullptr, 3, 4, (1060 - 8.6f * 11 / 3) / 4, 193.2f},
           {"11 tabs landscape", false, 3, nullptr, 1, 11, (1900 - 8.6f * 11) / 11, 96},
           {"after RemoveTab", false, 0, "Stats", 1, 7, (1900 - 8.6f * 7) / 7, 96},
           {"after RemoveTab, portrait", true, 1, "Stats", 2, 4, (1060 - 8.6f * 8 / 2) / 4, 144.6f},
       }) {
    NextCase();
    // Orientation and screen size are set before the console is made, because its first layout
    // already depends on them.
    auto& facts = engine::Application::Facts();
    facts.orientation = c.portrait ? engine::ScreenOrientation::Portrait : engine::ScreenOrientation::LandscapeLeft;
    facts.screenWidth = c.portrait ? 1080 : 1920;
    facts.screenHeight = c.portrait ? 1920 : 1080;
    MakeConsole();
    for (int i = 0; i < c.extraTabs; ++i)
      DebugConsole::AddTab("Extra" + std::to_string(i), engine::Prefab::Load("DebugConsole/ContentAds"));
    if (c.removed) DebugConsole::RemoveTab(c.removed);
    for (int frame = 0; frame < 2; ++frame) {  // as laid out at once, and after the removed objects went
      EXPECT_EQ(Window()->rows(), c.rows) << c.name;
      EXPECT_EQ(Window()->columns(), c.columns) << c.name;
      EXPECT_NEAR(Window()->navigation_menu_layout->cellSize.x, c.cellWidth, 1e-3) << c.name;
      EXPECT_EQ(Window()->navigation_menu_layout->cellSize.y, 40) << c.name;
      // Every panel is checked, hidden ones too, as all must start below the bar. Each further row
      // of buttons pushes them down by 48.6, the cell height of 40 plus a gap of 8.6: 96, 144.6,
      // 193.2.
      for (auto& tab : Window()->custom_tabs) {
        auto [top, bottom] = offsets(tab.get());
        EXPECT_NEAR(top, -c.top, 1e-3) << c.name << " " << tab->name();
        EXPECT_NEAR(bottom, 50, 1e-3) << c.name;
      }
      Step(1);
      Window()->UpdateSizes(false);
    }
  }
}

// A bar without tabs (at creation, or after the last removal) lays out one row and one column.
TEST_F(DebugConsoleTest, ABarWithoutTabsDividesByNothing) {
  // With no tabs there are no gaps to subtract, so a cell gets the bar's whole width, the screen
  // less 20, divided by the columns. Portrait keeps its four columns even when empty; landscape,
  // with one column per tab, must fall back to one.
  for (bool portrait : {false, true}) {
    NextCase();
    engine::Application::Facts().orientation =
        portrait ? engine::ScreenOrientation::Portrait : engine::ScreenOrientation::LandscapeLeft;
    // The window is built directly from a scene, without a `DebugConsole`, so that no default tabs
    // are added to it.
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}],
      "children": [{"id": "window", "name": "Window", "components": [
        {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Console", "navigation_menu_layout": {"ref": "nav"}, "parent_canvas": {"ref": "window"},
         "navigation_menu": {"ref": "nav"}, "tabButton": {"template": "DebugConsole/TabButton"}}],
        "children": [{"id": "nav", "name": "Nav", "components": [
          {"type": "UI.RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [-20, 40]},
          {"type": "UI.GridLayoutGroup"}]}]}]}]})");
    auto* window = engine::FindObjectOfType<Console>();
    ASSERT_NE(window, nullptr);
    const int columns = portrait ? 4 : 1;
    for (int pass = 0; pass < 2; ++pass) {  // at creation, and after the last tab went
      EXPECT_EQ(window->rows(), 1) << portrait;
      EXPECT_EQ(window->columns(), columns) << portrait;
      EXPECT_FLOAT_EQ(window->navigation_menu_layout->cellSize.x, (engine::Screen::width() - 20.0f) / columns);
      window->AddTab("Only", engine::Prefab::Load("DebugConsole/ContentAds"));
      window->RemoveTab("Only");
    }
  }
}

// The own ad network's tab goes and comes back in one frame: the bar counts the new button once.
TEST_F(DebugConsoleTest, RemovingAndAddingATabInOneFrameCountsEachButtonOnce) {
  // The eight default tabs and this one make nine columns. No step separates the removal from the
  // new tab, so the old button may still exist; counting it would give ten columns and narrower
  // cells.
  MakeConsole();
  DebugConsole::AddTab("PipAds", engine::Prefab::Load("DebugConsole/ContentAds"));
  Step(1);
  float nine = Window()->navigation_menu_layout->cellSize.x;
  DebugConsole::RemoveTab("PipAds");
  DebugConsole::AddTab("PipAds", engine::Prefab::Load("DebugConsole/ContentAds"));
  EXPECT_EQ(Window()->columns(), 9);
  EXPECT_FLOAT_EQ(Window()->navigation_menu_layout->cellSize.x, nine);
}

// Pressing the third button must leave exactly one panel active, and `ShowHideButtons` then hides
// the bar together with the open panel.
TEST_F(DebugConsoleTest, ATabButtonShowsItsPanelAndHidesTheOthers) {
  MakeConsole();
  OpenUnlockField();
  Enter(PASSWORD);
  auto& tabs = Window()->custom_tabs;
  Window()->custom_tabs_buttons[2]->GetComponent<engine::Button>()->Press();
  for (size_t i = 0; i < tabs.size(); ++i) EXPECT_EQ(tabs[i]->activeSelf(), i == 2) << i;
  Window()->ShowHideButtons();
  for (auto& b : Window()->custom_tabs_buttons) EXPECT_FALSE(b->activeSelf());
  for (auto& t : tabs) EXPECT_FALSE(t->activeSelf());
}

// Registering "cheat" again replaces its description and callback but keeps its place before
// "zoo". The callback receives the whole line, including the command's name.
TEST_F(DebugConsoleTest, CommandsKeepTheirFirstOrderAndTheLastCallback) {
  MakeConsole();
  OpenUnlockField();
  Enter(PASSWORD);
  Window()->logsActive = false;
  std::string ran;
  DebugConsole::AddCommand("cheat", "First", [&](const std::string& l) { ran = "first " + l; }, false);
  DebugConsole::AddCommand("zoo", "Zoo", [&](const std::string&) {}, false);
  DebugConsole::AddCommand("cheat", "Second", [&](const std::string& l) { ran = "second " + l; }, false);
  Enter("cheat coins 100");
  EXPECT_EQ(ran, "second cheat coins 100");
  Enter("help");
  EXPECT_EQ(LogRows().back(),
            "List of all available commands:\n'close' - Closes console\n'help' - List of all commands\n"
            "'cheat' - Second\n'zoo' - Zoo");
}

}  // namespace
}  // namespace Pipwick
