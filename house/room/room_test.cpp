/*
 * Checks how the room's pieces are laid out from the camera and how objects inside it keep to its
 * limits. The first tests load a full Foreground, step one frame and compare the floor, walls and
 * colliders with worked numbers. The others place decorations, floor objects and a dragged chair
 * in a house whose widths they set by hand. Those widths have to be set after the first Step,
 * because the starting house sizes the room itself and would replace them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/physics3d/collider.h"
#include "engine/render/renderer.h"
#include "house/room/decoratable.h"
#include "house/room/decorate_object.h"
#include "house/room/decoration.h"
#include "house/room/foreground.h"
#include "house/testing/house_fixture.h"
#include "house/world.h"
#include "shell/input/pip_touch.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float EPS = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, EPS) << what;
  EXPECT_NEAR(actual.y, expected.y, EPS) << what;
  EXPECT_NEAR(actual.z, expected.z, EPS) << what;
}

// A camera 10 units in front of the room (z −10), orthographic size 5, and a room with every piece.
std::string RoomScene(bool withFloor) {
  // The floor object and the Foreground's reference to it are left out together, so the scene
  // never refers to an id it doesn't contain.
  std::string floor = withFloor ? R"({"id": "floor", "name": "Floor", "components": [{"type": "MeshRenderer", "material": "Planks"}]},)"
                                : "";
  return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "World", "components": [{"type": "World"}]},
    {"name": "Foreground", "components": [{"type": "Foreground",)" +
         std::string(withFloor ? R"("floor": {"ref": "floor"},)" : "") + R"(
        "leftFloorSide": {"ref": "leftSide"}, "rightFloorSide": {"ref": "rightSide"},
        "backWall": {"ref": "back"}, "leftBackWall": {"ref": "backLeft"}, "rightBackWall": {"ref": "backRight"},
        "bottomCollider": {"ref": "bottom"}, "backCollider": {"ref": "backBox"},
        "leftCollider": {"ref": "left"}, "rightCollider": {"ref": "right"}}],
     "children": [)" +
         floor + R"(
       {"id": "leftSide", "name": "LeftSide"}, {"id": "rightSide", "name": "RightSide"},
       {"id": "back", "name": "Back", "components": [{"type": "MeshRenderer", "material": "Paper"}]},
       {"id": "backLeft", "name": "BackLeft", "components": [{"type": "MeshRenderer", "material": "Paper"}]},
       {"id": "backRight", "name": "BackRight"},
       {"id": "bottom", "name": "Bottom", "components": [{"type": "BoxCollider"}]},
       {"id": "backBox", "name": "BackBox", "components": [{"type": "BoxCollider"}]},
       {"id": "left", "name": "Left", "components": [{"type": "BoxCollider"}]},
       {"id": "right", "name": "Right", "components": [{"type": "BoxCollider"}]}]}]})";
}

class RoomTest : public house::testing::HouseFixture {
 protected:
  // Looks only among the Foreground's own children, so a piece must sit directly below it in the
  // scene.
  static engine::Transform* Piece(const std::string& name) {
    return GameObject::Find("Foreground")->transform()->Find(name);
  }
  static engine::BoxCollider* Box(const std::string& name) {
    return Piece(name)->gameObject()->GetComponent<engine::BoxCollider>();
  }
  // Holds the numbers for everything except the floor, so the tests with and without a floor can
  // share it. They fit a level camera at z = -10.
  void ExpectWallsAndColliders() {
    ExpectNear(Piece("LeftSide")->localScale(), {3, 1, -1.5f}, "left strip scale");
    ExpectNear(Piece("LeftSide")->localPosition(), {30, 0, -2.5f}, "left strip");
    ExpectNear(Piece("RightSide")->localPosition(), {-30, 0, -2.5f}, "right strip");
    ExpectNear(Piece("Back")->localScale(), {4.5f, 1, 0.5f}, "back wall scale");
    ExpectNear(Piece("Back")->localPosition(), {0, 2.5f, 5}, "back wall");
    ExpectNear(Piece("BackLeft")->localScale(), {3, 1, 0.5f}, "left back wall scale");
    ExpectNear(Piece("BackLeft")->localPosition(), {-30, 2.5f, 5}, "left back wall");
    ExpectNear(Piece("BackRight")->localPosition(), {30, 2.5f, 5}, "right back wall");
    // Read from the shared material, which the middle and left back walls both use, so one tiling
    // serves them both.
    EXPECT_EQ(engine::Material::Shared("Paper")->mainTextureScale, Vector2(6, 1));
    ExpectNear(Box("Bottom")->size(), {71.76327f, 20, 20}, "bottom collider");
    // Box size and centre together place the inner faces: a height of 20 around -10 puts the top
    // at y = 0, and the back box, 20 deep around 15, has its front at z = 5, where the back wall
    // stands.
    ExpectNear(Box("Bottom")->center(), {0, -10, 0}, "bottom centre");
    ExpectNear(Box("BackBox")->size(), {71.76327f, 60, 20}, "back collider");
    ExpectNear(Box("BackBox")->center(), {0, 10, 15}, "back centre");
    ExpectNear(Box("Left")->size(), {20, 60, 60}, "left collider");
    // A width of 20 around -25.88163 puts the inner face at about -15.88 and the outer one at
    // -35.88, which is half the bottom collider's width.
    ExpectNear(Box("Left")->center(), {-25.88163f, 0, 0}, "left centre");
    ExpectNear(Box("Right")->center(), {25.88163f, 0, 0}, "right centre");
  }
};

TEST_F(RoomTest, TheDefaultRoomIsSizedFromTheCamera) {
  LoadScene(RoomScene(true));
  Step();
  ExpectNear(Piece("Floor")->localScale(), {4.5f, 1, -1.5f}, "floor scale");
  ExpectNear(Piece("Floor")->localPosition(), {0, 0, -2.5f}, "floor");
  EXPECT_EQ(engine::Material::Shared("Planks")->mainTextureScale, Vector2(6, 1));
  auto* fg = GameObject::Find("Foreground")->GetComponent<Foreground>();
  EXPECT_EQ(fg->floorTiling, Vector2(6, 1));
  EXPECT_EQ(fg->backWallTiling, Vector2(6, 1));
  ExpectWallsAndColliders();
}

TEST_F(RoomTest, AMissingFloorChangesNothingElse) {
  LoadScene(RoomScene(false));
  Step();
  ExpectWallsAndColliders();
}

// A camera tilted down looks at the floor further forward: a = c − u·s with u the z of its up direction.
TEST_F(RoomTest, ATiltedCameraMovesTheFloor) {
  LoadScene(RoomScene(true));
  auto* cam = engine::Camera::main();
  cam->transform()->SetEulerAngles({30, 0, 0});
  Step();
  // A tilt of 30 degrees gives u = sin 30° = 0.5. Then a = -12.5, e = 1.75 and f = -3.75. With no
  // tilt, u = 0 gives e = 1.5 and f = -2.5, the numbers of the default room.
  float u = cam->up().z;
  ASSERT_NEAR(u, 0.5f, 1e-5f);
  float a = -10 - u * 5, e = 0.5f - a / 10, f = a + 5 * e;
  ExpectNear(Piece("Floor")->localScale(), {4.5f, 1, -e}, "floor scale");
  ExpectNear(Piece("Floor")->localPosition(), {0, 0, f}, "floor");
}

TEST_F(RoomTest, ADecorationThatSticksOutOfTheRoomGoes) {
  struct Case {
    float x, width;
    bool stays;
  };
  LoadScene(R"({"objects": [{"name": "World", "components": [{"type": "World"}]}]})");
  Step();  // the house starts and sizes the room
  World* world = World::Instance();
  world->SetRoomWidthRight(21);
  world->SetRoomWidthLeft(15);
  // The whole width counts on both sides of x, not half of it, and touching the limit is allowed:
  // 17 + 4 = 21 stays but 18 + 4 = 22 goes, and -11 - 4 = -15 stays but -12 - 4 = -16 goes. At x =
  // 0 a width of 20 passes the left limit of 15, while 14 fits.
  for (auto [x, width, stays] : std::initializer_list<Case>{
           {18, 4, false}, {17, 4, true}, {-11, 4, true}, {-12, 4, false}, {0, 20, false}, {0, 14, true}}) {
    auto* go = GameObject::Create("Decoration");
    go->transform()->SetPosition({x, 1, 0});
    go->AddComponent<Decoration>()->width = width;
    // The reference turns empty when the object is destroyed; a plain pointer would be left
    // dangling and couldn't be tested.
    engine::Ref<GameObject> decoration = go;
    Step(2);
    EXPECT_EQ(decoration.get() != nullptr, stays) << "x " << x << " width " << width;
  }
  // Three of the six were destroyed, yet the list still counts their entries.
  EXPECT_EQ(world->decorations.size(), 6u) << "each joined the list when it started";
}

TEST_F(RoomTest, AFloorObjectSnapsToTheFloorUnlessToldNot) {
  LoadScene(R"({"objects": [{"name": "World", "components": [{"type": "World"}]},
    {"name": "Toy", "position": [3, 5, 2.7475], "components": [{"type": "Decoratable", "spawnType": "Toy", "toyType": 7}]},
    {"name": "Bed", "position": [1, 5, 1], "components": [{"type": "Decoratable", "spawnType": "Bed", "dontAdjustPos": true}]}]})");
  Step();
  // The toy's depth of 2.7475 was chosen to give a height of exactly 1, since the floor's y is z /
  // 2.7475. The bed would drop from 5 to about 0.364 if it were snapped.
  ExpectNear(GameObject::Find("Toy")->transform()->position(), {3, 1, 2.7475f}, "snapped");
  ExpectNear(GameObject::Find("Bed")->transform()->position(), {1, 5, 1}, "kept");
  auto* toy = GameObject::Find("Toy")->GetComponent<Decoratable>();
  EXPECT_EQ(toy->spawnType, SpawnType::Toy);
  EXPECT_EQ(toy->toyType, ToyType::Ball);
  // Both join the house's list; dontAdjustPos affects only the height.
  EXPECT_EQ(World::Instance()->decoratables.size(), 2u);
}

// The finger's travel moves the object; depth stays within [0.4, 2.8] and x within the room.
TEST_F(RoomTest, DraggingAnObjectKeepsItOnTheFloorInsideTheRoom) {
  LoadScene(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "World", "components": [{"type": "World"}]},
    {"name": "Chair", "position": [1, 0.36396724, 1], "components": [{"type": "DecorateObject"}]}]})");
  auto* cam = engine::Camera::main();
  // Set before any screen point is computed, so that the start and the later finger positions use
  // the same scale.
  cam->SetAspect(2);
  Step();  // the house starts and sizes the room
  World::Instance()->SetRoomWidthRight(6);
  auto* chair = GameObject::Find("Chair");
  auto* drag = chair->GetComponent<DecorateObject>();
  // 100 pixels per world unit on a 1000-pixel-high screen.
  auto screenOf = [&](float wx, float wy) { return cam->WorldToScreenPoint({wx, wy, 0}); };
  engine::Touch t;
  t.fingerId = 0;
  Vector3 s = screenOf(0, 0);
  t.position = {s.x, s.y};
  // The record is shared with the drag, which reads it again each frame. Changing its touch and
  // stepping is therefore enough to move the finger.
  auto record = std::make_shared<PipTouch>(t, cam);
  drag->OnTouch(record);
  EXPECT_TRUE(drag->dragging);

  struct Case {
    float fingerX, fingerY;
    Vector3 expected;
  };
  // Travel is measured from where the finger and chair began, (0, 0) and x = 1, z = 1, not from
  // the last frame. So (1, 9) asks for z = 10 and is held at 2.8, yet the next row still lands at
  // x = 1 - 1 = 0. In the last row x = 41 is held at the room's right width of 6.
  for (auto [fx, fy, expected] : std::initializer_list<Case>{
           {1, 0.5f, {2, 1.5f / 2.7475f, 1.5f}},
           {1, 9, {2, 2.8f / 2.7475f, 2.8f}},
           {-1, -4, {0, 0.4f / 2.7475f, 0.4f}},
           {40, 0, {6, 1 / 2.7475f, 1}}}) {
    Vector3 p = screenOf(fx, fy);
    record->touch.position = {p.x, p.y};
    record->touch.phase = engine::TouchPhase::Moved;
    Step();
    ExpectNear(chair->transform()->position(), expected, "finger at " + std::to_string(fx) + ", " + std::to_string(fy));
  }
  Vector3 p = screenOf(0, 0);
  record->touch.position = {p.x, p.y};
  record->touch.phase = engine::TouchPhase::Ended;
  Step();
  ExpectNear(chair->transform()->position(), {1, 1 / 2.7475f, 1}, "the lifting frame still moves");
  EXPECT_FALSE(drag->dragging);
  // If the drag were still following the record, this would carry the chair to x = 4.
  record->touch.position = {screenOf(3, 0).x, p.y};
  Step();
  ExpectNear(chair->transform()->position(), {1, 1 / 2.7475f, 1}, "after the lift");
}

}  // namespace
