/*
 * Exercises the sizing and scaling components on a small canvas built in code. Each test sets the
 * public fields directly instead of going through Load, steps a frame so that the components run,
 * then checks sizes, scales or log lines. Changing an input and stepping again shows which
 * components follow their inputs and which act once.
 */
#include "shell/screen/container_resize.h"

#include "engine/device.h"
#include "shell/screen/canvas_container_resize.h"
#include "shell/screen/orientation_fix.h"
#include "shell/screen/scaler_ui.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::Vector2;

class ContainerResizeTest : public shell::testing::ShellFixture {
 protected:
  // Made anew by SetUp for each test; the rectangles under test are placed beneath it.
  engine::GameObject* canvas = nullptr;
  void SetUp() override {
    ShellFixture::SetUp();
    canvas = MakeCanvas();
  }
  static Vector2 Size(engine::RectTransform* rt) { return {rt->rect().width, rt->rect().height}; }
};

TEST_F(ContainerResizeTest, HeightIsTheSumOfTheActiveElementsPlusPadding) {
  auto* box = MakeRect("Box", canvas, {0, 0}, {300, 10});
  auto* a = MakeRect("A", box->gameObject(), {0, 0}, {10, 100});
  auto* b = MakeRect("B", box->gameObject(), {0, 0}, {10, 50});
  auto* c = MakeRect("C", box->gameObject(), {0, 0}, {10, 70});
  // rTransform is left unset, so Start has to fall back to the box's own rectangle.
  auto* resize = box->gameObject()->AddComponent<ContainerResize>();
  resize->rtList = {a, b, c};
  resize->padding = 20;
  // An inactive element stays in the list but adds nothing: 20 + 100 + 50 = 170. Once it is active
  // again its 70 brings the height to 240.
  c->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(Size(box), Vector2(300, 170));
  c->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(Size(box), Vector2(300, 240));
}

TEST_F(ContainerResizeTest, AspectModeScalesWithTheTargetsWithinTheLimits) {
  auto* box = MakeRect("Box", canvas, {0, 0}, {200, 100});
  auto* left = MakeRect("Left", canvas, {0, 0}, {150, 10});
  auto* right = MakeRect("Right", canvas, {0, 0}, {150, 10});
  auto* resize = box->gameObject()->AddComponent<ContainerResize>();
  resize->aspectRatio = true;
  resize->aspectTarget = left;
  resize->aspectTarget2 = right;
  resize->aspectPadding = 100;
  resize->aspectLimit = {0.5f, 1.5f};
  Step();
  EXPECT_EQ(Size(box), Vector2(200, 100)) << "(150 + 150 - 100) / 200 = 1";
  // The targets now give (350 + 150 - 100) / 200 = 2. The result is still measured from the
  // starting width of 200, not from the current size.
  left->sizeDelta = {350, 10};
  Step();
  EXPECT_EQ(Size(box), Vector2(300, 150)) << "2, held at the maximum 1.5";
}

TEST_F(ContainerResizeTest, CanvasContainerResizeFitsItsContentOnceAndLogsIt) {
  auto* scroll = MakeRect("Scroll", canvas, {0, 0}, {400, 10});
  auto* content = MakeRect("Content", scroll->gameObject(), {0, 0}, {400, 10});
  MakeRect("Row1", content->gameObject(), {0, -120}, {10, 10});
  // The fraction checks that the log keeps -35.5 without trailing zeros, while whole numbers show
  // no decimal point.
  MakeRect("Row2", content->gameObject(), {0, -35.5f}, {10, 10});
  MakeRect("Row3", content->gameObject(), {0, 40}, {10, 10});
  scroll->gameObject()->AddComponent<CanvasContainerResize>()->contentTransform = content;
  Step();
  EXPECT_EQ(Size(scroll), Vector2(400, 160));
  EXPECT_TRUE(LogContains("child.anchoredPosition.y -120"));
  EXPECT_TRUE(LogContains("child.anchoredPosition.y -35.5"));
  EXPECT_TRUE(LogContains("finalSize 160 yMin -120 yMax 40"));
  // Any further resize would put the height back to 160, so a height of 5 that survives the next
  // step proves that the work is not repeated.
  scroll->sizeDelta = {400, 5};
  Step();
  EXPECT_EQ(Size(scroll), Vector2(400, 5)) << "once only";
}

TEST_F(ContainerResizeTest, ScalerUIGrowsWithTheSpareCanvasWidth) {
  engine::Device::SetScreenSize(2000, 1536);
  auto* root = canvas->AddComponent<engine::RectTransform>();
  auto* panel = MakeRect("Panel", canvas, {0, 0}, {1500, 100});
  auto* scaler = panel->gameObject()->AddComponent<ScalerUI>();
  scaler->canvasTransform = root;
  Step();
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.25f);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().z, 1.25f);
}

TEST_F(ContainerResizeTest, OrientationFixShrinksTheOwlInPortraitOnly) {
  auto* owl = engine::GameObject::Create("Owl");
  // A z different from x and y makes it visible that z is kept.
  owl->transform()->SetLocalScale({1, 1, 2});
  engine::GameObject::Create("Fix")->AddComponent<OrientationFix>()->owl = owl;
  Step();
  EXPECT_EQ(owl->transform()->localScale(), engine::Vector3(1, 1, 2)) << "landscape";
  engine::Device::Turn(engine::DeviceOrientation::Portrait);
  // The scale is set only in Start, and the first component has already started in landscape. A
  // second one is needed to see the portrait case.
  engine::GameObject::Create("Fix2")->AddComponent<OrientationFix>()->owl = owl;
  Step();
  EXPECT_EQ(owl->transform()->localScale(), engine::Vector3(0.3f, 0.3f, 2));
}

}  // namespace
