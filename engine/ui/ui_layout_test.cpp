/*
 * Checks the interface layout from text measure and preferred sizes through rebuild order, size
 * hooks and meshes to the grid, along with event triggers, pooled render textures and the
 * clipboard. Small probe components record what the engine calls on them, and most scenes are
 * built in code with MakeRect instead of loaded from content. Work that the engine puts off to the
 * end of a frame shows only after Step, so the checks before and after a step differ on purpose.
 */
#include <string>
#include <vector>

#include "engine/clipboard.h"
#include "engine/render/render_texture.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_metrics.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/vertex_helper.h"

namespace engine {
namespace {

// One list shared by all probes, so that it holds the order of calls across objects; it outlives a
// test, and SetUp therefore empties it.
std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

class LayoutProbe : public Component, public ILayoutController {
 public:
  void SetLayoutHorizontal() override { Trace().push_back(gameObject()->name() + ".h"); }
  void SetLayoutVertical() override { Trace().push_back(gameObject()->name() + ".v"); }
};

class SizeProbe : public UIBehaviour {
 public:
  int changes = 0;
  void OnRectTransformDimensionsChange() override { ++changes; }
};

// Paints the first vertex red.
class RedCorner : public Component, public IMeshModifier {
 public:
  void ModifyMesh(VertexHelper& vh) override {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // Needs a mesh with at least one vertex; the modifier test feeds it an image's six.
    stream[0].color = {255, 0, 0, 255};
    // The stream is a copy, so the helper is emptied before the copy goes back in; otherwise the
    // old triangles would stay beside the new ones.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
  }
};

class UiLayoutTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Trace().clear();
  }
  GameObject* MakeRect(const char* name, GameObject* parent = nullptr) {
    auto* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    // The parent is set after the RectTransform has been added, so the child already has its
    // rectangle when it joins the parent.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
};

// The sprite row keeps the blank after "Hello", so six characters give 60. Without rich text the
// tags count as well: "<b>Hi</b>" has nine characters and measures 90. A wrap of 69 holds only six
// whole characters, which pushes "two" to a line of its own.
TEST_F(UiLayoutTest, TextMeasureSkipsTagsAndWrapsByWords) {
  struct Case {
    const char* text;
    bool rich;
    float wrap;
    float width;
    int lines;
  };
  // Font size 20: 10 units a character, 25 a line.
  for (auto c : std::initializer_list<Case>{
           {"Hello", true, 0, 50, 1},
           {"<b>Hello</b> <sprite index=0 tint=1/>", true, 0, 60, 1},
           {"<b>Hi</b>", false, 0, 90, 1},
           {"one two three", true, 70, 130, 2},       // "one two" | "three"
           {"one two three", true, 69, 130, 3},       // six characters a line
           {"abcdefghij", true, 40, 100, 3},          // a long word breaks between characters
           {"ab\nabcdef", true, 0, 60, 2},
           {"", true, 100, 0, 1}}) {
    EXPECT_FLOAT_EQ(TextMetrics::PreferredWidth(c.text, 20, c.rich), c.width) << c.text;
    EXPECT_EQ(TextMetrics::LineCount(c.text, 20, c.rich, c.wrap), c.lines) << c.text << " at " << c.wrap;
    EXPECT_FLOAT_EQ(TextMetrics::PreferredHeight(c.text, 20, c.rich, c.wrap), 25.0f * c.lines) << c.text;
  }
}

// At font size 20 the 70 wide rectangle holds 7 characters a line, so the text takes two lines of
// 25. The layout element then overrides only the width it sets, and the height still comes from
// the text.
TEST_F(UiLayoutTest, PreferredSizeComesFromTheLayoutElementElseTheText) {
  auto* go = MakeRect("Label");
  auto* text = go->AddComponent<Text>();
  text->fontSize = 20;
  text->text = "one two three";
  go->GetComponent<RectTransform>()->sizeDelta = {70, 10};
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(go->GetComponent<RectTransform>()), 130);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(go->GetComponent<RectTransform>()), 50) << "wrapped at its width";
  auto* element = go->AddComponent<LayoutElement>();
  element->preferredWidth = 300;
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(go->GetComponent<RectTransform>()), 300);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(go->GetComponent<RectTransform>()), 50) << "height unset";
}

// The horizontal pass covers the whole tree before the vertical one starts, and within each pass a
// child comes before its parent, so a parent can build on its children's results.
TEST_F(UiLayoutTest, RebuildRunsChildrenFirstHorizontalThenVerticalAndMarksRebuildOnceAtFrameEnd) {
  auto* group = MakeRect("Group");
  group->AddComponent<LayoutProbe>();
  auto* item = MakeRect("Item", group);
  item->AddComponent<LayoutProbe>();
  auto* leaf = MakeRect("Leaf", item);

  LayoutRebuilder::ForceRebuildLayoutImmediate(group->GetComponent<RectTransform>());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Item.h", "Group.h", "Item.v", "Group.v"}));

  Trace().clear();
  LayoutRebuilder::MarkLayoutForRebuild(leaf->GetComponent<RectTransform>());
  LayoutRebuilder::MarkLayoutForRebuild(item->GetComponent<RectTransform>());
  // Marking only queues the rebuild; nothing runs until the frame step.
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(LayoutRebuilder::PendingCount(), 1) << "both climb to the group";
  Step();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Item.h", "Group.h", "Item.v", "Group.v"}));
  EXPECT_EQ(LayoutRebuilder::PendingCount(), 0);
}

TEST_F(UiLayoutTest, SizeChangeHookRunsOnceForEachChangeOfTheRectangle) {
  auto* go = MakeRect("Panel");
  auto* probe = go->AddComponent<SizeProbe>();
  auto* rt = go->GetComponent<RectTransform>();
  // The first late step only records the size and the second finds it the same, so no change is
  // counted yet.
  Step(2);
  EXPECT_EQ(probe->changes, 0);
  rt->sizeDelta = {200, 100};
  // The second step proves that a change is reported once and not in every frame after it.
  Step(2);
  EXPECT_EQ(probe->changes, 1);
  rt->anchoredPosition = {50, 50};
  Step();
  EXPECT_EQ(probe->changes, 1) << "a move is no size change";
  // 30 differs from both 200 and 100, so the size changes whichever side is set.
  rt->SetSizeWithCurrentAnchors(false, 30);
  Step();
  EXPECT_EQ(probe->changes, 2);
}

TEST_F(UiLayoutTest, MeshIsATriangleListAfterTheModifiers) {
  auto* go = MakeRect("Picture");
  go->GetComponent<RectTransform>()->sizeDelta = {100, 50};
  auto* image = go->AddComponent<Image>();
  auto mesh = image->BuildMesh();
  ASSERT_EQ(mesh.size(), 6u);
  // The corners lie around the rectangle's middle: a size of 100 x 50 runs from -50 to 50 and from
  // -25 to 25.
  EXPECT_EQ(mesh[0].position, (Vector3{-50, -25, 0}));  // bottom left
  EXPECT_EQ(mesh[2].position, (Vector3{50, 25, 0}));    // top right
  // Two triangles share the diagonal without an index list, so the shared corners are repeated and
  // the sixth vertex closes on the first.
  EXPECT_EQ(mesh[5].position, mesh[0].position);
  auto* red = go->AddComponent<RedCorner>();
  EXPECT_EQ(image->BuildMesh()[0].color, (Color32{255, 0, 0, 255}));
  // Disabling the modifier brings back white, so a modifier edits the mesh being built and not the
  // image itself.
  red->SetEnabled(false);
  EXPECT_EQ(image->BuildMesh()[0].color, (Color32{255, 255, 255, 255}));
  image->type = Image::Type::Sliced;
  // A sliced image is a grid of 3 x 3 patches: 9 patches of 6 vertices make 54.
  EXPECT_EQ(image->BuildMesh().size(), 54u);
}

TEST_F(UiLayoutTest, EventTriggerHandsEachDragEventToItsEntries) {
  auto* trigger = MakeRect("Cell")->AddComponent<EventTrigger>();
  std::vector<std::string> got;
  trigger->AddEntry(EventTriggerType::BeginDrag, [&](PointerEventData& d) { got.push_back("begin " + std::to_string(d.pointerId)); });
  trigger->AddEntry(EventTriggerType::Drag, [&](PointerEventData&) { got.push_back("drag"); });
  PointerEventData data;
  data.pointerId = 3;
  // Neither this event nor the end of the drag has an entry, so both pass without a trace in
  // `got`.
  trigger->OnInitializePotentialDrag(data);
  trigger->OnBeginDrag(data);
  trigger->OnDrag(data);
  trigger->OnEndDrag(data);
  EXPECT_EQ(got, (std::vector<std::string>{"begin 3", "drag"}));
}

TEST_F(UiLayoutTest, TemporaryRenderTexturesComeBackFromThePoolByTheirDescription) {
  auto a = RenderTexture::GetTemporary(640, 360, 0, RenderTextureFormat::RGB565);
  EXPECT_FALSE(a->IsCreated());
  a->SetDepth(1);
  EXPECT_TRUE(a->Create());
  RenderTexture::ReleaseTemporary(a);
  // Releasing the same texture twice must not pool it twice, or two later requests could be handed
  // the same one.
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::PooledCount(), 1);
  // The pool matches the depth the texture has now, 1, and not the 0 it was requested with, so
  // this request gets another texture.
  EXPECT_NE(RenderTexture::GetTemporary(640, 360, 0, RenderTextureFormat::RGB565), a) << "its depth changed";
  EXPECT_EQ(RenderTexture::GetTemporary(640, 360, 1, RenderTextureFormat::RGB565), a);
  EXPECT_EQ(RenderTexture::PooledCount(), 0);
  // A zero width is accepted by the request and refused only by Create, which logs the size.
  EXPECT_FALSE(RenderTexture::GetTemporary(0, 360)->Create());
  EXPECT_TRUE(LogContains("RenderTexture::Create: size 0 x 360"));
}

TEST_F(UiLayoutTest, ClipboardKeepsTheLastTextUntilTheProcessEnds) {
  EXPECT_EQ(Clipboard::GetText(), "");
  Clipboard::SetText("ABC-123");
  EXPECT_EQ(Clipboard::GetText(), "ABC-123");
  // Stands for the end of the process, so text surviving it would mean that the clipboard is
  // stored somewhere lasting.
  RestartProcess();
  EXPECT_EQ(Clipboard::GetText(), "");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Three columns of 200 × 100 cells, 20 × 10 apart, inside padding 10/10/5/5, centred in a 700 wide grid
// (free 40: the block starts at x 30); the grid follows a hidden child shown at the end of that frame.
TEST_F(UiLayoutTest, GridPlacesActiveChildrenRowByRowAndReflowsWhenOneIsShown) {
  auto* gridObject = MakeRect("Grid");
  gridObject->GetComponent<RectTransform>()->sizeDelta = {700, 500};
  auto* grid = gridObject->AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 100};
  grid->spacing = {20, 10};
  grid->padding = {10, 10, 5, 5};
  grid->childAlignment = GridLayoutGroup::Alignment::UpperCenter;
  // Padding leaves 680 of the 700. Three columns need 3 x 200 + 2 x 20 = 640, and a fourth would
  // need 860.
  EXPECT_EQ(grid->ColumnCount(), 3) << "as many as fit";
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (const char* name : {"A", "B", "C", "D", "E"}) cells.push_back(MakeRect(name, gridObject)->GetComponent<RectTransform>());
  cells[2]->gameObject()->SetActive(false);
  Step();
  auto at = [&](int i) { return cells[i]->anchoredPosition; };
  // Positions are cell centres measured from the top-left corner: 30 + 100 = 130 across and 5 + 50
  // = 55 down. The next column adds 220 and the next row 110.
  EXPECT_EQ(at(0), (Vector2{130, -55}));
  EXPECT_EQ(at(1), (Vector2{350, -55}));
  // With C hidden, D moves up into the third place of the first row.
  EXPECT_EQ(at(3), (Vector2{570, -55}));
  EXPECT_EQ(at(4), (Vector2{130, -165}));
  EXPECT_EQ(at(2), (Vector2{0, 0})) << "a hidden child is not laid out";
  EXPECT_EQ(cells[0]->sizeDelta, (Vector2{200, 100}));
  EXPECT_EQ(cells[0]->anchorMin, (Vector2{0, 1}));

  cells[2]->gameObject()->SetActive(true);
  Step();
  // C takes its place by child order, which pushes D to the start of the second row and E one
  // column along.
  EXPECT_EQ(at(2), (Vector2{570, -55}));
  EXPECT_EQ(at(3), (Vector2{130, -165}));
  EXPECT_EQ(at(4), (Vector2{350, -165}));
}

}  // namespace
}  // namespace engine
