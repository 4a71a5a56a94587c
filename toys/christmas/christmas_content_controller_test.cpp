/*
 * Builds small rooms from JSON content, sets the wall clock and the saved flags, and checks what
 * the tree's and the calendar's controllers show, open and save. Clock and flags go in before the
 * content is instantiated wherever the gift box is checked, because that check runs at the tree's
 * start. Tests that build more than one room destroy the earlier one and step a frame, so its
 * controller no longer stands as the instance when the next is created.
 */
#include "toys/christmas/christmas_content_controller.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "house/catalogue/animal_manager.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/room/giftbox.h"
#include "toys/testing/toy_fixture.h"

namespace {

using Pipwick::SavedData;

class ChristmasControllerTest : public toys::testing::ToyFixture {
 protected:
  // The room's tree with its gift box and reward toy, the room items and the pet catalogue.
  ChristmasContentController* MakeTree(const std::string& reward = R"("rewardType": "Item")") {
    // `reward` is pasted in as raw JSON after a trailing comma, so it must hold at least one
    // complete member. The object with id "plant" is linked twice, as the room item and as the
    // reward toy, so both names lead to the same object.
    room = Instantiate(R"({"objects": [{"name": "Xmas", "children": [
      {"template": "AnimalManager"},
      {"id": "plant", "name": "ToyMagicPlant", "active": false, "position": [6, 0, 0]},
      {"name": "RoomItems", "components": [{"type": "ItemsDisplay", "roomItems": [{"name": "ToyMagicPlant", "item": {"ref": "plant"}}]}]},
      {"id": "gift", "name": "ChristmasGift", "active": false, "position": [3, 0, 0]},
      {"name": "ChristmasTree", "components": [{"type": "ChristmasContentController", "controllerType": "TREE",
        "giftBox": {"ref": "gift"}, "rewardToy": {"ref": "plant"}, )" + reward + R"(}]}]}]})", "Xmas");
    // The tree's start, with its gift check, happens in this frame; callers can read the gift
    // box's state as soon as they get the pointer.
    Step();
    return ChristmasContentController::InstanceTree();
  }
  // An offset of 0 and a time of 10:00 keep the UTC date and the local date the same, so the rules
  // see exactly the day passed in.
  static void SetLocal(int year, int month, int day) {
    engine::WallClock::Set(engine::DateTime::FromParts(year, month, day, 10, 0, 0, 0, engine::DateTime::Kind::Utc), 0);
  }
  // Overwritten by each `MakeTree`, so a test destroys the old room through it before making
  // another.
  engine::GameObject* room = nullptr;
};

TEST_F(ChristmasControllerTest, TheGiftBoxShowsWhileTheGiftIsDueAndNotClaimed) {
  struct Case {
    const char* what;
    int year, month, day;
    bool claimed;
    bool shown;
  };
  // The gift day is 24 and the rule is strictly greater, so Dec 24 hides the box and Dec 25 is the
  // first day that shows it. Dec 31, 2024 shows that the year plays no part. On Dec 26 the date
  // alone would show the box, and only the claimed flag holds it back.
  for (const Case& c : std::initializer_list<Case>{
           {"Dec 24", 2022, 12, 24, false, false},
           {"Dec 25", 2022, 12, 25, false, true},
           {"Dec 31 of a later year", 2024, 12, 31, false, true},
           {"already claimed", 2022, 12, 26, true, false},
           {"February", 2023, 2, 1, false, false},
       }) {
    SCOPED_TRACE(c.what);
    SetLocal(c.year, c.month, c.day);
    // Written as 0 too, since the 1 from the claimed case would otherwise stay saved and hide the
    // box in February whatever the date rule said.
    SavedData::SetInt("Item_ToyMagicPlant_claimed", c.claimed ? 1 : 0);
    ChristmasContentController* tree = MakeTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->giftBox->activeSelf(), c.shown);
    engine::Destroy(room);
    Step();
    EXPECT_EQ(ChristmasContentController::InstanceTree(), nullptr) << "the instance reads empty once destroyed";
  }
}

// The toy stays claimed from the first half, yet the box shows again in the second: ownership is
// judged for the reward the tree gives, so a claimed toy doesn't hide a pet's gift.
TEST_F(ChristmasControllerTest, OpeningTheGiftGivesTheToyOrThePet) {
  SetLocal(2022, 12, 26);
  ChristmasContentController* tree = MakeTree();
  ASSERT_NE(tree, nullptr);
  tree->OnChristmasGiftTouched();
  EXPECT_TRUE(tree->rewardToy->activeSelf());
  EXPECT_EQ(SavedData::GetInt("Item_ToyMagicPlant_claimed", 0), 1);
  engine::Destroy(room);
  Step();

  // The pet arrives as a baby object, so the world gets its template before the gift is touched.
  world->templateAnimalBaby = engine::Prefab::Load("AnimalBaby");
  tree = MakeTree(R"("rewardType": "Animal", "rewardAnimal": "reindeer")");
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->giftBox->activeSelf()) << "the reindeer is not owned yet";
  tree->OnChristmasGiftTouched();
  Step();
  std::vector<AnimalBabyBehaviour*> eggs = engine::FindObjectsOfType<AnimalBabyBehaviour>();
  ASSERT_EQ(eggs.size(), 1u);
  EXPECT_EQ(eggs[0]->transform()->position().x, tree->giftBox->transform()->position().x) << "at the gift box";
  // The default of -1 tells a saved 0 from a missing key; here 0 is what an owned reindeer has
  // saved.
  EXPECT_EQ(SavedData::GetInt("reindeer", -1), 0);
  ASSERT_NE(AnimalManager::Instance(), nullptr);
  EXPECT_TRUE(AnimalManager::Instance()->IsAnimalOwned("reindeer"));
}

TEST_F(ChristmasControllerTest, ATapOpensTheTreeOnceADoorWasOpenedElseTheCalendarInDecember) {
  struct Case {
    const char* what;
    bool onTree;
    int month;
    bool collected;
    bool treeOpens, calendarOpens;
  };
  // The tree popup depends on the collected flag and not on the month, hence January still opens
  // it. The calendar popup needs December, and on the calendar itself the flag changes nothing:
  // the December case has it set and still opens the calendar.
  for (const Case& c : std::initializer_list<Case>{
           {"tree in December before any door", true, 12, false, false, true},
           {"tree in December after a door", true, 12, true, true, false},
           {"tree in January after a door", true, 1, true, true, false},
           {"tree in November before any door", true, 11, false, false, false},
           {"calendar in December", false, 12, true, false, true},
           {"calendar in January", false, 1, false, false, false},
       }) {
    SCOPED_TRACE(c.what);
    // January is placed in 2023 so that it follows the December whose 2022 flag is saved below.
    SetLocal(c.month == 1 ? 2023 : 2022, c.month, 5);
    SavedData::SetInt("Christmas2022_Any_Decoration_Collected", c.collected ? 1 : 0);
    engine::GameObject* go = Instantiate(std::string(R"({"objects": [{"name": "Xmas", "children": [
      {"id": "treePopup", "name": "TreePopup", "active": false},
      {"id": "calendarPopup", "name": "CalendarPopup", "active": false},
      {"name": "Controller", "components": [{"type": "ChristmasContentController", "controllerType": ")") +
        (c.onTree ? "TREE" : "CALENDAR") + R"(", "treePopupObject": {"ref": "treePopup"},
        "calendarPopupObject": {"ref": "calendarPopup"}}]}]}]})", "Xmas");
    ASSERT_NE(go, nullptr);
    auto* controller = go->GetComponentInChildren<ChristmasContentController>();
    controller->OnClick();
    EXPECT_EQ(controller->treePopupObject()->activeSelf(), c.treeOpens);
    EXPECT_EQ(controller->calendarPopupObject()->activeSelf(), c.calendarOpens);
    engine::Destroy(go);
    Step();
  }
}

// On the 3rd the doors that count are 1 to min(3, 24) = 3. The test goes through each condition in
// turn: too few pets, enough pets with doors shut, one door left, none left.
TEST_F(ChristmasControllerTest, TheCalendarRemindsTwoPetsOfDoorsStillShut) {
  SetLocal(2022, 12, 3);
  // The clip loops, so a stopped animator means the controller stopped it and not that the
  // one-second clip ran out. The scale starts at 1.2 so that a reset to 1 can be told from a scale
  // nobody touched.
  engine::GameObject* go = Instantiate(R"({"objects": [{"name": "Calendar", "scale": [1.2, 1.2, 1], "components": [
    {"type": "Animator", "clips": [{"name": "Remind", "length": 1, "loop": true}]},
    {"type": "ChristmasContentController", "controllerType": "CALENDAR"}]}]})", "Calendar");
  ASSERT_NE(go, nullptr);
  auto* animator = go->GetComponent<engine::Animator>();
  animator->defaultState = "Remind";
  SpawnPet(AnimalTypes::cat, {-2, 0, 0});
  Step();
  EXPECT_FALSE(animator->running()) << "one pet";
  EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{1, 1, 1}));
  SpawnPet(AnimalTypes::bunny, {2, 0, 0});
  Step();
  EXPECT_TRUE(animator->running()) << "two pets, doors 1 to 3 shut";
  // Opening doors 1 and 2 must not be enough, as door 3 is today's. Door 4 is shut throughout and
  // doesn't keep the reminder going.
  for (int day : {1, 2}) SavedData::SetInt("Calendar2022_day" + std::to_string(day), 1);
  Step();
  EXPECT_TRUE(animator->running()) << "door 3 still shut";
  SavedData::SetInt("Calendar2022_day3", 1);
  Step();
  EXPECT_FALSE(animator->running()) << "every door up to today open";
}

// The tree and the calendar in content files of their own: the tree's tap opens the calendar's popup, the
// gift is the room item "ToyMagicPlant", and a house gift box under the tree opens as the Christmas gift.
TEST_F(ChristmasControllerTest, ATreeWithoutItsOwnLinksUsesTheCalendarsPopupAndTheRoomsMagicPlant) {
  // One date serves both halves: it is in December, so the tap may open the calendar, and past the
  // 24th, so the gift is due.
  SetLocal(2022, 12, 26);
  engine::GameObject* calendar = Instantiate(R"({"objects": [{"name": "Calendar", "children": [
      {"id": "popup", "name": "CalendarPopup", "active": false},
      {"name": "Controller", "components": [{"type": "ChristmasContentController", "controllerType": "CALENDAR",
        "calendarPopupObject": {"ref": "popup"}}]}]}]})", "Calendar");
  ASSERT_NE(calendar, nullptr);
  // The tree names no popup, reward toy or reward type here, so it has to find the first two
  // elsewhere and keep its default `Item` reward.
  room = Instantiate(R"({"objects": [{"name": "Xmas", "children": [
      {"id": "plant", "name": "ToyMagicPlant", "active": false, "position": [6, 0, 0]},
      {"name": "RoomItems", "components": [{"type": "ItemsDisplay", "roomItems": [{"name": "ToyMagicPlant", "item": {"ref": "plant"}}]}]},
      {"template": "GiftBox", "id": "gift", "name": "ChristmasGift", "active": false},
      {"name": "ChristmasTree", "components": [{"type": "ChristmasContentController", "controllerType": "TREE",
        "giftBox": {"ref": "gift"}}]}]}]})", "Xmas");
  ASSERT_NE(room, nullptr);
  Step();
  ChristmasContentController* tree = ChristmasContentController::InstanceTree();
  ASSERT_NE(tree, nullptr);
  tree->OnClick();
  EXPECT_TRUE(calendar->transform()->Find("CalendarPopup")->gameObject()->activeSelf());

  ASSERT_TRUE(tree->giftBox->activeSelf());
  auto* gift = tree->giftBox->GetComponent<Giftbox>();
  ASSERT_NE(gift, nullptr);
  // The box itself still says `ToyCar`; that the plant shows after the touch proves the reward
  // comes from the tree's controller and not from the box's type.
  EXPECT_EQ(gift->type, GiftboxType::ToyCar);
  gift->Touched();
  Step();
  EXPECT_TRUE(room->transform()->Find("ToyMagicPlant")->gameObject()->activeSelf());
  EXPECT_EQ(SavedData::GetInt("Item_ToyMagicPlant_claimed", 0), 1);
}

}  // namespace
