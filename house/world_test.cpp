/*
 * Checks the house's World component in a small scene holding a camera with a pan component, the
 * World and its parent object. SetUp loads the scene afresh for each test; the tests then drive
 * World directly or through HouseServices and read back camera positions or registrations. The
 * half view width of 8 set there lies behind the expected camera and visibility edges. The last
 * two tests destroy a World or add a second one, so the order of their steps matters.
 */
#include "house/world.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "house/testing/house_fixture.h"
#include "shell/house_objects.h"
#include "shell/house_services.h"
#include "shell/input/touch_receivers.h"

namespace {

using engine::GameObject;

class WorldTest : public house::testing::HouseFixture {
 protected:
  void SetUp() override {
    HouseFixture::SetUp();
    // Both camera references of World name the one object "cam", which carries Camera and
    // CameraMovement, so centring and panning move the same transform.
    LoadScene(R"({"objects": [
      {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
      {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
                                         "animalIds": [0, 1, 2], "gameParent": {"ref": "parent"}}],
       "children": [{"id": "parent", "name": "GameParent"}]}]})",
              "Game");
    camera = engine::Camera::main();
    camera->SetAspect(1.6f);  // half view width 8
    world = World::Instance();
  }
  engine::Camera* camera = nullptr;
  World* world = nullptr;
};

TEST_F(WorldTest, TheHouseStartsWithItsDefaultsAndConfiguredValues) {
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->roomWidthLeft(), 20);
  EXPECT_EQ(world->roomWidthRight(), 20);
  EXPECT_EQ(world->trashZBounds, std::make_pair(-2.0f, 1.0f));
  EXPECT_EQ(world->animalIds, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(world->gameCamera.get(), camera);
  ASSERT_NE(world->camMovement.get(), nullptr);
  EXPECT_EQ(world->gameParent()->gameObject()->name(), "GameParent");
  EXPECT_FALSE(world->loadingCompleted);
  EXPECT_EQ(World::newPainting, -1);
  EXPECT_EQ(World::recipientAnimalKey, "");
  EXPECT_TRUE(World::firstRun);
  struct Case {
    float z, y;
  };
  // The height is z / 2.7475, with no clamping over these values: 0.25 / 2.7475 = 0.09099181, and
  // z = -0.24 gives a negative height.
  for (auto [z, y] : std::initializer_list<Case>{{0, 0}, {2.7475f, 1}, {0.25f, 0.09099181f}, {3, 1.0919018f}, {-0.24f, -0.08735214f}})
    EXPECT_NEAR(world->GetYFromZ(z), y, 1e-6f) << z;
}

TEST_F(WorldTest, CentringTheCameraKeepsTheViewInsideTheRoom) {
  world->SetRoomWidthLeft(12);
  world->SetRoomWidthRight(30);
  struct Case {
    float x, expected;
  };
  // With widths 12 and 30 and a half view of 8, the camera centre may lie from -12 + 8 = -4 to 30
  // - 8 = 22. So 25 stops at 22 and -5 at -4, while -3 passes unchanged.
  for (auto [x, expected] : std::initializer_list<Case>{{0, 0}, {10, 10}, {22, 22}, {25, 22}, {-3, -3}, {-5, -4}, {-40, -4}}) {
    world->CenterCameraOn(x);
    EXPECT_FLOAT_EQ(camera->transform()->position().x, expected) << x;
    EXPECT_FLOAT_EQ(camera->transform()->position().y, 1) << "y kept";
    EXPECT_FLOAT_EQ(camera->transform()->position().z, -10) << "z kept";
  }
}

TEST_F(WorldTest, AnObjectIsInTheCameraAreaWithinHalfAViewWidth) {
  camera->transform()->SetPosition({4, 1, -10});
  struct Case {
    float x;
    bool inside;
  };
  auto* go = GameObject::Create("Pet");
  // The camera stands at x = 4, so the view spans -4 to 12. Both ends count as inside; 0.01 beyond
  // either is out.
  for (auto [x, inside] : std::initializer_list<Case>{{4, true}, {-4, true}, {12, true}, {-4.01f, false}, {12.01f, false}}) {
    go->transform()->SetPosition({x, 0, 2});
    EXPECT_EQ(World::ObjIsInCameraArea(go), inside) << x;
  }
  EXPECT_FALSE(World::ObjIsInCameraArea(nullptr));
}

// The shell's depth, touch and camera components see the house through its registration, and stop seeing
// it when it goes.
TEST_F(WorldTest, TheHouseServesTheShellWhileItLives) {
  EXPECT_EQ(HouseServices::Get(HouseServices::room, "test"), world);
  EXPECT_EQ(HouseServices::Get(HouseServices::house, "test"), world);
  EXPECT_FLOAT_EQ(FloorHeight(2.7475f, "test"), 1);
  world->SetRoomWidthRight(10);
  EXPECT_FLOAT_EQ(HouseServices::Get(HouseServices::house, "test")->RoomWidthRight(), 10);
  auto* pan = world->camMovement.get();
  // The new right width of 10 less the half view of 8 leaves 2 as the furthest camera position.
  pan->MovePosition(100);
  EXPECT_FLOAT_EQ(camera->transform()->position().x, 2) << "the pan stops at the room's right edge";
  auto* dragged = GameObject::Create("Food");
  world->isDraggingObjectFlag = true;
  world->draggingObjectRef = dragged;
  EXPECT_TRUE(HouseServices::Get(HouseServices::room, "test")->isDraggingObject());
  EXPECT_TRUE(HouseServices::Get(HouseServices::house, "test")->IsDraggingObject());
  EXPECT_EQ(HouseServices::Get(HouseServices::room, "test")->draggingObject(), dragged);

  engine::DestroyImmediate(world->gameObject());
  EXPECT_EQ(World::Instance(), nullptr);
  EXPECT_EQ(HouseServices::Get(HouseServices::room, "test"), nullptr);
  EXPECT_EQ(HouseServices::Get(HouseServices::house, "test"), nullptr);
}

TEST_F(WorldTest, ALaterHouseLeavesTheRegistrationToTheLiveOne) {
  // Adding the second World takes over Instance and the services while the first is still alive.
  auto* other = GameObject::Create("Other")->AddComponent<World>();
  EXPECT_EQ(World::Instance(), other);
  world->UnregisterServices();
  EXPECT_EQ(HouseServices::Get(HouseServices::room, "test"), other) << "only the registered house undoes its registration";
  // Destroying the registered World leaves the services empty; the older World, though alive, does
  // not take them back.
  engine::DestroyImmediate(other->gameObject());
  EXPECT_EQ(HouseServices::Get(HouseServices::room, "test"), nullptr);
}

}  // namespace
