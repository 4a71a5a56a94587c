/*
 * Checks how turning the device carries the screen size, safe area and cut-outs along, and how the
 * canvas scaler derives its scale from the screen. Each step starts from the device state the
 * previous one left, so the steps cannot be reordered.
 */
#include "engine/device.h"

#include "engine/canvas_scaler.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class DeviceTest : public testing::EngineFixture {};

// The turns are one quarter, two quarters, none and one quarter. Together they make a full circle,
// so the notch must end where it began.
TEST_F(DeviceTest, TurningMovesTheNotchAroundTheScreen) {
  Device::SetScreenSize(1080, 1920);
  // Written straight into the facts, because Turn would rotate the rectangles and swap the size
  // just set.
  Application::Facts().orientation = ScreenOrientation::Portrait;
  Device::SetSafeArea({0, 0, 1080, 1840});
  Device::SetCutouts({Rect{440, 1840, 200, 80}});  // at the top

  Device::Turn(DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  // From {440, 1840, 200, 80} on a height of 1920: x is 1920 - (1840 + 80) = 0, y is the old x,
  // 440, and the sides swap.
  EXPECT_EQ(Screen::cutouts()[0], (Rect{0, 440, 80, 200})) << "top came to the left edge";
  EXPECT_EQ(Screen::safeArea(), (Rect{80, 0, 1840, 1080}));

  Device::Turn(DeviceOrientation::LandscapeRight);
  EXPECT_EQ(Screen::width(), 1920);
  // Half a turn on 1920 x 1080: x is 1920 - 80 = 1840, and y is 1080 - (440 + 200) = 440 again.
  EXPECT_EQ(Screen::cutouts()[0], (Rect{1840, 440, 80, 200})) << "and to the right edge";

  Device::Turn(DeviceOrientation::FaceUp);
  EXPECT_EQ(Device::orientation(), DeviceOrientation::FaceUp);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight) << "flat: the screen stays";

  Device::Turn(DeviceOrientation::Portrait);
  EXPECT_EQ(Screen::cutouts()[0], (Rect{440, 1840, 200, 80}));
  EXPECT_EQ(Screen::width(), 1080);
}

// On 1024 x 1536 the width ratio is 0.5 and the height ratio 1. A match of 0 takes the first, 1
// the second, and 0.5 gives the square root of their product, about 0.707, where a plain average
// would give 0.75.
TEST_F(DeviceTest, CanvasScalerMatchesWidthHeightOrABlend) {
  CanvasScaler scaler;
  scaler.referenceResolution = {2048, 1536};
  struct Case {
    float match;
    int w, h;
    float expected;
  };
  for (auto c : std::initializer_list<Case>{{0, 1024, 1536, 0.5f}, {1, 1024, 1536, 1}, {0.5f, 1024, 1536, std::sqrt(0.5f)},
                                            {1, 2048, 768, 0.5f}})
  {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.w, c.h, 320), c.expected, 1e-5f) << c.match;
  }
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  // Expand takes the smaller of the two ratios, whatever the match value says.
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(1024, 1536, 320), 0.5f);
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2;
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(1, 1, 1), 2);

  CanvasScaler height;
  // With the height fully matched, the canvas is as tall as the reference resolution on any
  // screen.
  height.matchWidthOrHeight = 1;
  Device::SetScreenSize(2732, 2048);
  EXPECT_NEAR(height.CanvasSize().y, 1536, 1e-3f);
}

TEST_F(DeviceTest, CanvasScalerSetsItsCanvasScaleEveryFrame) {
  Device::SetScreenSize(1024, 768);
  LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"},
      {"type": "UI.CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2048, 1536],
       "matchWidthOrHeight": 1}],
      "children": [{"name": "Bar", "components": [{"type": "UI.RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
          "sizeDelta": [0, 100]}]}]}]})");
  auto* canvas = GameObject::Find("Canvas")->GetComponent<Canvas>();
  // Loading alone has already applied the scale, 768 / 1536, before this test steps a frame.
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 0.5f);
  auto* bar = GameObject::Find("Bar")->GetComponent<RectTransform>();
  // The bar stretches across its parent, so its width is the canvas width in reference units: 1024
  // / 0.5.
  EXPECT_FLOAT_EQ(bar->rect().width, 2048) << "the layout sees reference units";
  Device::SetScreenSize(2048, 1536);
  // A new screen size reaches the canvas with the next frame, so the scale is read after a step.
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 1);
}

}  // namespace
}  // namespace engine
