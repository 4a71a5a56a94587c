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
  engine::GameObject* Rect(const char* name, Vector2 anchored, Vector2 size, engine::GameObject* parent = nullptr) {
    auto* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform());
    ui->AddRect(go, anchored, size);
    return go;
  }
};

TEST_F(ContainerResizeTest, HeightIsTheSumOfTheActiveElementsPlusPadding) {
  auto* box = Rect("Box", {0, 0}, {300, 10});
  auto* a = Rect("A", {0, 0}, {10, 100});
  auto* b = Rect("B", {0, 0}, {10, 50});
  auto* c = Rect("C", {0, 0}, {10, 70});
  auto* resize = box->AddComponent<ContainerResize>();
  resize->rtList = {a, b, c};
  resize->padding = 20;
  c->SetActive(false);
  Step();
  EXPECT_EQ(ui->sizes[box], Vector2(300, 170));
  c->SetActive(true);
  Step();
  EXPECT_EQ(ui->sizes[box], Vector2(300, 240));
}

TEST_F(ContainerResizeTest, AspectModeScalesWithTheTargetsWithinTheLimits) {
  auto* box = Rect("Box", {0, 0}, {200, 100});
  auto* left = Rect("Left", {0, 0}, {150, 10});
  auto* right = Rect("Right", {0, 0}, {150, 10});
  auto* resize = box->AddComponent<ContainerResize>();
  resize->aspectRatio = true;
  resize->aspectTarget = left;
  resize->aspectTarget2 = right;
  resize->aspectPadding = 100;
  resize->aspectLimit = {0.5f, 1.5f};
  Step();
  EXPECT_EQ(ui->sizes[box], Vector2(200, 100)) << "(150 + 150 - 100) / 200 = 1";
  ui->sizes[left] = {350, 10};
  Step();
  EXPECT_EQ(ui->sizes[box], Vector2(300, 150)) << "2, held at the maximum 1.5";
}

TEST_F(ContainerResizeTest, CanvasContainerResizeFitsItsContentOnceAndLogsIt) {
  auto* scroll = Rect("Scroll", {0, 0}, {400, 10});
  auto* content = engine::GameObject::Create("Content");
  Rect("Row1", {0, -120}, {10, 10}, content);
  Rect("Row2", {0, -35.5f}, {10, 10}, content);
  Rect("Row3", {0, 40}, {10, 10}, content);
  scroll->AddComponent<CanvasContainerResize>()->contentTransform = content;
  Step();
  EXPECT_EQ(ui->sizes[scroll], Vector2(400, 160));
  EXPECT_TRUE(LogContains("child.anchoredPosition.y -120"));
  EXPECT_TRUE(LogContains("child.anchoredPosition.y -35.5"));
  EXPECT_TRUE(LogContains("finalSize 160 yMin -120 yMax 40"));
  ui->sizes[scroll] = {400, 5};
  Step();
  EXPECT_EQ(ui->sizes[scroll], Vector2(400, 5)) << "once only";
}

TEST_F(ContainerResizeTest, ScalerUIGrowsWithTheSpareCanvasWidth) {
  auto* canvas = Rect("Canvas", {0, 0}, {2000, 1536});
  auto* panel = Rect("Panel", {0, 0}, {1500, 100});
  panel->AddComponent<ScalerUI>()->canvasTransform = canvas;
  Step();
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.25f);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().z, 1.25f);
}

TEST_F(ContainerResizeTest, OrientationFixShrinksTheOwlInPortraitOnly) {
  auto* owl = engine::GameObject::Create("Owl");
  owl->transform()->SetLocalScale({1, 1, 2});
  engine::GameObject::Create("Fix")->AddComponent<OrientationFix>()->owl = owl;
  Step();
  EXPECT_EQ(owl->transform()->localScale(), engine::Vector3(1, 1, 2)) << "landscape";
  engine::Device::Turn(engine::DeviceOrientation::Portrait);
  engine::GameObject::Create("Fix2")->AddComponent<OrientationFix>()->owl = owl;
  Step();
  EXPECT_EQ(owl->transform()->localScale(), engine::Vector3(0.3f, 0.3f, 2));
}

}  // namespace
