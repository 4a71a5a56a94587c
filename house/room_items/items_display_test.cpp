/*
 * Runs the room item display and the two-left notice against a small five-item scene and the save
 * store, with the wall clock set by hand for the Christmas cases. `Launch` initialises the store
 * and then loads the scene, so items begin free and hidden. Tests then claim or reserve items
 * through the display and compare its memory flags, the saved keys and the objects shown. Those
 * keys are spelled out as literals to pin the save format, so renaming one in the code makes a
 * test fail.
 */
#include "house/room_items/items_display.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "foundation/saved_data.h"
#include "house/room_items/item.h"
#include "house/room_items/room_item_notification.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"

namespace {

using engine::GameObject;
using Pipwick::SavedData;

// Five room items in unlock order; Jumper may award only Ball and Slide.
constexpr const char* ROOM = R"({"objects": [
  {"name": "Room", "components": [{"type": "ItemsDisplay", "toiletObject": {"ref": "Toilet"},
     "roomItems": [{"name": "Ball", "item": {"ref": "Ball"}},
                   {"name": "Toilet", "item": {"ref": "Toilet"}, "isJumperUnlockable": false},
                   {"name": "Slide", "item": {"ref": "Slide"}},
                   {"name": "Garden", "item": {"ref": "Garden"}, "isJumperUnlockable": false},
                   {"name": "Drums", "item": {"ref": "Drums"}, "isJumperUnlockable": false}]}],
   "children": [
     {"id": "Ball", "name": "Ball", "position": [-6, 0, 1], "components": [{"type": "Item", "isJumperUnlockable": true}]},
     {"id": "Toilet", "name": "Toilet", "position": [12, 0, 2], "components": [{"type": "StandInToilet"}]},
     {"id": "Slide", "name": "Slide", "position": [-11, 0, 2]},
     {"id": "Garden", "name": "Garden", "position": [16, 0, 1]},
     {"id": "Drums", "name": "Drums", "position": [3, 0, 1]}]}]})";

class ItemsDisplayTest : public house::testing::HouseFixture {
 protected:
  // The scene's toilet needs this type registered, on top of the fixture's own, before `Launch`
  // loads the scene.
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    engine::ComponentRegistry::Register<house::testing::StandInToilet>("StandInToilet");
  }
  // The store comes first so that the scene's components can read it; the result is the display
  // that `Awake` put in the static slot.
  ItemsDisplay* Launch() {
    SavedData::Init();
    LoadScene(ROOM, "Game");
    return ItemsDisplay::instance();
  }
  static bool Shown(const char* name) {
    auto* room = GameObject::Find("Room");
    return room->transform()->Find(name)->gameObject()->activeSelf();
  }
};

TEST_F(ItemsDisplayTest, ItemsGoHiddenThenPendingThenClaimedInListOrder) {
  ItemsDisplay* display = Launch();
  ASSERT_NE(display, nullptr);
  for (const char* name : {"Ball", "Toilet", "Slide", "Garden", "Drums"}) EXPECT_FALSE(Shown(name)) << name;
  EXPECT_TRUE(ItemsDisplay::hasClaimableGifts());

  // Two gift boxes placed before either opens take the first and second free items.
  EXPECT_EQ(display->GetNextItemInLine(), display->roomItems[0].item.get());
  EXPECT_EQ(display->GetNextItemInLine(), display->roomItems[1].item.get());
  EXPECT_EQ(SavedData::GetInt("Item_Ball_pending", -1), 1);
  EXPECT_EQ(SavedData::GetInt("Item_Toilet_pending", -1), 1);
  // Ball is pending and Toilet is not for Jumper, so Slide is next in line for it.
  EXPECT_EQ(display->GetNextJumperRoomItemInLine(), &display->roomItems[2]) << "the free Jumper item, unmarked";
  EXPECT_FALSE(display->roomItems[2].pending);
  EXPECT_EQ(display->GetItemByName("Ball"), nullptr) << "already pending";
  EXPECT_EQ(display->GetRoomItemByName("Garden"), &display->roomItems[3]);
  EXPECT_EQ(display->GetToyByName("Ball"), &display->roomItems[0]) << "whatever its state";
  EXPECT_EQ(display->GetToyByName("Piano"), nullptr);
  EXPECT_EQ(display->GetToyGiftNameByItem(display->roomItems[1].item.get()), "Toilet");
  EXPECT_EQ(display->GetToyGiftNameByItem(display->gameObject()), "");

  display->SetItemOwnedByName("Ball");
  EXPECT_TRUE(display->roomItems[0].claimed);
  EXPECT_FALSE(display->roomItems[0].pending);
  EXPECT_EQ(SavedData::GetInt("Item_Ball_claimed", -1), 1);
  EXPECT_EQ(SavedData::GetInt("Item_Ball_pending", -1), 0);
  EXPECT_EQ(display->ClaimedItemCount(), 1);

  // Claimed elsewhere (the Christmas gift) while its box stands: the box then finds nothing to claim.
  EXPECT_NE(display->GetItemByName("Garden"), nullptr);
  display->SetItemOwnedByName("Drums");
  EXPECT_EQ(display->GetItemByName("Drums"), nullptr);

  // Ball and Drums are claimed, Toilet and Garden pending, which leaves Slide as the last free
  // item.
  EXPECT_EQ(display->GetNextItemInLine(), display->roomItems[2].item.get());
  EXPECT_FALSE(display->LockedItemExists());
  EXPECT_EQ(display->GetNextItemInLine(), nullptr) << "every item claimed or pending";
  EXPECT_FALSE(ItemsDisplay::hasClaimableGifts());

  display->DisplayItems();
  EXPECT_TRUE(Shown("Ball"));
  EXPECT_TRUE(Shown("Drums"));
  EXPECT_FALSE(Shown("Toilet")) << "pending items stay hidden";
  // Toilet, Slide and Garden: each is pending, and its saved claimed flag is not 1.
  EXPECT_EQ(display->NotUnlockedItemsCount(), 3);
  EXPECT_EQ(display->GetUnlockedItemsCount(), 1);
  ASSERT_NE(display->GetToiletItem(), nullptr);
  display->GetToiletItem()->EnableFlushing();
  EXPECT_EQ(GameObject::Find("Room")->transform()->Find("Toilet")->gameObject()
                ->GetComponent<house::testing::StandInToilet>()->enableFlushingCalls, 1);
}

// Leaves Ball pending and Toilet claimed at the restart, so one run covers both outcomes.
TEST_F(ItemsDisplayTest, ClaimsSurviveARestartAndPendingDoesNot) {
  ItemsDisplay* display = Launch();
  display->GetNextItemInLine();
  display->GetNextItemInLine();
  display->SetItemOwnedByName("Toilet");
  ASSERT_TRUE(SavedData::Save());
  RestartProcess();
  display = Launch();
  // Until this call the new display holds no claims, even though the store does.
  display->DisplayUnlockedItems();
  EXPECT_FALSE(display->roomItems[0].pending) << "the gift loading marks it again";
  EXPECT_FALSE(display->roomItems[0].claimed);
  EXPECT_TRUE(display->roomItems[1].claimed);
  EXPECT_TRUE(Shown("Toilet"));
  EXPECT_FALSE(Shown("Ball"));
  auto* ball = GameObject::Find("Room")->transform()->Find("Ball")->gameObject()->GetComponent<Item>();
  EXPECT_TRUE(ball->isJumperUnlockable);
  EXPECT_FALSE(ball->IsClaimed());
  // `Item::IsClaimed` reads the store on each call, so the same component sees the new claim at
  // once.
  display->SetItemOwnedByName("Ball");
  EXPECT_TRUE(ball->IsClaimed());
}

TEST_F(ItemsDisplayTest, TheRangeOfClaimedItemsStartsFromTheCentre) {
  ItemsDisplay* display = Launch();
  EXPECT_EQ(display->GetMinMax(), engine::Vector2(0, 0));
  // Drums stands at x 3, so only the upper bound moves; the lower stays at the starting 0.
  display->SetItemOwnedByName("Drums");
  EXPECT_EQ(display->GetMinMax(), engine::Vector2(0, 3));
  display->SetItemOwnedByName("Slide");
  display->SetItemOwnedByName("Toilet");
  EXPECT_EQ(display->GetMinMax(), engine::Vector2(-11, 12));
  display->GetNextItemInLine();  // Ball, pending only
  EXPECT_EQ(display->GetMinMax(), engine::Vector2(-11, 12));
}

// The Christmas switch on the local date (the device two hours ahead of UTC).
TEST_F(ItemsDisplayTest, TheChristmasItemsFollowTheLocalDate) {
  // Each row gives the UTC date, the first launch, the flags before the check and the flags
  // expected after it.
  struct Case {
    const char* what;
    int year, month, day;
    int firstLaunchYear, firstLaunchMonth, firstLaunchDay;
    int startedBefore, treeBefore;
    int started, tree, calendar;
  };
  for (const auto& c : std::initializer_list<Case>{
           {"in the event month", 2022, 12, 5, 2022, 6, 1, 0, 0, 1, 1, 1},
           {"November before", 2022, 11, 30, 2022, 6, 1, 0, 1, 0, 0, 0},
           {"January after, saw the event", 2023, 1, 15, 2023, 1, 5, 1, 0, 1, 1, 0},
           {"January after, started before the 31st", 2023, 1, 15, 2022, 12, 30, 0, 0, 0, 1, 0},
           {"January after, started on the 5th: tree kept as it was", 2023, 1, 15, 2023, 1, 5, 0, 1, 0, 1, 0},
           {"January after, started on the 5th, no tree", 2023, 1, 15, 2023, 1, 5, 0, 0, 0, 0, 0},
           {"February after", 2023, 2, 1, 2022, 6, 1, 1, 1, 1, 0, 0},
           {"March after", 2023, 3, 1, 2022, 6, 1, 1, 1, 1, 0, 0},
           {"December of the next year", 2023, 12, 5, 2022, 6, 1, 1, 1, 1, 0, 0},
           {"a later year", 2026, 12, 24, 2022, 6, 1, 1, 1, 0, 0, 0},
       }) {
    // 10:00 UTC with an offset of 120 minutes is 12:00 local, so the row's date is also the local
    // date.
    engine::WallClock::Set(engine::DateTime::FromParts(c.year, c.month, c.day, 10, 0, 0, 0, engine::DateTime::Kind::Utc), 120);
    ItemsDisplay* display = Launch();
    // The row's values go in after `Launch`, which initialises the store, and before the check
    // that reads them. A first launch on 30 December 2022 at 00:00 precedes the event's end at
    // 22:00 UTC that day, so that row gains the tree.
    SavedData::first_launch_timestamp =
        static_cast<double>(engine::DateTime::FromParts(c.firstLaunchYear, c.firstLaunchMonth, c.firstLaunchDay).ToUnixSeconds());
    SavedData::SetInt("Christmas2022_Started", c.startedBefore);
    SavedData::SetInt("Item_ChristmasTreeObj_claimed", c.treeBefore);
    // The calendar starts at 1 in each row, so an expected 0 shows that the check cleared it.
    SavedData::SetInt("Item_AdventCalendarObj_claimed", 1);
    display->CheckChristmasContentAvailability();
    EXPECT_EQ(SavedData::GetInt("Christmas2022_Started", -1), c.started) << c.what;
    EXPECT_EQ(SavedData::GetInt("Item_ChristmasTreeObj_claimed", -1), c.tree) << c.what;
    EXPECT_EQ(SavedData::GetInt("Item_AdventCalendarObj_claimed", -1), c.calendar) << c.what;
  }
}

// The 31st at 00:00 is local: two hours ahead of UTC it falls on the 30th at 22:00 UTC.
TEST_F(ItemsDisplayTest, TheChristmasCutOffIsLocalMidnight) {
  // A date in the January after the event reaches the launch-time comparison; no started flag is
  // set here, so that comparison alone decides.
  engine::WallClock::Set(engine::DateTime::FromParts(2023, 1, 10, 10, 0, 0, 0, engine::DateTime::Kind::Utc), 120);
  ItemsDisplay* display = Launch();
  double cutOff = static_cast<double>(engine::DateTime::FromParts(2022, 12, 30, 22, 0, 0).ToUnixSeconds());
  SavedData::first_launch_timestamp = cutOff - 1;
  SavedData::SetInt("Item_ChristmasTreeObj_claimed", 0);
  display->CheckChristmasContentAvailability();
  EXPECT_EQ(SavedData::GetInt("Item_ChristmasTreeObj_claimed", -1), 1) << "a second before local midnight";
  SavedData::first_launch_timestamp = cutOff;
  // The first check set the tree to 1, and a check that fails both conditions leaves the flag
  // alone, so it must go back to 0 for the second result to mean anything.
  SavedData::SetInt("Item_ChristmasTreeObj_claimed", 0);
  display->CheckChristmasContentAvailability();
  EXPECT_EQ(SavedData::GetInt("Item_ChristmasTreeObj_claimed", -1), 0) << "at local midnight";
}

// The notice pulses when exactly two items are left and Jumper has not been launched since the update.
TEST_F(ItemsDisplayTest, TheNoticeShowsWithTwoItemsLeftUntilJumperIsPlayed) {
  // Five items are in the scene, so two are left at three claimed: 5 == 3 + 2. With both of those
  // pending the sum still fits, but `LockedItemExists` is false and the notice stays hidden.
  struct Case {
    const char* what;
    int claimed;
    bool pendingBoth;
    int playedJumper;
    bool shows;
  };
  for (const auto& c : std::initializer_list<Case>{{"three claimed, two left", 3, false, 0, true},
                                                    {"two claimed", 2, false, 0, false},
                                                    {"four claimed", 4, false, 0, false},
                                                    {"Jumper launched", 3, false, 1, false},
                                                    {"both left are pending", 3, true, 0, false}}) {
    ItemsDisplay* display = Launch();
    SavedData::SetInt("PlayedJumperAfterUpdate", c.playedJumper);
    for (int i = 0; i < c.claimed; ++i) display->SetItemOwnedByName(display->roomItems[i].name);
    if (c.pendingBoth) {
      display->GetNextItemInLine();
      display->GetNextItemInLine();
    }
    auto* go = GameObject::Create("Notice");
    // Kept inactive while it is assembled, so that `OnEnable` runs with `pivot` already set.
    go->SetActive(false);
    auto* pivot = GameObject::Create("Pivot");
    pivot->transform()->SetParent(go->transform());
    auto* notice = go->AddComponent<RoomItemNotification>();
    notice->pivot = pivot;
    // Activation triggers `OnEnable`, which takes the decision once; hence the claims above come
    // first.
    go->SetActive(true);
    EXPECT_EQ(pivot->activeSelf(), c.shows) << c.what;
    if (c.shows) {
      // One second takes the scale from 1 to 1.2 and the next brings it back.
      StepSeconds(1);
      EXPECT_NEAR(pivot->transform()->localScale().x, 1.2f, 1e-3f);
      StepSeconds(1);
      EXPECT_NEAR(pivot->transform()->localScale().x, 1.0f, 1e-3f) << "and back";
    }
    // The rows share one store, so saved flags are removed before the next one launches.
    for (auto& item : display->roomItems) {
      SavedData::DeleteKey("Item_" + item.name + "_claimed");
      SavedData::DeleteKey("Item_" + item.name + "_pending");
    }
    engine::DestroyImmediate(go);
  }
}

}  // namespace
