/*
 * Checks what survives the fixture's two kinds of restart. One loop runs the same steps for a
 * clean and an unclean restart: a component with exit hooks is loaded, a file is written and a
 * preference is set but not saved. After the restart, the files and preferences found on disk show
 * which hooks ran and what was kept.
 */
#include "engine/testing/engine_fixture.h"

#include "engine/files.h"
#include "engine/preferences.h"

namespace engine::testing {
namespace {

// Writes a file from each of the hooks a clean end of the process runs.
class ExitWriter : public Component {
 public:
  void OnApplicationQuit() override { Files::WriteText(Files::PersistentDataPath() + "/quit.txt", "q"); }
  void OnApplicationPause(bool) override { Files::WriteText(Files::PersistentDataPath() + "/pause.txt", "p"); }
  void OnApplicationFocus(bool) override { Files::WriteText(Files::PersistentDataPath() + "/focus.txt", "f"); }
};

class FixtureTest : public EngineFixture {
 protected:
  // Runs again in every fresh process, so the second round can still load ExitWriter by name.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    ComponentRegistry::Register<ExitWriter>("ExitWriter");
  }
};

TEST_F(FixtureTest, UncleanRestartRunsNoExitHookAndKeepsOnlyWrittenFiles) {
  struct Case {
    bool clean;
    bool quitFile;
    bool prefsKept;
  };
  for (auto [clean, quitFile, prefsKept] : std::initializer_list<Case>{{true, true, true}, {false, false, false}}) {
    LoadScene(R"({"objects": [{"name": "Writer", "components": [{"type": "ExitWriter"}]}]})");
    Step();
    ASSERT_TRUE(Files::WriteText(Files::PersistentDataPath() + "/written.txt", "w"));
    Preferences::SetInt("unsaved", 1);
    DateTime before = WallClock::UtcNow();
    if (clean)
      RestartProcess();
    else
      RestartProcessUnclean();
    EXPECT_EQ(WallClock::UtcNow(), before) << clean;
    EXPECT_TRUE(Files::Exists(Files::PersistentDataPath() + "/written.txt")) << clean;
    EXPECT_EQ(Files::Exists(Files::PersistentDataPath() + "/quit.txt"), quitFile) << clean;
    EXPECT_FALSE(Files::Exists(Files::PersistentDataPath() + "/pause.txt")) << clean;
    EXPECT_FALSE(Files::Exists(Files::PersistentDataPath() + "/focus.txt")) << clean;
    EXPECT_EQ(Preferences::HasKey("unsaved"), prefsKept) << clean;
    // Left in place, the clean round's quit file would make the unclean round fail.
    Files::Delete(Files::PersistentDataPath() + "/quit.txt");
    Preferences::DeleteAll();
    // Without saving, the deletion would be lost in the unclean restart and the stored key would
    // come back.
    Preferences::Save();
  }
}

}  // namespace
}  // namespace engine::testing
