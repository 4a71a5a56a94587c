/*
 * Exercises the tree popup while it runs: closing, opening, placing and dragging. The first tests
 * call the popup directly on small scenes that hold only the objects they need. The drag tests
 * then feed finger events, first with the pointer calls made by hand and later through the
 * interface's event system, where the decoration's rectangle must be hit for anything to happen.
 * Depths are compared exactly, so each test relies on the counter starting at 0 and on how many
 * placements came before.
 */
#include "toys/christmas/christmas_tree.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/input_feed.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"
#include "toys/christmas/tree_decoration.h"
#include "toys/toys_components.h"

namespace {

using engine::Vector3;
using Pipwick::SavedData;

// Gives each test registered toy components and initialized saved data. It makes no scene itself,
// because the tests need different ones.
class ChristmasTreeTest : public Pipwick::testing::FoundationFixture {
 protected:
  void RegisterComponents() override {
    FoundationFixture::RegisterComponents();
    RegisterToysComponents();
  }
  void SetUp() override {
    FoundationFixture::SetUp();
    SavedData::Init();
  }
  // The popup: the tree picture at (100, 100) scaled 2, decorations "4" and "1" placed on it; the room's
  // tree holding one stale copy.
  ChristmasTree* MakePopup() {
    // The placed decorations carry only an image, no TreeDecoration, which is enough for copying
    // and saving. The scene sets neither slots nor a box, so the close here finds no box
    // decorations to send home.
    engine::GameObject* go = Instantiate(R"({"objects": [{"name": "Room", "children": [
      {"name": "RoomTree", "children": [{"id": "roomDecorations", "name": "Decorations", "children": [{"name": "stale"}]}]},
      {"name": "TreePopup", "components": [{"type": "ChristmasTree", "decorationTree": {"ref": "picture"},
        "placedDecorationsTransform": {"ref": "placed"}, "gameTreeDecorations": {"ref": "roomDecorations"}}],
       "children": [
        {"id": "picture", "name": "Picture", "position": [100, 100, 0], "scale": [2, 2, 1]},
        {"id": "placed", "name": "Placed", "children": [
          {"name": "4", "position": [400, 300, -0.01], "components": [{"type": "UI.Image", "sprite": "bell"}]},
          {"name": "1", "position": [150, -50, -0.02], "components": [{"type": "UI.Image", "sprite": "star"}]}]}]}]}]})");
    // The popup registers itself while the scene is instantiated, so the instance is there as soon
    // as that succeeds.
    return go ? ChristmasTree::Instance() : nullptr;
  }
};

TEST_F(ChristmasTreeTest, ClosingReplacesTheRoomTreesDecorationsAndSavesThem) {
  ChristmasTree* tree = MakePopup();
  ASSERT_NE(tree, nullptr);
  // The first close has to remove the stale child; the second has to remove the copies of the
  // first. Either one left behind would make the count wrong.
  for (int close = 0; close < 2; ++close) {
    SCOPED_TRACE(close);
    tree->Close();
    Step();
    engine::Transform* room = tree->gameTreeDecorations->transform();
    ASSERT_EQ(room->childCount(), 2) << "the copies replace what hung there";
    struct Expected {
      const char* name;
      Vector3 local;
      const char* sprite;
    };
    // Offsets from the picture are divided by its scale 2 and by 100: (300, 200) gives (1.5, 1)
    // and (50, -150) gives (0.25, -0.75). Depth goes through the same division, so -0.01 becomes
    // -0.00005.
    const Expected expected[] = {{"4", {1.5f, 1, -0.00005f}, "bell"}, {"1", {0.25f, -0.75f, -0.0001f}, "star"}};
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* copy = room->GetChild(i)->gameObject();
      EXPECT_EQ(copy->name(), expected[i].name);
      Vector3 local = copy->transform()->localPosition();
      EXPECT_FLOAT_EQ(local.x, expected[i].local.x);
      EXPECT_FLOAT_EQ(local.y, expected[i].local.y);
      EXPECT_FLOAT_EQ(local.z, expected[i].local.z);
      EXPECT_EQ(copy->transform()->localScale(), (Vector3{0.9f, 0.9f, 1}));
      // The image is exchanged for a sprite renderer that shows the same sprite.
      EXPECT_EQ(copy->GetComponent<engine::Image>(), nullptr);
      ASSERT_NE(copy->GetComponent<engine::SpriteRenderer>(), nullptr);
      EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sprite, expected[i].sprite);
    }
    // The text keeps the undivided world positions of the popup, so the second close writes the
    // same text as the first.
    EXPECT_EQ(SavedData::GetString("ChristmasTreeDecorationsNew", ""), "[4;400;300;-0.01][1;150;-50;-0.02]");
  }
}

TEST_F(ChristmasTreeTest, EachPlacementLiesAHundredthInFrontAndAFreshProcessStartsAtZero) {
  EXPECT_FLOAT_EQ(ChristmasTree::GetNewPosZ(), -0.01f);
  EXPECT_FLOAT_EQ(ChristmasTree::GetNewPosZ(), -0.02f);
  EXPECT_FLOAT_EQ(ChristmasTree::GetNewPosZ(), -0.03f);
  // The counter is static; without the reset the next value would be -0.04.
  RestartProcess();
  EXPECT_FLOAT_EQ(ChristmasTree::GetNewPosZ(), -0.01f);
}

TEST_F(ChristmasTreeTest, OpeningTopsUpEachSlotToItsCollectedCount) {
  // The Bell and Star slots name their template directly, while the Ball slot names none and has
  // no saved count. The slots and the templates share their names but have different parents.
  engine::GameObject* go = Instantiate(R"({"objects": [{"name": "TreePopup", "components": [
      {"type": "ChristmasTree", "decorationPlaceholders": {"ref": "slots"}}], "children": [
    {"id": "slots", "name": "Slots", "children": [
      {"name": "Bell", "components": [{"type": "TreeDecorationPlaceholder", "index": 2, "decoration": {"ref": "bell"}}]},
      {"name": "Star", "components": [{"type": "TreeDecorationPlaceholder", "index": 1, "decoration": {"ref": "star"}}]},
      {"name": "Ball", "components": [{"type": "TreeDecorationPlaceholder", "index": 3}]}]},
    {"id": "templates", "name": "Templates", "children": [
      {"id": "bell", "name": "Bell"}, {"id": "star", "name": "Star"}, {"name": "Ball"}]}]}]})");
  ASSERT_NE(go, nullptr);
  SavedData::SetInt("Calendar2022_decoration2", 3);
  SavedData::SetInt("Calendar2022_decoration1", 1);
  // Counts active children only, because a hidden template has the same name as its copies. The
  // templates are the popup's second child, so the order of children in the scene matters here.
  auto shownCopies = [&](const std::string& name) {
    int n = 0;
    engine::Transform* templates = go->transform()->GetChild(1);
    for (int i = 0; i < templates->childCount(); ++i)
      if (templates->GetChild(i)->gameObject()->name() == name && templates->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
  };
  ChristmasTree* tree = ChristmasTree::Instance();
  ASSERT_NE(tree, nullptr);
  // The second opening finds the counts already met and must add nothing.
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open);
    tree->Open();
    EXPECT_EQ(shownCopies("Bell"), 3);
    EXPECT_EQ(shownCopies("Star"), 1);
    EXPECT_EQ(shownCopies("Ball"), 0) << "none collected: the template is hidden";
    // Three bells and one star are the four copies; the hidden templates stay in place beside
    // them.
    EXPECT_EQ(go->transform()->GetChild(1)->childCount(), 7) << "three templates and four copies, never more";
  }
}

// The popup with the tree picture's collider around (100, 100), box slot "2" at (500, 100) and one
// decoration of kind 2 lying in the box on its slot.
class TreeDecorationTest : public ChristmasTreeTest {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use `popup` and
  // `decoration` without checking them.
  void SetUp() override {
    ChristmasTreeTest::SetUp();
    // The slot at (500, 100) and the `origin` at (520, 90) differ on purpose: the final position
    // tells which of the two ways home was taken. The collider spans x 0 to 200 and y -50 to 250.
    popup = Instantiate(R"({"objects": [{"name": "TreePopup", "components": [{"type": "ChristmasTree",
        "decorationTree": {"ref": "picture"}, "placedDecorationsTransform": {"ref": "placed"},
        "gameTreeDecorations": {"ref": "room"}, "decorations": {"ref": "box"}}], "children": [
      {"id": "room", "name": "RoomDecorations"},
      {"id": "picture", "name": "Picture", "position": [100, 100, 0], "components": [{"type": "BoxCollider2D", "size": [200, 300]}]},
      {"id": "placed", "name": "Placed", "components": [{"type": "AudioSource"}], "children": [{"name": "1", "position": [90, 90, -0.01]}]},
      {"id": "slot", "name": "2", "position": [500, 100, 0]},
      {"id": "box", "name": "Box", "children": [{"name": "2", "position": [500, 100, 0], "components": [
        {"type": "UI.Image", "sprite": "bell"},
        {"type": "TreeDecoration", "placeholder": {"ref": "slot"}, "decorationBoxTransform": {"ref": "box"},
         "placedDecorationTransform": {"ref": "placed"}, "origin": [520, 90, 0]}]}]}]}]})");
    ASSERT_NE(popup, nullptr);
    // The slot is also named 2, so the path has to go through the box.
    decoration = popup->transform()->Find("Box/2")->gameObject()->GetComponent<TreeDecoration>();
    ASSERT_NE(decoration, nullptr);
  }
  // Finger 4 pressed 5 px right of the decoration, dragged to `to` and lifted there, while finger 0 rests
  // elsewhere (the decoration follows the finger that picked it up).
  void Drag(engine::Vector2 to) {
    // The resting finger goes down first, so a decoration that followed whichever finger came
    // first would end up near (10, 10).
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, {10, 10}});
    Step();
    // This scene has no event system, so the pointer calls are made by hand. The same finger also
    // goes into the input feed, which is where the movement between press and lift comes from. The
    // press is fixed at (505, 100), so the decoration must lie on its slot when a drag starts.
    engine::PointerEventData down;
    down.pointerId = 4;
    down.position = {505, 100};
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 4, down.position});
    decoration->OnPointerDown(down);
    Step();
    engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 4, to});
    Step();
    // Taken before the lift, because a drop on the tree changes the depth and a drop beside it
    // starts a flight.
    heldAt = decoration->transform()->position();
    engine::PointerEventData up;
    up.pointerId = 4;
    up.position = to;
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 4, to});
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, {10, 10}});
    decoration->OnPointerUp(up);
    Step();
  }
  engine::Transform* Placed() const { return popup->transform()->Find("Placed"); }
  engine::GameObject* popup = nullptr;
  TreeDecoration* decoration = nullptr;
  Vector3 heldAt;  // where the finger held it just before the lift
};

TEST_F(TreeDecorationTest, ADropOnTheTreeStaysOnTopOneHundredthInFront) {
  // Uses up -0.01, so that the drop below must get -0.02.
  ChristmasTree::GetNewPosZ();  // a decoration placed earlier in this run
  // The finger lifts at (125, 150), and with the offset kept the decoration is at (120, 150),
  // inside the picture's collider.
  Drag({125, 150});
  EXPECT_EQ(heldAt, (Vector3{120, 150, 0})) << "it follows its finger, 5 px offset kept";
  EXPECT_EQ(decoration->transform()->parent(), Placed());
  EXPECT_EQ(Placed()->childCount(), 2);
  EXPECT_EQ(Placed()->GetChild(1), decoration->transform()) << "drawn on top of those placed before";
  EXPECT_EQ(decoration->transform()->position(), (Vector3{120, 150, -0.02f})) << "the finger's 5 px offset kept";
  EXPECT_FALSE(decoration->touching);

  ChristmasTree::Instance()->Close();
  // The new decoration is the last child and so comes last in the text.
  EXPECT_EQ(SavedData::GetString("ChristmasTreeDecorationsNew", ""), "[1;90;90;-0.01][2;120;150;-0.02]");
}

TEST_F(TreeDecorationTest, ADropBesideTheTreeFliesBackToItsSlotAtItsSpeed) {
  // The decoration is let go at (800, 500), which is 300 across and 400 up from the slot.
  Drag({805, 500});  // 500 px from the slot: one second at 500 px/s
  // It stays a child of the box during the flight, so a close in the meantime would not save it.
  EXPECT_EQ(decoration->transform()->parent(), popup->transform()->Find("Box"));
  EXPECT_EQ(Placed()->childCount(), 1);
  StepSeconds(0.5);
  EXPECT_NE(decoration->transform()->position(), (Vector3{500, 100, 0})) << "still in flight";
  // 1.1 seconds have passed in all, just over the one second of the flight.
  StepSeconds(0.6);
  EXPECT_EQ(decoration->transform()->position(), (Vector3{500, 100, 0}));
}

TEST_F(TreeDecorationTest, ClosingSendsTheBoxDecorationsHomeAtOnceAndTheTrashControlToTheirOrigin) {
  Drag({805, 500});
  ChristmasTree::Instance()->Close();
  // No frame is stepped between the close and this check, so the decoration has to be moved within
  // the call itself.
  EXPECT_EQ(decoration->transform()->position(), (Vector3{500, 100, 0})) << "no flight left running";
  EXPECT_EQ(SavedData::GetString("ChristmasTreeDecorationsNew", ""), "[1;90;90;-0.01]");
  // Only decoration 1 hangs on the picture, so the room gets one copy.
  EXPECT_EQ(popup->transform()->Find("RoomDecorations")->childCount(), 1);

  // Possible with the same press point because the close put the decoration back on its slot.
  Drag({805, 500});
  // The drop has already started a flight to the slot. The control has to stop it and send the
  // decoration to `origin` instead, so ending at (500, 100) would mean that the old flight won.
  EXPECT_TRUE(ChristmasTree::Instance()->InvokeAction("RemoveTrash"));
  StepSeconds(2);
  EXPECT_EQ(decoration->transform()->position(), (Vector3{520, 90, 0}));
}

// The same popup on a screen canvas, driven by fingers through the interface's event system: the
// decoration's rectangle goes where the decoration goes, so a finger finds it again on the tree.
TEST_F(ChristmasTreeTest, FingersPickUpDropAndPickUpAgainThroughTheEventSystem) {
  // Set before the scene is made, so that the canvas and the rectangles stretched over it cover
  // the points the fingers touch, up to (820, 500).
  engine::Application::Facts().screenWidth = 1000;
  engine::Application::Facts().screenHeight = 600;
  engine::GameObject* popup = Instantiate(R"({"objects": [{"name": "Screen", "children": [
    {"name": "EventSystem", "components": [{"type": "UI.EventSystem", "pixelDragThreshold": 10}]},
    {"name": "TreePopup", "components": [{"type": "UI.Canvas", "sortingOrder": 40}, {"type": "UI.GraphicRaycaster"},
        {"type": "UI.RectTransform"}, {"type": "ChristmasTree", "decorationTree": {"ref": "picture"},
        "placedDecorationsTransform": {"ref": "placed"}, "decorations": {"ref": "box"}}], "children": [
      {"id": "picture", "name": "Picture", "position": [100, 100, 0], "components": [{"type": "BoxCollider2D", "size": [200, 300]}]},
      {"id": "placed", "name": "Placed", "components": [{"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
      {"id": "slot", "name": "2", "position": [500, 100, 0]},
      {"id": "box", "name": "Box", "position": [0, 0, 0],
       "components": [{"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [{"name": "2", "position": [500, 100, 0], "components": [
        {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [500, 100], "sizeDelta": [40, 40]},
        {"type": "UI.Image", "sprite": "bell"},
        {"type": "TreeDecoration", "placeholder": {"ref": "slot"}, "decorationBoxTransform": {"ref": "box"},
         "placedDecorationTransform": {"ref": "placed"}}]}]}]}]}]})", "Screen");
  ASSERT_NE(popup, nullptr);
  Step();
  auto* decoration = popup->transform()->Find("TreePopup/Box/2")->gameObject()->GetComponent<TreeDecoration>();
  ASSERT_NE(decoration, nullptr);
  // Sends finger events only and leaves the pointer calls to the event system. Five equal moves
  // lead to `to`, the last one exactly onto it; from (505, 100) to (125, 150) each is 76 px
  // across, well over the drag threshold of 10.
  auto drag = [&](engine::Vector2 from, engine::Vector2 to) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 1, from});
    Step(2);
    for (int k = 1; k <= 5; ++k)
      engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 1, from + (to - from) * (k / 5.0f)});
    Step(2);
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 1, to});
    Step(2);
  };
  // Depth is set to 0 here, so the comparisons below are about x and y alone.
  auto rectMiddle = [&] {
    engine::Rect r = decoration->GetComponent<engine::RectTransform>()->GetWorldRect();
    return Vector3{r.x + r.width / 2, r.y + r.height / 2, 0};
  };

  drag({505, 100}, {125, 150});
  EXPECT_EQ(decoration->transform()->parent(), popup->transform()->Find("TreePopup/Placed"));
  // The first placement of this test, hence -0.01. The press was 5 px right of the middle and that
  // offset is kept.
  EXPECT_EQ(decoration->transform()->position(), (Vector3{120, 150, -0.01f}));
  EXPECT_EQ(rectMiddle(), (Vector3{120, 150, 0})) << "the rectangle went along";

  // Pressed exactly in the middle, so there is no offset and it is let go at (820, 500). That is
  // 320 across and 400 up from the slot, about 512 px, which takes just over one second at 500
  // px/s; the 1.2 seconds below cover it.
  drag({120, 150}, {820, 500});  // picked up again on the tree, dropped beside it
  EXPECT_EQ(decoration->transform()->parent(), popup->transform()->Find("TreePopup/Box"));
  StepSeconds(1.2);
  EXPECT_EQ(decoration->transform()->position(), (Vector3{500, 100, 0}));
  // The rectangle has to follow the flight too, not just the drag.
  EXPECT_EQ(rectMiddle(), (Vector3{500, 100, 0})) << "home again, where a finger finds it";
}

}  // namespace
