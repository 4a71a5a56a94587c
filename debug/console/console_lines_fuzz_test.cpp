/*
 * Feeds 600 random lines built from a few seed lines to the console, in whatever state the earlier
 * lines left it, and afterwards searches every place where typed text could end up for the
 * password. The random source has a fixed seed, so a failing run can be repeated.
 */
#include <random>

#include "debug/console/content_text.h"
#include "debug/testing/console_fixture.h"
#include "engine/clipboard.h"
#include "foundation/saved_data.h"

namespace Pipwick {
namespace {

using debug_console::testing::ConsoleFixture;

class ConsoleLinesFuzzTest : public ConsoleFixture {};

// Seeded random and mutated lines, typed while locked, unlocking and open: nothing breaks, and the password
// never shows in a row, the engine log, an export or the saved data.
TEST_F(ConsoleLinesFuzzTest, ThePasswordNeverLeavesTheField) {
  const std::string pw = PASSWORD;
  std::mt19937 random(20260314);
  // Gives 0 to n - 1, so n must be above zero. Plain modulo is used on the generator's output,
  // which the standard fixes, so the sequence is the same with every standard library.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // The password appears alone, with a blank on either side and behind command names, so that many
  // mutated lines stay close to it.
  const std::vector<std::string> seeds{pw, pw + " ", " " + pw, "help", "close", "foo bar", " help", "", "peek " + pw,
                                       "help " + pw, "close " + pw};
  auto mutate = [&](std::string s) {
    // Makes 0 to 3 edits. The position may equal the length: the insertions then append, while
    // erasing and overwriting are skipped because no character is there.
    int edits = pick(4);
    for (int i = 0; i < edits; ++i) {
      int at = s.empty() ? 0 : pick(static_cast<int>(s.size()) + 1);
      switch (pick(4)) {
        // Inserts a printable ASCII character, 32 to 126; the overwriting case below can write any
        // byte value, zero included.
        case 0: s.insert(s.begin() + at, static_cast<char>(32 + pick(95))); break;
        case 1: if (!s.empty() && at < static_cast<int>(s.size())) s.erase(s.begin() + at); break;
        case 2: if (!s.empty() && at < static_cast<int>(s.size())) s[at] = static_cast<char>(pick(256)); break;
        case 3: s.insert(static_cast<size_t>(at), seeds[pick(static_cast<int>(seeds.size()))]); break;
      }
    }
    return s;
  };
  MakeConsole();
  int opened = 0;
  DebugConsole::AddCommand("peek", "Peeks", [](const std::string&) {}, true);
  for (int i = 0; i < 600; ++i) {
    auto* console = DebugConsole::instance();
    // While locked with no field open, about one pass in three opens the field; in the others the
    // line is entered without it.
    if (!console->console_active() && !console->input_active && pick(3) == 0) OpenUnlockField();
    std::string line = pick(4) == 0 ? seeds[pick(static_cast<int>(seeds.size()))] : mutate(seeds[pick(static_cast<int>(seeds.size()))]);
    Enter(line);
    if (console->console_active()) ++opened;
    // Frames run only now and then, so several lines often arrive within one frame.
    if (pick(10) == 0) Step(1);
  }
  // Without this the searches below could pass merely because the console had never opened.
  EXPECT_GT(opened, 0) << "the seeds open the console now and then";
  for (const auto& row : LogEntry::instances()) EXPECT_EQ(row->full_text.find(pw), std::string::npos) << row->full_text;
  for (const auto& entry : engine::Log::History()) EXPECT_EQ(entry.text.find(pw), std::string::npos) << entry.text;
  auto* logs = Window()->content_logs.get();
  EXPECT_EQ(logs->GetLogsText().find(pw), std::string::npos);
  EXPECT_EQ(logs->GetDebugLogsText().find(pw), std::string::npos);
  logs->CopyLogs(false);
  EXPECT_EQ(engine::Clipboard::GetText().find(pw), std::string::npos);
  // Saving first makes the file hold the present state before it is searched.
  SavedData::Save();
  std::string saved;
  engine::Files::ReadText(engine::Files::PersistentDataPath() + "/saved_data.json", saved);
  EXPECT_EQ(saved.find(pw), std::string::npos);
}

}  // namespace
}  // namespace Pipwick
