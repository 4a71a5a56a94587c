/*
 * Checks that the camera converts between screen pixels and world points in both projections, and
 * that the main camera lookup follows the tag and the enabled state. Each test starts from a 1600
 * x 800 screen and one tagged orthographic camera, and changes that camera in place.
 */
#include "engine/camera/camera.h"

#include "engine/device.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class CameraTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Application::Facts().screenWidth = 1600;
    Application::Facts().screenHeight = 800;
    LoadScene(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [3, 1, -10],
                  "components": [{"type": "Camera", "orthographicSize": 4}]}]})");
    cam = Camera::main();
    ASSERT_NE(cam, nullptr);
  }
  Camera* cam = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(CameraTest, OrthographicScreenAndWorldPointsMapBothWays) {
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  ExpectNear(cam->ScreenToWorldPoint({800, 400, 0}), {3, 1, -10});
  // Half height 4 and aspect 2 give half width 8, so the bottom left pixel lies 8 left of and 4
  // below the camera; the z of 10 is distance ahead, from -10 to 0.
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {3 - 8, 1 - 4, 0});
  ExpectNear(cam->ScreenToWorldPoint({1600, 800, 0}), {11, 5, -10});
  ExpectNear(cam->WorldToScreenPoint({11, 5, 0}), {1600, 800, 10});
  // A unit covers 100 pixels here: 400 right of and 200 below the centre moves (3, 1) to (7, -1).
  Ray r = cam->ScreenPointToRay({1200, 200, 0});
  ExpectNear(r.direction, {0, 0, 1});
  ExpectNear(r.origin, {7, -1, -10 + 0.3f});
}

TEST_F(CameraTest, PerspectiveRaysLeaveFromTheCameraAndPitchTurnsThem) {
  cam->orthographic = false;
  cam->fieldOfView = 90;
  cam->transform()->SetPosition({0, 0, 0});
  ExpectNear(cam->ScreenToWorldPoint({1600, 800, 2}), {4, 2, 2});  // half height = distance x tan 45
  ExpectNear(cam->WorldToScreenPoint({4, 2, 2}), {1600, 800, 2});
  Ray r = cam->ScreenPointToRay({800, 400, 0});
  ExpectNear(r.direction, {0, 0, 1});
  cam->transform()->SetEulerAngles({90, 0, 0});  // looking straight down
  ExpectNear(cam->forward(), {0, -1, 0});
  ExpectNear(cam->ScreenPointToRay({800, 400, 0}).direction, {0, -1, 0});
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCamera) {
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  cam->SetEnabled(true);
  cam->gameObject()->SetTag("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
