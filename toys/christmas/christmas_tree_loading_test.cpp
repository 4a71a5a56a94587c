/*
 * Checks how saved texts become decorations when the Christmas objects start. Each test writes its
 * saved keys first, because loading happens in the frames that Start runs, and then compares two
 * results: the copies under the room's tree in tree units and the decorations on the popup's
 * picture in world positions. The cases cover the current layout, damaged texts and the older
 * layout, whose picture position depends on the last run. Tests that loop over cases destroy the
 * scene after each one and start it again.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"
#include "toys/christmas/christmas_content_controller.h"
#include "toys/christmas/christmas_tree.h"
#include "toys/christmas/tree_decoration.h"
#include "toys/christmas/tree_decoration_placeholder.h"
#include "toys/toys_components.h"

namespace {

using engine::Vector3;
using Pipwick::SavedData;

// The room's tree (collider 4 x 6 about the origin) and the tree popup: its picture at (100, 100) scaled
// 2, the older picture position (100, 80), box slots and templates for kinds 1 and 4.
const char* SCENE = R"({"objects": [{"name": "Xmas", "children": [
  {"name": "Tree", "components": [{"type": "BoxCollider2D", "size": [4, 6]},
    {"type": "ChristmasContentController", "controllerType": "TREE", "decorations": {"ref": "room"},
     "decorationsGUI": {"ref": "templates"}, "placedDecorationsGUI": {"ref": "placed"},
     "treeGUI": {"ref": "picture"}, "oldTreeGUI": {"ref": "oldPicture"}}],
   "children": [{"id": "room", "name": "Decorations"}]},
  {"name": "TreePopup", "components": [{"type": "ChristmasTree", "decorationTree": {"ref": "picture"},
     "placedDecorationsTransform": {"ref": "placed"}, "gameTreeDecorations": {"ref": "room"},
     "decorationPlaceholders": {"ref": "slots"}, "decorations": {"ref": "templates"}}],
   "children": [
    {"id": "picture", "name": "Picture", "position": [100, 100, 0], "scale": [2, 2, 1]},
    {"id": "oldPicture", "name": "OldPicture", "position": [100, 80, 0]},
    {"id": "placed", "name": "Placed"},
    {"name": "Box", "children": [
      {"id": "slots", "name": "Slots", "children": [
        {"id": "slot1", "name": "1", "components": [{"type": "TreeDecorationPlaceholder", "index": 1}]},
        {"id": "slot4", "name": "4", "components": [{"type": "TreeDecorationPlaceholder", "index": 4}]}]},
      {"id": "templates", "name": "Templates", "children": [
        {"name": "1", "active": false, "components": [{"type": "UI.Image", "sprite": "star"},
          {"type": "TreeDecoration", "placeholder": {"ref": "slot1"}, "placedDecorationTransform": {"ref": "placed"}}]},
        {"name": "4", "active": false, "components": [{"type": "UI.Image", "sprite": "bell"},
          {"type": "TreeDecoration", "placeholder": {"ref": "slot4"}, "placedDecorationTransform": {"ref": "placed"}}]}]}]}]}]}]})";

// Holds the scene of the current test in `xmas`; the lookups below go by object path, so they work
// only after Start and break if the scene's names change.
class ChristmasTreeLoadingTest : public Pipwick::testing::FoundationFixture {
 protected:
  void RegisterComponents() override {
    FoundationFixture::RegisterComponents();
    // The scene names its components by type, so the toys' types must be registered before it is
    // instantiated.
    RegisterToysComponents();
  }
  void SetUp() override {
    FoundationFixture::SetUp();
    SavedData::Init();
    // A fixed clock keeps the cases without a usable last run predictable: they fall back to now,
    // which is past the first week of December.
    engine::WallClock::Set(engine::DateTime::FromParts(2022, 12, 20, 10, 0, 0, 0, engine::DateTime::Kind::Utc), 0);
  }
  // Starts the house's Christmas objects and runs their first frame.
  void Start() {
    // A failed assertion here leaves only this helper, not the test that called it.
    xmas = Instantiate(SCENE, "Xmas");
    ASSERT_NE(xmas, nullptr);
    Step(2);
  }
  engine::Transform* Room() const { return xmas->transform()->Find("Tree/Decorations"); }
  engine::Transform* Placed() const { return xmas->transform()->Find("TreePopup/Placed"); }
  TreeDecorationPlaceholder* SlotOf(const char* kind) const {
    return xmas->transform()->Find(std::string("TreePopup/Box/Slots/") + kind)->gameObject()->GetComponent<TreeDecorationPlaceholder>();
  }
  // Compares with a small float tolerance, since the room positions come out of a division by the
  // picture's scale.
  static void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
  }
  engine::GameObject* xmas = nullptr;
};

TEST_F(ChristmasTreeLoadingTest, SavedDecorationsHangOnTheRoomsTreeAndOnThePopupsPicture) {
  // Each bracket holds name, x, y and z. The order is 4 before 1, the reverse of the templates, so
  // the checks by index below also prove that the text's order is kept.
  SavedData::SetString("ChristmasTreeDecorationsNew", "[4;300;500;-0.01][1;150;-50;-0.02]");
  Start();
  ASSERT_EQ(Room()->childCount(), 2);
  struct Expected {
    const char* name;
    Vector3 room, popup;
    const char* sprite;
  };
  // For kind 4 the offset from the picture is (200, 400); divided by the scale 2 and by 100 it
  // gives (1, 2). For kind 1 the offset (50, -150) gives (0.25, -0.75). Depth is not divided on
  // loading: the room's copy keeps the saved -0.01 or -0.02.
  const Expected expected[] = {{"4", {1, 2, -0.01f}, {300, 500, -0.01f}, "bell"},
                               {"1", {0.25f, -0.75f, -0.02f}, {150, -50, -0.02f}, "star"}};
  ASSERT_EQ(Placed()->childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].name);
    engine::GameObject* copy = Room()->GetChild(i)->gameObject();
    EXPECT_EQ(copy->name(), expected[i].name);
    EXPECT_TRUE(copy->activeSelf());
    ExpectNear(copy->transform()->localPosition(), expected[i].room);
    EXPECT_EQ(copy->transform()->localScale(), (Vector3{0.9f, 0.9f, 1}));
    EXPECT_EQ(copy->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(copy->GetComponent<TreeDecoration>(), nullptr) << "the room's copies are not dragged";
    ASSERT_NE(copy->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sprite, expected[i].sprite);
    engine::GameObject* onPicture = Placed()->GetChild(i)->gameObject();
    EXPECT_EQ(onPicture->name(), expected[i].name);
    // The templates are inactive in the scene, so a restored decoration has to be switched on.
    EXPECT_TRUE(onPicture->activeSelf());
    ExpectNear(onPicture->transform()->position(), expected[i].popup);
  }
  // A restored decoration counts as already spawned by its slot; otherwise the opening below would
  // make a second one for the same collected decoration.
  EXPECT_EQ(SlotOf("4")->amountSpawned, 1);
  EXPECT_EQ(SlotOf("1")->amountSpawned, 1);
  EXPECT_TRUE(ChristmasContentController::InstanceTree()->treeSpawnsConfirmed);

  // One collected of each: both already hang on the tree, so opening adds none to the box.
  SavedData::SetInt("Calendar2022_decoration4", 1);
  SavedData::SetInt("Calendar2022_decoration1", 1);
  ChristmasTree::Instance()->Open();
  // Just the two templates are left in the box.
  EXPECT_EQ(xmas->transform()->Find("TreePopup/Box/Templates")->childCount(), 2);
}

// Unreadable texts never stop the start: unknown names are skipped with one line, missing or unparsable
// numbers read 0.
TEST_F(ChristmasTreeLoadingTest, BadSavedTextsLoadWhatTheyCan) {
  // `copies` is expected in both the room and the popup, and a null `logged` means that no loading
  // warning may appear.
  struct Case {
    const char* text;
    int copies;
    Vector3 popup;  // of the first copy
    const char* logged;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"[nosuch;1;2;3]", 0, {}, "ChristmasContentController::LoadDecorations: no decoration named \"nosuch\", skipped"},
           {"[4;1]", 1, {1, 0, 0}, nullptr},
           {"[4;abc;1;2]", 1, {0, 1, 2}, nullptr},
           {"[[", 0, {}, nullptr},
           {"[nosuch;1;2;3][4;300;500;0]", 1, {300, 500, 0}, "no decoration named \"nosuch\""},
       }) {
    SCOPED_TRACE(c.text);
    // Cleared for each case, so that the count below does not include the warnings of the case
    // before.
    engine::Log::ClearHistory();
    SavedData::SetString("ChristmasTreeDecorationsNew", c.text);
    Start();
    EXPECT_EQ(Room()->childCount(), c.copies);
    ASSERT_EQ(Placed()->childCount(), c.copies);
    // In the last case the unknown name comes first, so the first copy is the 4 after it: one bad
    // entry must not end the loading.
    if (c.copies > 0) ExpectNear(Placed()->GetChild(0)->position(), c.popup);
    int warnings = 0;
    for (const engine::LogEntry& entry : engine::Log::History())
      if (entry.text.find("LoadDecorations") != std::string::npos) ++warnings;
    // Counted as well as matched, so that a repeated warning for one bad name fails too.
    EXPECT_EQ(warnings, c.logged ? 1 : 0);
    if (c.logged) {
      EXPECT_TRUE(LogContains(c.logged));
    }
    // The next case instantiates the scene again and must not find the objects of this one.
    engine::DestroyImmediate(xmas);
  }
}

// Only the older layout's key: a last run in the first week of December means the older picture
// position; the first close writes the new key.
TEST_F(ChristmasTreeLoadingTest, TheOlderLayoutsSaveLoadsByTheLastRunAndIsRewrittenOnClose) {
  // The saved text is the same in each case; only the last run changes, and with it the picture
  // position the text is measured from.
  struct Case {
    const char* what;
    const char* lastTime;  // nullptr: missing
    Vector3 room, popup;
  };
  // Measured from the older picture at (100, 80), y 480 is 400 above it, so 400 / 2 / 100 = 2 in
  // the room, and the popup's decoration moves up by 20 to 500. Measured from the present picture
  // at (100, 100), it is 380 above, which gives 1.9, and 480 stays.
  for (const Case& c : std::initializer_list<Case>{
           {"last run Dec 5: older picture position", "2022-12-05T10:00:00", {1, 2, -0.01f}, {300, 500, -0.01f}},
           {"last run Dec 8", "2022-12-08T10:00:00", {1, 1.9f, -0.01f}, {300, 480, -0.01f}},
           {"garbled last run: now, Dec 20", "garbled", {1, 1.9f, -0.01f}, {300, 480, -0.01f}},
           {"no last run: now", nullptr, {1, 1.9f, -0.01f}, {300, 480, -0.01f}},
       }) {
    SCOPED_TRACE(c.what);
    // The close of the case before wrote the new key, and its last run may still be stored. Both
    // go, so that only the older text is there to load.
    SavedData::DeleteKey("ChristmasTreeDecorationsNew");
    SavedData::DeleteKey("LastTime");
    if (c.lastTime) SavedData::SetString("LastTime", c.lastTime);
    SavedData::SetString("ChristmasTreeDecorations", "[4;300;480;-0.01]");
    Start();
    ASSERT_EQ(Room()->childCount(), 1);
    ExpectNear(Room()->GetChild(0)->localPosition(), c.room);
    ASSERT_EQ(Placed()->childCount(), 1);
    ExpectNear(Placed()->GetChild(0)->position(), c.popup);
    ChristmasTree::Instance()->Close();
    // The rewritten text holds the popup's position after loading, so an older save that was moved
    // is stored as 500 and needs no second move.
    EXPECT_EQ(SavedData::GetString("ChristmasTreeDecorationsNew", ""),
              "[4;300;" + std::string(c.popup.y == 500 ? "500" : "480") + ";-0.01]");
    // The close replaces the copy made on loading instead of adding one to it.
    EXPECT_EQ(Room()->childCount(), 1);
    engine::DestroyImmediate(xmas);
  }
}

// A decoration of the older layout that lies beside the room's tree shifts by the picture's move.
TEST_F(ChristmasTreeLoadingTest, AnOlderLayoutDecorationBesideTheTreeIsShiftedOnTheFirstFrame) {
  SavedData::SetString("LastTime", "2022-12-05T10:00:00");
  // Measured from the older picture, y 80 is 0 in the room.
  SavedData::SetString("ChristmasTreeDecorations", "[4;1100;80;0]");  // 5 tree units right of the tree
  Start();
  ASSERT_EQ(Room()->childCount(), 1);
  // The tree's collider is 4 wide, so it ends at x = 2 and 5 lies outside. The picture moved from
  // y 80 to 100, and 20 / 2 / 100 is the 0.1 added here.
  ExpectNear(Room()->GetChild(0)->localPosition(), {5, 0.1f, 0});
  EXPECT_TRUE(ChristmasContentController::InstanceTree()->treeSpawnsConfirmed);
}

}  // namespace
