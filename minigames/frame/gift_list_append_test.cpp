#include <string>

#include "engine/log.h"
#include "foundation/saved_data.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/frame/gift_list_append.h"
#include "minigames/testing/minigame_fixture.h"

namespace {

using Pipwick::SavedData;

class GiftListAppendTest : public minigames::testing::MinigameFixture {};

int Warnings(const std::string& fragment) {
  int n = 0;
  for (const auto& line : engine::Log::History())
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

// A room-item gift goes at the end of a saved list, with the records already there kept as they were; a
// list that is missing is not started, and one that does not read stays exactly as it is, with one line.
TEST_F(GiftListAppendTest, AGiftIsAppendedOnlyToASavedListThatReads) {
  const std::string record = R"({"x":0,"z":0,"type":1,"coinAmount":0,"giftName":"ToyGarden"})";
  struct Case {
    const char* name;
    const char* saved;  // null: no list saved
    bool appended;
    std::string after;
    int warnings;
  };
  for (const auto& c : std::initializer_list<Case>{
           {"no list", nullptr, false, "", 0},
           {"empty list", R"({"list":[]})", true, R"({"list":[)" + record + "]}", 0},
           {"one box", R"({"list":[{"x":-3.5,"z":0.25,"type":0,"coinAmount":10,"giftName":""}]})", true,
            R"({"list":[{"x":-3.5,"z":0.25,"type":0,"coinAmount":10,"giftName":""},)" + record + "]}", 0},
           {"not JSON", "{list: [", false, "{list: [", 1},
           {"no list member", R"({"gifts":[]})", false, R"({"gifts":[]})", 1},
           {"list not an array", R"({"list":3})", false, R"({"list":3})", 1},
           {"not an object", R"([1,2])", false, R"([1,2])", 1}}) {
    SavedData::Clear();
    engine::Log::ClearHistory();
    if (c.saved) SavedData::SetJSON("GiftList", c.saved);
    EXPECT_EQ(AppendGiftRecord("ToyGarden"), c.appended) << c.name;
    EXPECT_EQ(SavedData::HasKey("GiftList"), c.saved != nullptr) << c.name;
    if (c.saved) {
      EXPECT_EQ(SavedData::GetJSON("GiftList"), c.after) << c.name;
    }
    EXPECT_EQ(Warnings("AppendGiftRecord"), c.warnings) << c.name;
  }
}

// The bubble shooter's first won level gives the garden; a gift list that does not read gets nothing, and
// the level count still advances.
TEST_F(GiftListAppendTest, TheBubbleShootersLevelsAdvanceWhateverTheGiftList) {
  SavedData::SetJSON("GiftList", "not json");
  auto* game = LoadGame<BubbleShooter::GameManager>(GamesList::BubbleShooter);
  game->LevelWon();
  game->LevelWon();
  EXPECT_EQ(SavedData::GetInt("Bubble_Shooter_Completed_Levels", 0), 2);
  EXPECT_EQ(SavedData::GetJSON("GiftList"), "not json");

  SavedData::SetJSON("GiftList", R"({"list":[]})");
  SavedData::SetInt("Bubble_Shooter_Completed_Levels", 0);
  game->completedLevels = 0;
  game->LevelWon();
  game->LevelWon();
  EXPECT_EQ(SavedData::GetJSON("GiftList"), R"({"list":[{"x":0,"z":0,"type":1,"coinAmount":0,"giftName":"ToyGarden"}]})")
      << "the first won level only";
}

}  // namespace
