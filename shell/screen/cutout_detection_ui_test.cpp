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
  engine::GameObject *back = nullptr, *badge = nullptr, *shop = nullptr;

  void SetUp() override {
    ShellFixture::SetUp();
    Device::SetScreenSize(2048, 1536);
    Device::SetSafeArea({80, 0, 1968, 1536});
  }
  // A left button with a pinned badge and a right button, each kept out from under cut-outs.
  void BuildLayout() {
    LoadScene(R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Back", "active": false, "components": [{"type": "CutoutDetectionUI", "pinnedTransforms": [{"ref": "badge"}]}]},
      {"id": "badge", "name": "Badge"},
      {"name": "Shop", "active": false, "components": [{"type": "CutoutDetectionUI"}]}]}]})");
    auto* canvas = engine::GameObject::Find("Canvas")->transform();
    back = canvas->Find("Back")->gameObject();
    badge = canvas->Find("Badge")->gameObject();
    shop = canvas->Find("Shop")->gameObject();
    ui->AddRect(back, {100, 750}, {120, 80});
    ui->AddRect(badge, {300, 900}, {40, 40});
    ui->AddRect(shop, {1948, 750}, {120, 80});
    back->SetActive(true);
    shop->SetActive(true);
  }
  float X(engine::GameObject* go) {
    Vector2 p;
    ui->GetAnchoredPosition(go, p);
    return p.x;
  }
};

TEST_F(CutoutDetectionUITest, ShiftIsTheCoveredPartInInterfaceUnits) {
  struct Case {
    Vector2 centre, size;
    Rect cutout;
    int height;
    float expected;
  };
  for (auto c : std::initializer_list<Case>{
           {{100, 750}, {120, 80}, {0, 700, 80, 120}, 1536, 40},       // left notch covers 40 px
           {{100, 750}, {120, 80}, {0, 700, 80, 120}, 768, 80},        // half-height screen: twice the units
           {{1948, 750}, {120, 80}, {1968, 716, 80, 120}, 1536, -40},  // right notch: move left
           {{100, 750}, {120, 80}, {0, 760, 80, 120}, 1536, 0},        // overlaps, but not at the centre height
           {{400, 750}, {120, 80}, {0, 700, 80, 120}, 1536, 0}})       // clear of it
    EXPECT_FLOAT_EQ(CutoutDetectionUI::ShiftFor(c.centre, c.size, c.cutout, 2048, c.height), c.expected)
        << c.centre.x << " " << c.cutout.y << " " << c.height;
}

TEST_F(CutoutDetectionUITest, NotchLayoutFollowsTheDeviceAround) {
  Device::SetCutouts({Rect{0, 700, 80, 120}});
  BuildLayout();
  auto watchers = engine::FindObjectsOfType<DeviceOrientationChange>();
  EXPECT_EQ(watchers.size(), 1u) << "the first element adds one; the second finds it";
  StepSeconds(0.125);  // the first detection, 0.1 s after creation
  EXPECT_FLOAT_EQ(X(back), 140) << "moved right by the covered 40 px";
  EXPECT_FLOAT_EQ(X(badge), 340) << "the pinned element moves with it";
  EXPECT_FLOAT_EQ(X(shop), 1948);

  Device::Turn(DeviceOrientation::LandscapeRight);  // the notch is on the right now
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(X(back), 100) << "back where it was";
  EXPECT_FLOAT_EQ(X(badge), 300);
  EXPECT_FLOAT_EQ(X(shop), 1908) << "40 units left";
  StepSeconds(2.5);  // the repeats 1 s and 2 s later change nothing
  EXPECT_FLOAT_EQ(X(back), 100);
  EXPECT_FLOAT_EQ(X(shop), 1908);
  Vector2 p;
  ui->GetAnchoredPosition(badge, p);
  EXPECT_FLOAT_EQ(p.y, 900) << "heights are kept";
}

TEST_F(CutoutDetectionUITest, ANotchThatAppearsLaterMovesTheLayout) {
  BuildLayout();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(X(back), 100);
  Device::SetCutouts({Rect{0, 700, 80, 120}});
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(X(back), 140);
}

TEST_F(CutoutDetectionUITest, AnElementWithoutARectangleIsLeftAlone) {
  auto* go = engine::GameObject::Create("Plain");
  go->AddComponent<CutoutDetectionUI>();
  Device::SetCutouts({Rect{0, 0, 5000, 5000}});
  StepSeconds(1);
  EXPECT_TRUE(LogContains("CutoutDetectionUI: Plain is not an interface element"));
  EXPECT_EQ(go->transform()->localPosition(), engine::Vector3());
}

}  // namespace
