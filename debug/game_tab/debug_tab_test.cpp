#include "debug/game_tab/debug_tab.h"

#include <random>
#include <string>
#include <vector>

#include "debug/console/debug_console.h"
#include "debug/testing/console_fixture.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "house/coins/coins_bar.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/room/gift_data.h"
#include "house/room_items/items_display.h"
#include "house/world.h"
#include "minigames/minigames_components.h"

namespace {

using Pipwick::SavedData;

class DebugTabTest : public debug_console::testing::ConsoleFixture {
 protected:
  void RegisterComponents() override {
    ConsoleFixture::RegisterComponents();
    RegisterMinigamesComponents();
  }
  bool StepUntilScene(const std::string& name) {
    return StepUntil([&] { return engine::SceneManager::GetActiveScene().name() == name; }, 2000);
  }
  /// The packaged scene `name` running, then the console and the game tab from the intro's templates; the
  /// game tab's component.
  PawlingsDebugTab* Open(const std::string& name) {
    engine::SceneManager::LoadScene(name);
    EXPECT_TRUE(StepUntilScene(name));
    Step(10);
    engine::Content::Instantiate(engine::Prefab::Load("DebugConsole"));
    engine::Content::Instantiate(engine::Prefab::Load("DebugTab"));
    Step(2);
    engine::GameObject* panel = engine::GameObject::Find("Tab-Pawlings");
    if (!panel) {
      for (auto* tab : engine::FindObjectsOfType<PawlingsDebugTab>(true)) panel = tab->gameObject();
    }
    return panel ? panel->GetComponent<PawlingsDebugTab>() : nullptr;
  }
  static std::vector<std::string> GiftNames() {
    std::vector<std::string> out;
    for (auto& g : GiftList::FromJson(SavedData::GetJSON("GiftList")).list) out.push_back(g->giftName);
    return out;
  }
  static int Coins() { return SavedData::GetInt("Coins", 0); }
  /// What the buttons may change: the saved coins, gifts, trash and pets' first egg, and the house's lists.
  static std::vector<std::string> Snapshot() {
    std::vector<std::string> out;
    for (const char* key : {"Coins", "GiftList", "TrashList", "AnimalId"}) out.push_back(SavedData::GetString(key, "<none>"));
    if (World* world = World::Instance()) {
      out.push_back(std::to_string(world->newborns.size()));
      out.push_back(std::to_string(world->listTrash.list.size()));
      out.push_back(std::to_string(world->listGifts.list.size()));
    }
    return out;
  }
};

// The tab is added once per run, and lives on across scene loads.
TEST_F(DebugTabTest, TheTabIsAddedOnceAndOutlivesTheScene) {
  PawlingsDebugTab* tab = Open("Game");
  ASSERT_NE(tab, nullptr);
  engine::Content::Instantiate(engine::Prefab::Load("DebugTab"));
  Step(2);
  EXPECT_EQ(engine::FindObjectsOfType<PawlingsDebugTab>(true).size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<DebugTab>(true).size(), 1u);
  engine::SceneManager::LoadScene("Jumper");
  ASSERT_TRUE(StepUntilScene("Jumper"));
  EXPECT_NE(DebugTab::Instance(), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<PawlingsDebugTab>(true).size(), 1u);
}

// The buttons in the house: coins, every pet as an egg, their countdowns ended, trash, and nothing for an
// unknown number.
TEST_F(DebugTabTest, TheHouseButtons) {
  SavedData::SetInt("Coins", 5);
  PawlingsDebugTab* tab = Open("Game");
  ASSERT_NE(tab, nullptr);
  World* world = World::Instance();
  ASSERT_NE(world, nullptr);

  tab->PressMiscButton(0);
  StepSeconds(3);
  EXPECT_EQ(Coins(), 25) << "button 0: 20 coins fly to the counter";

  size_t before = world->newborns.size();
  tab->PressMiscButton(2);
  Step(2);
  const size_t eggs = world->newborns.size() - before;
  EXPECT_GT(eggs, 1u) << "button 2: an egg of every pet not owned";
  tab->PressMiscButton(1);
  Step(3);
  for (auto& newborn : world->newborns) {
    auto* baby = dynamic_cast<AnimalBabyBehaviour*>(newborn.get());
    ASSERT_NE(baby, nullptr);
    EXPECT_EQ(baby->state, AnimalBabyState::CanGrow) << "button 1 ends " << baby->animalKey() << "'s countdown";
  }

  size_t trash = world->listTrash.list.size();
  tab->PressMiscButton(5);
  Step(2);
  EXPECT_EQ(world->listTrash.list.size(), trash + 10) << "button 5 drops 10 trash items";

  const std::vector<std::string> saved = Snapshot();
  tab->PressMiscButton(7);
  tab->PressMiscButton(-1);
  tab->PressMiscButton(6);
  Step(2);
  EXPECT_EQ(Snapshot(), saved) << "an unknown number, and the mini-game button in the house, do nothing";
}

// The tab's interface switch hides the house interface through the house's hider, and shows it again.
TEST_F(DebugTabTest, TheInterfaceSwitchHidesAndShowsTheHouseInterface) {
  PawlingsDebugTab* tab = Open("Game");
  ASSERT_NE(tab, nullptr);
  engine::GameObject* canvas = engine::GameObject::Find("HouseCanvas");
  ASSERT_NE(canvas, nullptr);
  std::vector<float> before;
  for (auto* image : canvas->GetComponentsInChildren<engine::Image>()) before.push_back(image->color.a);
  ASSERT_FALSE(before.empty());
  engine::Transform* found = tab->transform()->Find("ToggleUIButton");
  ASSERT_NE(found, nullptr);
  engine::GameObject* button = found->gameObject();
  Pipwick::DebugConsole::instance()->Show();
  Pipwick::ConsoleTab::TheConsole()->ShowCustomTab(tab->gameObject());
  Step(1);
  button->GetComponent<engine::Button>()->Press();
  Step(1);
  for (auto* image : canvas->GetComponentsInChildren<engine::Image>()) EXPECT_EQ(image->color.a, 0.0f);
  button->GetComponent<engine::Button>()->Press();
  std::vector<float> after;
  for (auto* image : canvas->GetComponentsInChildren<engine::Image>()) after.push_back(image->color.a);
  EXPECT_EQ(after, before);
}

// Outside the house only the coin button acts (through the game's own counter); the house buttons do
// nothing and save nothing.
TEST_F(DebugTabTest, OutsideTheHouseOnlyTheCoinButtonActs) {
  SavedData::SetInt("Coins", 5);
  SavedData::SetJSON("GiftList", R"({"list":[]})");
  PawlingsDebugTab* tab = Open("Jumper");
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(World::Instance(), nullptr);
  const std::vector<std::string> saved = Snapshot();
  for (int button : {1, 2, 3, 4, 5}) tab->PressMiscButton(button);
  Step(2);
  EXPECT_EQ(Snapshot(), saved);
  ASSERT_NE(CoinsBar::Instance(), nullptr);
  tab->PressMiscButton(0);
  StepSeconds(3);
  EXPECT_EQ(Coins(), 25);
}

// Gifts: the next Jumper item, every room item (an empty slot passed over), no saved list, and no free
// item left.
TEST_F(DebugTabTest, GiftButtonsAppendRoomItemRecords) {
  SavedData::SetJSON("GiftList", R"({"list":[]})");
  PawlingsDebugTab* tab = Open("Game");
  ASSERT_NE(tab, nullptr);
  ItemsDisplay* display = ItemsDisplay::instance();
  ASSERT_NE(display, nullptr);
  RoomItem* next = display->GetNextJumperRoomItemInLine();
  ASSERT_NE(next, nullptr);
  const std::string nextName = next->name;

  tab->PressMiscButton(3);
  Step(2);
  EXPECT_EQ(GiftNames(), std::vector<std::string>{nextName});
  EXPECT_EQ(World::Instance()->listGifts.list.size(), 1u) << "the house shows the new box";

  SavedData::SetJSON("GiftList", R"({"list":[]})");
  display->roomItems.insert(display->roomItems.begin() + 1, RoomItem{});  // an empty slot
  std::vector<std::string> all;
  for (auto& item : display->roomItems)
    if (item.item) all.push_back(item.name);
  tab->PressMiscButton(4);
  Step(2);
  EXPECT_EQ(GiftNames(), all);

  SavedData::DeleteKey("GiftList");
  tab->PressMiscButton(3);
  Step(2);
  EXPECT_FALSE(SavedData::HasKey("GiftList")) << "no saved list: nothing added";

  SavedData::SetJSON("GiftList", R"({"list":[]})");
  for (auto& item : display->roomItems) item.claimed = true;
  engine::Log::ClearHistory();
  tab->PressMiscButton(3);
  Step(2);
  EXPECT_TRUE(LogContains("PawlingsDebugTab: no room item to gift"));
  EXPECT_EQ(GiftNames(), std::vector<std::string>{""}) << "the lookup failed: a record with an empty name";
}

// The record appended to a saved list, exactly; a list that does not read is left as it is.
TEST_F(DebugTabTest, SetRoomItemAsGiftedWritesTheRecordExactly) {
  SavedData::Init();
  SavedData::SetJSON("GiftList", R"({"list":[{"x":-1,"z":-0.5,"type":0,"coinAmount":10,"giftName":""}]})");
  RoomItem ball{"Ball", nullptr};
  PawlingsDebugTab::SetRoomItemAsGifted(&ball);
  PawlingsDebugTab::SetRoomItemAsGifted(nullptr);
  EXPECT_EQ(SavedData::GetJSON("GiftList"),
            R"({"list":[{"x":-1,"z":-0.5,"type":0,"coinAmount":10,"giftName":""},)"
            R"({"x":0,"z":0,"type":1,"coinAmount":0,"giftName":"Ball"},)"
            R"({"x":0,"z":0,"type":1,"coinAmount":0,"giftName":""}]})");
}

// Seeded mutations of a valid gift list: the read never crashes, and a text that is not a list of gifts is
// left exactly as it was.
TEST_F(DebugTabTest, MutatedGiftListsNeverCrashAndStayWhenTheyDoNotRead) {
  SavedData::Init();
  const std::string valid = R"({"list":[{"x":-1,"z":-0.5,"type":0,"coinAmount":10,"giftName":"Ball"}]})";
  std::mt19937 random(20261227);
  RoomItem ball{"Ball", nullptr};
  int unreadable = 0;
  for (int i = 0; i < 2000; ++i) {
    std::string text = valid;
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0 && !text.empty(); --edits) {
      size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = static_cast<char>(random() % 256); break;
        case 1: text.erase(at, 1 + random() % 8); break;
        default: text.insert(at, 1, "{}[]\",:0"[random() % 8]); break;
      }
    }
    SavedData::SetJSON("GiftList", text);
    PawlingsDebugTab::SetRoomItemAsGifted(&ball);
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    bool reads = !parsed.is_discarded() && parsed.is_object() && parsed.contains("list") && parsed["list"].is_array();
    if (!reads) {
      ++unreadable;
      EXPECT_EQ(SavedData::GetJSON("GiftList"), text) << "case " << i;
    } else {
      EXPECT_NE(SavedData::GetJSON("GiftList"), text) << "case " << i << ": a readable list gets the record";
    }
  }
  EXPECT_GT(unreadable, 0);
}

}  // namespace
