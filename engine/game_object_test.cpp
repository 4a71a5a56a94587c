/*
 * Exercises two things on live objects: destroying an object from within its own component's
 * creation, and turning an object about a line in world space. The tests build their objects
 * directly, with no frame running, and read the results back through the transform. Positions and
 * angles are compared with a tolerance because they come out of float rotation arithmetic.
 */
#include "engine/game_object.h"

#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class GameObjectTest : public testing::EngineFixture {};

// A component that removes its own object as soon as it is created (a second copy of a singleton).
struct SelfRemover : Component {
  // Runs while AddComponent is still working on the object, so the object goes away underneath
  // that call.
  void Awake() override { Destroy(gameObject()); }
  void OnEnable() override { enabledHookRan = true; }
  bool enabledHookRan = false;
};

TEST_F(GameObjectTest, AddingAComponentThatDestroysItsObjectOutsideAFrameIsSafe) {
  Ref<GameObject> go(GameObject::Create("Copy"));
  go->AddComponent<SelfRemover>();
  // The Ref turns false without any frame having run; it does not keep the object alive.
  EXPECT_FALSE(go) << "destroyed at once outside a frame";
  // Runs a frame after the destruction, so that anything still registered for the dead object
  // would show up here.
  Step();
}

TEST_F(GameObjectTest, RotateAroundSwingsThePositionRoundTheLineAndTurnsTheRotationWithIt) {
  struct Case {
    const char* what;
    Vector3 start, point, axis;
    float degrees;
    Vector3 position;
    float angleZ;
  };
  // The offset from the point is turned and added back: (2, 0, 0) about (1, 0, 0) has offset (1,
  // 0, 0), which a quarter turn about +z makes (0, 1, 0), giving (1, 1, 0). A clockwise quarter
  // turn is expected as 270, not -90.
  for (const Case& c : std::initializer_list<Case>{
           {"a quarter turn clockwise seen along -z, about a point below", {0, 1, 0}, {0, 0, 0}, {0, 0, -1}, 90, {1, 0, 0}, 270},
           {"the same about +z goes the other way", {0, 1, 0}, {0, 0, 0}, {0, 0, 1}, 90, {-1, 0, 0}, 90},
           {"about a point off the origin", {3, 2, 5}, {3, 1, 5}, {0, 0, 1}, 180, {3, 0, 5}, 180},
           {"the length of the axis does not matter", {2, 0, 0}, {1, 0, 0}, {0, 0, 4}, 90, {1, 1, 0}, 90},
           {"a zero axis changes nothing", {2, 0, 0}, {1, 0, 0}, {0, 0, 0}, 90, {2, 0, 0}, 0},
       }) {
    // A new object per case starts unrotated, so the expected angle is the turn alone.
    Ref<GameObject> go(GameObject::Create("Turned"));
    go->transform()->SetPosition(c.start);
    go->transform()->RotateAround(c.point, c.axis, c.degrees);
    Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.x, c.position.x, 1e-5) << c.what;
    EXPECT_NEAR(p.y, c.position.y, 1e-5) << c.what;
    EXPECT_NEAR(p.z, c.position.z, 1e-5) << c.what;
    EXPECT_NEAR(go->transform()->eulerAngles().z, c.angleZ, 1e-3) << c.what;
    Destroy(go.get());
  }
}

TEST_F(GameObjectTest, RotateAroundWorksInWorldSpaceUnderATurnedParentAndAFullTurnComesBack) {
  Ref<GameObject> parent(GameObject::Create("Parent"));
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 0, 90});
  Ref<GameObject> child(GameObject::Create("Child"));
  // The angle of 90 expected below needs the child's world rotation to stay 0 here, although the
  // parent is turned by 90.
  child->transform()->SetParent(parent->transform());
  child->transform()->SetPosition({10, 2, 0});
  // A quarter turn about the world z line through (10, 1, 0) moves the child to (9, 1, 0) in the world.
  child->transform()->RotateAround({10, 1, 0}, {0, 0, 1}, 90);
  Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 9, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3) << "its world rotation turned by 90";
  // Then a full turn in 100 steps about another point ends where it started.
  for (int i = 0; i < 100; ++i) child->transform()->RotateAround({9, 0, 0}, {0, 0, -1}, 3.6f);
  // The child circles one unit above (9, 0, 0), and 100 steps of 3.6 degrees make 360. The
  // tolerances are ten times wider than after the single turn because rounding adds up over the
  // steps.
  p = child->transform()->position();
  EXPECT_NEAR(p.x, 9, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
  EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-2);
}

}  // namespace
}  // namespace engine
