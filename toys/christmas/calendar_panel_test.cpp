/*
 * Drives a calendar door through taps, frames and a process restart, and checks the saved keys,
 * the animation and where the decorations end up. The fixture sets a fixed date and loads the
 * skeleton text, and MakeDoor builds a small calendar from JSON and returns its panel. Each test
 * then calls OnClick directly and steps frames as far as it needs. The save store is shared by all
 * doors within a test, so the order of date, door and tap matters.
 */
#include "toys/christmas/calendar_panel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/skeleton/skeleton_data.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"
#include "toys/toys_components.h"

namespace {

using engine::Vector3;
using Pipwick::SavedData;

class CalendarPanelTest : public Pipwick::testing::FoundationFixture {
 protected:
  void RegisterComponents() override {
    // Both sets of components must be known before MakeDoor runs, as its JSON names them by type.
    FoundationFixture::RegisterComponents();
    RegisterToysComponents();
  }
  void SetUp() override {
    FoundationFixture::SetUp();
    Fresh();
    // On this date door 5 may open and door 6 may not, which the tests below rely on.
    SetLocalDate(2022, 12, 5);
  }
  // What every fresh process needs: the save store and the doors' skeleton (each animation 1 s).
  static void Fresh() {
    SavedData::Init();
    engine::SkeletonData::FromText("Door", R"({"bones": [{"name": "root"}], "slots": [], "skins": {"default": {}},
        "animations": {"ready": {"duration": 1, "bones": {"root": [{"time": 0, "x": 0}]}},
                       "click": {"duration": 1, "bones": {"root": [{"time": 0, "x": 0}]}},
                       "locked": {"duration": 1, "bones": {"root": [{"time": 0, "x": 0}]}}}})");
  }
  static void SetLocalDate(int year, int month, int day) {
    engine::WallClock::Set(engine::DateTime::FromParts(year, month, day, 10, 0, 0, 0, engine::DateTime::Kind::Utc), 0);
  }
  // Entries count from 0 and kinds from 1: kind 7 is entry 6, at x = 600.
  static Vector3 SlotPosition(int entry) { return {100.0f * static_cast<float>(entry), -300, 0}; }

  // The calendar: a box with slots for kinds 1..7 (entry k - 1 at x = 100 (k - 1)) and door `day` holding
  // decorations named by `inside`.
  CalendarPanel* MakeDoor(int day, std::initializer_list<const char*> inside) {
    std::string slots;
    for (int kind = 1; kind <= 7; ++kind) {
      Vector3 at = SlotPosition(kind - 1);
      // A comma goes before each slot except the first, which keeps the joined list valid JSON.
      if (kind > 1) slots += ",";
      slots += R"({"name": "Slot)" + std::to_string(kind) + R"(", "position": [)" + std::to_string(at.x) + "," +
               std::to_string(at.y) + R"(, 0], "components": [{"type": "UI.Image"}, {"type": "BoxDecoration", "index": )" +
               std::to_string(kind) + R"(, "sprite": "on", "spritePlaceholder": "off"}]})";
    }
    std::string decorations;
    for (const char* name : inside)
      decorations += std::string(decorations.empty() ? "" : ",") + R"({"name": ")" + name + R"(", "position": [0, 50, 0]})";
    std::string door = "day" + std::to_string(day);
    engine::GameObject* calendar = Instantiate(R"({"objects": [{"name": "Calendar", "components": [{"type": "AudioSource"}], "children": [
      {"id": "box", "name": "Box", "components": [{"type": "DecorationBox", "movingRewards": {"ref": "moving"}}],
       "children": [{"id": "moving", "name": "Moving"}, {"name": "Slots", "children": [)" + slots + R"(]}]},
      {"name": ")" + door + R"(", "components": [
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Door"},
        {"type": "CalendarPanel", "day": )" + std::to_string(day) + R"(, "decorationInsideTransform": {"ref": "inside"},
         "decorationBox": {"ref": "box"}, "rewardMovementTransform": {"ref": "moving"}, "skeleton": {"ref": "door"}}],
       "id": "door", "children": [{"id": "inside", "name": "Inside", "children": [)" + decorations + R"(]}]}]}]})");
    if (!calendar) return nullptr;
    // Lets Start run before the panel is handed out, so tests can read `decorationsInside` and the
    // pose straight away.
    Step();
    return calendar->GetComponentInChildren<CalendarPanel>();
  }
  static std::string Animation(CalendarPanel* door) { return door->skeleton->AnimationName(); }
};

TEST_F(CalendarPanelTest, DoorFiveOnDecemberFifthGivesItsDecorationsOnceEver) {
  // Two objects share kind 2, to show that duplicates are counted one by one: 2 for kind 2 and 1
  // for kind 7.
  CalendarPanel* door = MakeDoor(5, {"2", "2", "7"});
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(Animation(door), "ready");
  ASSERT_EQ(door->decorationsInside.size(), 3u);
  std::vector<engine::Ref<engine::GameObject>> inside = door->decorationsInside;

  door->OnClick();
  EXPECT_EQ(Animation(door), "click");
  // Taken while the click is still the current track; the use count near the end of the test
  // includes this pointer.
  engine::TrackEntryPtr click = door->skeleton->state()->GetCurrent(0);
  // Saved at once, before the door's animation ends.
  EXPECT_EQ(SavedData::GetInt("Calendar2022_day5", 0), 1);
  EXPECT_EQ(SavedData::GetInt("Christmas2022_Any_Decoration_Collected", 0), 1);
  EXPECT_EQ(SavedData::GetInt("Calendar2022_decoration2", 0), 2);
  EXPECT_EQ(SavedData::GetInt("Calendar2022_decoration7", 0), 1);
  EXPECT_TRUE(door->skeleton->enabled());
  EXPECT_EQ(inside[0]->transform()->position(), (Vector3{0, 50, 0})) << "nothing flies before the click ends";

  // The routine turns the skeleton off just before it starts the tweens, in the same pass, so this
  // moment also marks the start of the flight.
  ASSERT_TRUE(StepUntil([&] { return !door->skeleton->enabled(); }, 200)) << "the door shows open after its click";
  double flightStart = engine::Time::time();
  EXPECT_DOUBLE_EQ(flightStart, 1.0 + FRAME) << "the 1 s click, counted from the frame after the tap";
  ASSERT_TRUE(StepUntil([&] { return inside[2]->transform()->position() == SlotPosition(6); }, 200));
  // Tweens step after the routines in the same frame, so the frame that starts the flight is its first.
  EXPECT_DOUBLE_EQ(engine::Time::time() - (flightStart - FRAME), 1.5) << "the flight takes 1.5 s";
  // Both decorations of kind 2 end on the same spot, entry 1 at x = 100.
  EXPECT_EQ(inside[0]->transform()->position(), SlotPosition(1));
  EXPECT_EQ(inside[1]->transform()->position(), SlotPosition(1));
  EXPECT_EQ(inside[2]->transform()->position(), SlotPosition(6));
  EXPECT_EQ(inside[2]->transform()->parent(), door->rewardMovementTransform->transform());
  // The routine's wait on the click let go of the entry exactly once: the door's track and this test hold it.
  EXPECT_EQ(click.use_count(), 2);

  door->OnClick();  // a second tap in the same run
  // Gives a wrongly started second routine time to show itself before the counts are read again.
  Step(100);
  EXPECT_EQ(SavedData::GetInt("Calendar2022_decoration2", 0), 2);
  EXPECT_EQ(SavedData::GetInt("Calendar2022_decoration7", 0), 1);

  // The counts have to be written out before the restart, because the new process knows only what
  // was stored.
  SavedData::Save();
  RestartProcess();
  Fresh();
  door = MakeDoor(5, {"2", "2", "7"});
  ASSERT_NE(door, nullptr);
  // The new panel never saw a tap, so this value can only come from the saved door flag read in
  // Init.
  EXPECT_TRUE(door->rewardGiven);
  EXPECT_FALSE(door->skeleton->enabled()) << "shown open";
  for (auto& d : door->decorationsInside) EXPECT_FALSE(d->activeSelf());
  door->OnClick();
  Step(200);
  EXPECT_EQ(SavedData::GetInt("Calendar2022_decoration2", 0), 2);
  EXPECT_EQ(SavedData::GetInt("Calendar2022_decoration7", 0), 1);
}

TEST_F(CalendarPanelTest, ALockedDoorOnlyPlaysLockedAndWritesNothing) {
  struct Case {
    int year, month, day, door;
  };
  // Door 6 is a day early on 5 December, door 1 is a day early on 30 November, and by 1 February
  // the January days are over.
  for (auto [year, month, day, doorDay] : std::initializer_list<Case>{{2022, 12, 5, 6}, {2022, 11, 30, 1}, {2023, 2, 1, 1}}) {
    SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(day) + " door " + std::to_string(doorDay));
    // The date must be set before the door is made, since Init already asks whether the door may
    // open.
    SetLocalDate(year, month, day);
    CalendarPanel* door = MakeDoor(doorDay, {"1"});
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(Animation(door), "") << "no ready pose on a locked door";
    door->OnClick();
    EXPECT_EQ(Animation(door), "locked");
    Step(200);
    EXPECT_FALSE(door->rewardGiven);
    // Asks for the key itself rather than its value, so even a written 0 would fail the test.
    EXPECT_FALSE(SavedData::HasKey("Calendar2022_day" + std::to_string(doorDay)));
    EXPECT_FALSE(SavedData::HasKey("Christmas2022_Any_Decoration_Collected"));
    EXPECT_FALSE(SavedData::HasKey("Calendar2022_decoration1"));
    // Removes the whole calendar through the door's parent and steps a frame, so the next case
    // does not share the scene with this one.
    engine::Destroy(door->transform()->parent()->gameObject());
    Step();
  }
}

TEST_F(CalendarPanelTest, AnInsideObjectThatNamesNoKindIsSkippedWithALogLine) {
  // "star" is no number and "9" lies outside the box's kinds 1 to 7. "3" comes last to prove that
  // the loop goes on after a skipped object.
  CalendarPanel* door = MakeDoor(5, {"star", "9", "3"});
  ASSERT_NE(door, nullptr);
  door->OnClick();
  EXPECT_EQ(SavedData::GetInt("Calendar2022_decoration3", 0), 1);
  EXPECT_TRUE(LogContains("CalendarPanel::OnClick: day5 holds star, which is no decoration kind of the box"));
  EXPECT_TRUE(LogContains("CalendarPanel::OnClick: day5 holds 9, which is no decoration kind of the box"));
}

}  // namespace
