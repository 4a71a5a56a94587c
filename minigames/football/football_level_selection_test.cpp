#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "foundation/firebase_wrapper.h"
#include "minigames/football/football_controller.h"
#include "minigames/testing/minigame_fixture.h"
#include "platform/firebase_analytics.h"

namespace {

using Pipwick::SavedData;

class FootballLevelSelectionTest : public minigames::testing::MinigameFixture {
 protected:
  void SetUp() override {
    MinigameFixture::SetUp();
    LoadScene(R"({"objects": [{"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]}]})");
    engine::DontDestroyOnLoad(engine::GameObject::Find("Firebase"));
    StepSeconds(1);
    ASSERT_TRUE(Pipwick::FirebaseWrapper::is_initialized());
    football = LoadGame<FootballController>(GamesList::Football);
    ASSERT_NE(football, nullptr);
    football->allLevels.clear();  // 30 levels of its own in place of the packaged ones
    for (int i = 0; i < 30; i++) {
      std::string name = "Level" + std::to_string(i);
      football->allLevels.push_back(engine::Prefab::FromText(name, R"({"objects": [{"name": ")" + name + R"("}]})"));
    }
    platform::FirebaseSimulator::ClearEvents();
  }
  static std::vector<std::string> LevelEvents() {
    std::vector<std::string> out;
    for (const auto& e : platform::FirebaseSimulator::Events())
      if (e.name.find("_football_lvl_") != std::string::npos) out.push_back(e.name);
    return out;
  }

  FootballController* football = nullptr;
};

// The campaign level at the win count; "_started" goes out only for a known first version and only when the
// last visit played another level, and the choice is saved either way.
TEST_F(FootballLevelSelectionTest, TheCampaignLevelIsSavedAndItsStartSentOnce) {
  struct Case {
    int version;
    const char* last;  // the saved "LastFootballRandomLevel", or null for none
    std::vector<std::string> events;
  } cases[] = {
      {1002003, nullptr, {"v1_2_3_football_lvl_12_started"}},
      {1002003, "11", {"v1_2_3_football_lvl_12_started"}},
      {1002003, "12", {}},
      {0, nullptr, {}},
  };
  for (const Case& c : cases) {
    std::string at = std::to_string(c.version) + " last " + (c.last ? c.last : "none");
    SavedData::first_launch_version_code = c.version;
    SavedData::SetInt("FootballWins", 12);
    if (c.last) SavedData::SetInt("LastFootballRandomLevel", std::stoi(c.last));
    else SavedData::DeleteKey("LastFootballRandomLevel");
    platform::FirebaseSimulator::ClearEvents();
    engine::Log::ClearHistory();
    football->LevelSelection();
    EXPECT_EQ(football->levelIndex, 12) << at;
    EXPECT_EQ(football->levelToPlay.name(), "Level12") << at;
    EXPECT_EQ(SavedData::GetInt("LastFootballRandomLevel", -1), 12) << at;
    EXPECT_EQ(LevelEvents(), c.events) << at;
    EXPECT_EQ(LogContains("PawlingsTest - football_lvl_12_started"), !c.events.empty()) << at;
    EXPECT_TRUE(LogContains("Wins: 12")) << at;
  }
}

// A negative saved count (a damaged save) reads as 0 and plays the first level.
TEST_F(FootballLevelSelectionTest, ANegativeWinCountPlaysTheFirstLevel) {
  SavedData::SetInt("FootballWins", -4);
  engine::Log::ClearHistory();
  football->LevelSelection();
  EXPECT_EQ(football->playerWins, 0);
  EXPECT_EQ(football->levelIndex, 0);
  EXPECT_TRUE(LogContains("Wins: 0"));
}

// After the campaign the draw is saved and never repeats the last visit's level.
TEST_F(FootballLevelSelectionTest, AfterTheCampaignEachVisitDrawsAnotherOfTheLastFifteen) {
  SavedData::SetInt("FootballWins", 30);
  SavedData::SetInt("LastFootballRandomLevel", 20);
  for (int visit = 0; visit < 40; visit++) {
    int last = SavedData::GetInt("LastFootballRandomLevel", -1);
    engine::Log::ClearHistory();
    football->LevelSelection();
    ASSERT_NE(football->levelIndex, last) << visit;
    ASSERT_GE(football->levelIndex, 15) << visit;
    ASSERT_EQ(SavedData::GetInt("LastFootballRandomLevel", -1), football->levelIndex) << visit;
    ASSERT_TRUE(LogContains("Selecting from: 15 to 30")) << visit;
  }
  EXPECT_TRUE(LevelEvents().empty());
}

// Only adults (3) of the kinds bunny to unicat give skins, in kind order; later kinds and other stages do not.
TEST_F(FootballLevelSelectionTest, TheSkinsAreTheOwnedAdultKindsUpToUnicat) {
  SavedData::SetInt("unicat", 3);
  SavedData::SetInt("cat", 3);
  SavedData::SetInt("bunny", 2);
  SavedData::SetInt("polarBear", 3);
  SavedData::SetInt("zebra", 4);
  SavedData::SetString("puppy", "adult");
  football->FillSkinList();
  EXPECT_EQ(football->animalSkinNames, (std::vector<std::string>{"cat", "unicat"}));
}

}  // namespace
