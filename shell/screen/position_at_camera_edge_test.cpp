/*
 * Checks the placement against a camera of known size and position, then the case with no camera,
 * where the object must stay put and a warning must name it.
 */
#include "shell/screen/position_at_camera_edge.h"

#include "engine/camera/camera.h"
#include "engine/device.h"
#include "shell/testing/shell_fixture.h"

namespace {

class PositionAtCameraEdgeTest : public shell::testing::ShellFixture {};

TEST_F(PositionAtCameraEdgeTest, MovesToTheChosenEdgeOfTheMainView) {
  // Aspect 2 and size 5 give a half width of 10; around the camera's x of 3 the edges lie at -7
  // and 13.
  engine::Device::SetScreenSize(2000, 1000);
  // LeftWall names no side, so it also checks that the default is Left.
  LoadScene(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [3, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "LeftWall", "position": [0, 1, 2], "components": [{"type": "PositionAtCameraEdge"}]},
    {"name": "RightWall", "position": [0, 1, 2], "components": [{"type": "PositionAtCameraEdge", "side": "Right"}]}]})");
  Step();
  EXPECT_EQ(engine::GameObject::Find("LeftWall")->transform()->position(), engine::Vector3(3 - 10, 1, 2));
  EXPECT_EQ(engine::GameObject::Find("RightWall")->transform()->position(), engine::Vector3(3 + 10, 1, 2));
}

TEST_F(PositionAtCameraEdgeTest, WithoutACameraItStaysPut) {
  auto* go = engine::GameObject::Create("Wall");
  go->AddComponent<PositionAtCameraEdge>();
  Step();
  EXPECT_EQ(go->transform()->position(), engine::Vector3());
  EXPECT_TRUE(LogContains("PositionAtCameraEdge: no main camera for Wall"));
}

}  // namespace
