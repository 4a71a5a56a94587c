#include "shell/screen/cutout_detection_ui.h"

#include "shell/screen/device_orientation_change.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::Device;
using engine::DeviceOrientation;
using engine::Rect;
using engine::Vector2;

class CutoutDetectionUITest : public shell::testing::ShellFixture {
 protected:
  engine::RectTransform *back = nullptr, *badge = nullptr, *shop = nullptr;

  void SetUp() override {
    ShellFixture::SetUp();
    Device::SetScreenSize(2048, 1536);
    Device::SetSafeArea({80, 0, 1968, 1536});
  }
  // On a canvas of scale 1: a left button with a pinned badge and a right button, each kept out from
  // under cut-outs. Positions are the rectangles' centres in screen pixels.
  void BuildLayout() {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
      {"name": "Back", "components": [
         {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 750], "sizeDelta": [120, 80]},
         {"type": "CutoutDetectionUI", "pinnedTransforms": [{"ref": "badge"}]}]},
      {"id": "badge", "name": "Badge", "components": [
         {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 900], "sizeDelta": [40, 40]}]},
      {"name": "Shop", "components": [
         {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [1948, 750], "sizeDelta": [120, 80]},
         {"type": "CutoutDetectionUI"}]}]}]})");
    auto* canvas = engine::GameObject::Find("Canvas")->transform();
    back = canvas->Find("Back")->gameObject()->GetComponent<engine::RectTransform>();
    badge = canvas->Find("Badge")->gameObject()->GetComponent<engine::RectTransform>();
    shop = canvas->Find("Shop")->gameObject()->GetComponent<engine::RectTransform>();
  }
};

TEST_F(CutoutDetectionUITest, ShiftIsTheCoveredPartInInterfaceUnits) {
  struct Case {
    Rect element, cutout;
    int height;
    float expected;
  };
  for (auto c : std::initializer_list<Case>{
           {{40, 710, 120, 80}, {0, 700, 80, 120}, 1536, 40},       // left notch covers 40 px
           {{40, 710, 120, 80}, {0, 700, 80, 120}, 768, 80},        // half-height screen: twice the units
           {{1888, 710, 120, 80}, {1968, 716, 80, 120}, 1536, -40},  // right notch: move left
           {{40, 710, 120, 80}, {0, 760, 80, 120}, 1536, 0},        // overlaps, but not at the centre height
           {{340, 710, 120, 80}, {0, 700, 80, 120}, 1536, 0}})      // clear of it
    EXPECT_FLOAT_EQ(CutoutDetectionUI::ShiftFor(c.element, c.cutout, 2048, c.height), c.expected)
        << c.element.x << " " << c.cutout.y << " " << c.height;
}

TEST_F(CutoutDetectionUITest, NotchLayoutFollowsTheDeviceAround) {
  Device::SetCutouts({Rect{0, 700, 80, 120}});
  BuildLayout();
  EXPECT_EQ(engine::FindObjectsOfType<DeviceOrientationChange>().size(), 1u)
      << "the first element adds a watcher; the second finds it";
  StepSeconds(0.125);  // the first detection, 0.1 s after creation
  EXPECT_FLOAT_EQ(back->anchoredPosition.x, 140) << "moved right by the covered 40 px";
  EXPECT_FLOAT_EQ(badge->anchoredPosition.x, 340) << "the pinned element moves with it";
  EXPECT_FLOAT_EQ(shop->anchoredPosition.x, 1948);

  Device::Turn(DeviceOrientation::LandscapeRight);  // the notch is on the right now
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(back->anchoredPosition.x, 100) << "back where it was";
  EXPECT_FLOAT_EQ(badge->anchoredPosition.x, 300);
  EXPECT_FLOAT_EQ(shop->anchoredPosition.x, 1908) << "40 units left";
  StepSeconds(2.5);  // the repeats 1 s and 2 s later change nothing
  EXPECT_FLOAT_EQ(back->anchoredPosition.x, 100);
  EXPECT_FLOAT_EQ(shop->anchoredPosition.x, 1908);
  EXPECT_FLOAT_EQ(badge->anchoredPosition.y, 900) << "heights are kept";
}

TEST_F(CutoutDetectionUITest, ShiftFollowsTheCanvasScale) {
  Device::SetScreenSize(1024, 768);  // half the reference: one pixel is two interface units
  Device::SetCutouts({Rect{0, 350, 40, 60}});
  auto* canvas = MakeCanvas();
  canvas->GetComponent<engine::Canvas>()->scaleFactor = 0.5f;
  auto* button = MakeRect("Back", canvas, {100, 750}, {120, 80});  // 20..80 px across, the notch covers 20
  button->gameObject()->AddComponent<CutoutDetectionUI>();
  StepSeconds(0.125);
  EXPECT_FLOAT_EQ(button->anchoredPosition.x, 140);
}

TEST_F(CutoutDetectionUITest, ANotchThatAppearsLaterMovesTheLayout) {
  BuildLayout();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(back->anchoredPosition.x, 100);
  Device::SetCutouts({Rect{0, 700, 80, 120}});
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(back->anchoredPosition.x, 140);
}

TEST_F(CutoutDetectionUITest, AnObjectWithoutARectangleIsLeftAlone) {
  auto* go = engine::GameObject::Create("Plain");
  go->AddComponent<CutoutDetectionUI>();
  Device::SetCutouts({Rect{0, 0, 5000, 5000}});
  StepSeconds(1);
  EXPECT_TRUE(LogContains("CutoutDetectionUI: Plain is not an interface element"));
  EXPECT_EQ(go->transform()->localPosition(), engine::Vector3());
}

}  // namespace
