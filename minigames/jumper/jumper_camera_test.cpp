/*
 * Builds a small scene for several screen sizes and checks the camera size and ground that
 * JumperCamera leaves behind. The scene is rebuilt for each size because the component acts only
 * in Awake.
 */
#include "minigames/jumper/jumper_camera.h"

#include "engine/device.h"
#include "engine/testing/engine_fixture.h"

namespace {

class JumperCameraTest : public engine::testing::EngineFixture {
 protected:
  // Registered by name so that the scene's JSON can create the component.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    engine::ComponentRegistry::Register<JumperCamera>("JumperCamera");
  }
};

// Only screens at most 1.3343334 wide for their height (4:3 and squarer) get the closer camera and the
// lowered, taller ground; wider ones keep the scene's values.
TEST_F(JumperCameraTest, NarrowScreensGetTheCloserCameraAndTheAdjustedGround) {
  struct Case {
    int width, height;
    bool narrow;
  };
  // 1334 × 1000 (1.334) and 1335 × 1000 (1.335) lie just either side of the limit.
  for (auto [width, height, narrow] : std::initializer_list<Case>{
           {2048, 1536, true}, {1000, 1000, true}, {1334, 1000, true}, {1335, 1000, false}, {1920, 1080, false}}) {
    // Must come before Instantiate, as Awake reads the aspect.
    engine::Device::SetScreenSize(width, height);
    engine::GameObject* go = Instantiate(R"({"objects": [{"name": "Cameras", "children": [
        {"id": "ground", "name": "Ground", "position": [0, -4, 0], "scale": [2, 1, 1]},
        {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 8},
          {"type": "JumperCamera", "ground": {"ref": "ground"}}]}]}]})");
    ASSERT_NE(go, nullptr);
    auto* camera = go->GetComponentInChildren<engine::Camera>();
    engine::Transform* ground = go->transform()->children()[0];
    // The narrow values are the component's defaults, since the JSON sets only its ground.
    EXPECT_FLOAT_EQ(camera->orthographicSize, narrow ? 10 : 8) << width;
    EXPECT_FLOAT_EQ(ground->position().y, narrow ? -5.5f : -4) << width;
    EXPECT_FLOAT_EQ(ground->localScale().y, narrow ? 1.2f : 1) << width;
    // The x scale of 2 must survive in both cases.
    EXPECT_FLOAT_EQ(ground->localScale().x, 2) << width;
    engine::Destroy(go);
    Step();
  }
}

}  // namespace
