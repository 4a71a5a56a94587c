#include "shell/input/camera_movement.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/device.h"
#include "engine/testing/engine_fixture.h"
#include "shell/shell_components.h"

namespace {

class CameraMovementTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
};

// A carrying finger pans the camera only within 128 pixels of a side edge, towards that edge, by the share
// of 16 units a second that its depth into the margin gives (no house: no room limits).
TEST_F(CameraMovementTest, ACarryingFingerNearASideEdgePansTowardsIt) {
  LoadScene(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]}]})");
  auto* pan = engine::GameObject::Find("Main Camera")->GetComponent<CameraMovement>();
  Step();
  const float width = static_cast<float>(engine::Screen::width());
  struct Case {
    float x;
    float dx;  // per frame of 1/64 s
  };
  for (auto [x, dx] : std::initializer_list<Case>{{width - 64, 0.125f}, {width, 0.25f}, {width - 128, 0}, {640, 0},
                                                  {128, 0}, {64, -0.125f}, {0, -0.25f}}) {
    pan->transform()->SetPosition({0, 0, -10});
    pan->ScrollNearEdges(x);
    EXPECT_FLOAT_EQ(pan->transform()->position().x, dx) << x;
  }
}

}  // namespace
