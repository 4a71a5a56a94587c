/*
 * Plays one whole snapshot round trip through the real scenes: save with 5 coins, earn 20, load,
 * and return to the house by way of the title. It checks both the stored value and the coins bar,
 * as either could be right alone.
 */
#include "debug/console/content_saved_data.h"
#include "debug/console/create_snapshot_popup.h"
#include "debug/console/saved_data_snapshot_entry.h"
#include "debug/testing/console_fixture.h"
#include "engine/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "house/coins/coins_bar.h"
#include "shell/scenes/start_scene_controller.h"

namespace {

using Pipwick::ContentSavedData;
using Pipwick::SavedData;

class SavedDataScenarioTest : public debug_console::testing::ConsoleFixture {
 protected:
  bool StepUntilScene(const std::string& name) {
    return StepUntil([&] { return engine::SceneManager::GetActiveScene().name() == name; }, 2000);
  }
  // Without a bar the result is -1, which cannot be mistaken for a real count.
  int ShownCoins() {
    CoinsBar* bar = CoinsBar::Instance();
    return bar ? bar->value : -1;
  }
};

// In the frame loop, through the console's Saved Data tab: a snapshot of the house with 5 coins, 20 coins
// earned, the snapshot loaded: the game goes to the title, and the house it leads to shows 5 coins again.
TEST_F(SavedDataScenarioTest, LoadingASnapshotBringsTheTitleAndThenTheHouseWithTheOldCoins) {
  // Stored before the scene loads, so that the house starts with 5 coins.
  SavedData::SetInt("Coins", 5);
  SavedData::Save();
  engine::SceneManager::LoadScene("Game");
  ASSERT_TRUE(StepUntilScene("Game"));
  Step(10);
  ASSERT_EQ(ShownCoins(), 5);
  engine::Content::Instantiate(engine::Prefab::Load("DebugConsole"));
  Step(2);
  ASSERT_NE(Pipwick::DebugConsole::instance(), nullptr);
  Pipwick::DebugConsole::instance()->Show();
  auto* tab = dynamic_cast<ContentSavedData*>(Window()->content_saved_data.get());
  ASSERT_NE(tab, nullptr);
  Window()->ShowCustomTab(tab->gameObject());
  Step(2);

  tab->OnCreateClicked();
  Step(1);
  tab->create_snapshot_popup->input_field->SetText("s1");
  tab->create_snapshot_popup->confirm_button->Press();
  Step(2);
  ASSERT_EQ(tab->entries.size(), 1u);
  EXPECT_EQ(tab->entries[0]->snapshot->name, "s1");

  CoinsBar::Instance()->AddCoins(20, false);
  Step(2);
  // 5 + 20 = 25 must be stored first; otherwise the 5 seen later would not prove that the snapshot
  // was loaded.
  ASSERT_EQ(SavedData::GetInt("Coins", 0), 25);

  tab->entries[0]->OnClickLoad();
  ASSERT_TRUE(StepUntilScene("Start"));
  // The old value is back by the time the title shows, before the house reads it.
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 5);
  // The tab is used after the scene change, so the console has to outlive the scene it was created
  // in.
  EXPECT_EQ(tab->info_text->text, "Loaded 's1'");

  Step(30);
  auto* title = engine::FindObjectOfType<StartSceneController>();
  ASSERT_NE(title, nullptr);
  title->StartGame();
  ASSERT_TRUE(StepUntilScene("Game"));
  Step(10);
  EXPECT_EQ(ShownCoins(), 5);
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 5);
}

}  // namespace
