/*
 * Steps frames to check that a shake stays within its amount, really moves the camera and ends
 * exactly at the resting position, both for a shaker on the camera itself and for one that refers
 * to it from content.
 */
#include "shell/effects/camera_shake.h"

#include "shell/testing/shell_fixture.h"

namespace {

class CameraShakeTest : public shell::testing::ShellFixture {};

TEST_F(CameraShakeTest, ShakesWithinTheAmountWhileTheDurationLastsThenRests) {
  auto* cam = engine::GameObject::Create("Camera");
  cam->transform()->SetLocalPosition({1, 2, -10});
  auto* shake = cam->AddComponent<CameraShake>();
  Step();
  EXPECT_EQ(cam->transform()->localPosition(), engine::Vector3(1, 2, -10));
  shake->shakeDuration = 0.25f;
  bool moved = false;
  for (int i = 0; i < 16; ++i) {
    Step();
    auto d = cam->transform()->localPosition() - engine::Vector3(1, 2, -10);
    EXPECT_LE(d.Magnitude(), 0.7f + 1e-5f);
    moved = moved || d.Magnitude() > 0;
  }
  EXPECT_TRUE(moved);
  // The frame that uses up the duration still shows a random offset; only the next Update puts the
  // camera back.
  Step();
  EXPECT_EQ(shake->shakeDuration, 0);
  EXPECT_EQ(cam->transform()->localPosition(), engine::Vector3(1, 2, -10));
}

TEST_F(CameraShakeTest, ShakesAnotherCameraFromContent) {
  LoadScene(R"({"objects": [{"id": "cam", "name": "Main Camera", "position": [0, 0, -10]},
      {"name": "Shaker", "components": [{"type": "CameraShake", "camTransform": {"ref": "cam"}, "shakeAmount": 0.1,
          "decreaseFactor": 2, "shakeDuration": 0.25}]}]})");
  auto* cam = engine::GameObject::Find("Main Camera");
  // With decreaseFactor 2 the duration of 0.25 runs out after 0.125 s, so four frames in the
  // camera is still shaking.
  Step(4);
  EXPECT_NE(cam->transform()->localPosition(), engine::Vector3(0, 0, -10));
  Step(5);  // 0.25 s at twice the rate
  EXPECT_EQ(cam->transform()->localPosition(), engine::Vector3(0, 0, -10));
}

}  // namespace
