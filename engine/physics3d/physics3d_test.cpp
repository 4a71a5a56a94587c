/*
 * Tests 3D physics through small scenes: a test loads or builds objects, steps the engine, then
 * checks positions, velocities, query results or reported contacts. Contacts go through a probe
 * component into one static list, which the fixture empties before each test, so an expected list
 * checks order as well as content. Bodies are built from their components as the engine runs, so
 * some tests push or set values before the first step and others change them afterwards. Expected
 * numbers follow from the geometry in the scenes.
 */
#include "engine/physics3d/physics.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/layers.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_material.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/spring_joint.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

// A line starts with the probe's own object and ends with the other one, so a contact between two
// probed objects leaves two lines. The end of a solid collision leaves none.
class Contact3DProbe : public Component, public ITriggerHandler, public ICollisionHandler {
 public:
  void OnTriggerEnter(Collider* o) override { Trace().push_back(name() + " trigger enter " + o->name()); }
  void OnTriggerExit(Collider* o) override { Trace().push_back(name() + " trigger exit " + o->name()); }
  void OnCollisionEnter(const Collision& c) override { Trace().push_back(name() + " collision enter " + c.gameObject->name()); }
};

class PhysicsTest : public testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    ComponentRegistry::Register<Contact3DProbe>("Contact3DProbe");
  }
  void SetUp() override {
    EngineFixture::SetUp();
    Trace().clear();
    // A physics step then covers the same time as the FRAME by which the tests turn seconds into
    // steps; the force cases below count on acceleration times FRAME after one Step().
    Time::SetFixedDeltaTime(FRAME);
  }
  // The highest each object reaches within `seconds`, after it first came below `low`.
  std::vector<float> PeaksAfterLanding(const std::vector<GameObject*>& objects, float low, double seconds) {
    std::vector<bool> landed(objects.size(), false);
    // -1000 lies far below these scenes, so it marks an object that did not come below `low`. The
    // first height under `low` counts too, so a ball that lands without bouncing gives about its
    // resting height.
    std::vector<float> peaks(objects.size(), -1000);
    for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) {
      Step();
      for (size_t k = 0; k < objects.size(); ++k) {
        float y = objects[k]->transform()->position().y;
        if (y < low) landed[k] = true;
        if (landed[k]) peaks[k] = std::max(peaks[k], y);
      }
    }
    return peaks;
  }
  static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> n;
    for (auto* c : cs) n.push_back(c->name());
    return n;
  }
};

TEST_F(PhysicsTest, SpheresOverlapAndRaysHitInOrder) {
  LoadScene(R"({"objects": [
    {"name": "A", "position": [0, 0, 0], "components": [{"type": "SphereCollider", "radius": 1}]},
    {"name": "B", "position": [3, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}]},
    {"name": "C", "position": [6, 0, 0], "components": [{"type": "SphereCollider", "radius": 1, "enabled": false}]}]})");
  // The query spans x 0.3 to 2.7: it reaches A, whose surface is at 1, and B, whose near face is
  // at 3 - 0.5 = 2.5. B is a trigger, and queries find those too.
  EXPECT_EQ(Names(Physics::OverlapSphere({1.5f, 0, 0}, 1.2f)), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({6, 0, 0}, 0.5f)), std::vector<std::string>{}) << "disabled";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "A");
  EXPECT_NEAR(hit.distance, 4, 1e-3);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3);
  auto all = Physics::RaycastAll({-5, 0, 0}, {1, 0, 0}, 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].collider->name(), "B");
  EXPECT_NEAR(all[1].point.x, 2.5f, 1e-3);
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit, 3));
  // No step runs between the move and the query, so the query itself has to take the collider's
  // new place into account.
  GameObject::Find("A")->transform()->SetPosition({0, 10, 0});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 10, 0}, 0.1f)), (std::vector<std::string>{"A"})) << "follows its object";
}

TEST_F(PhysicsTest, BodiesFallBounceAndReportContacts) {
  // The floor's top is at y 0 and the zone spans 1.75 to 2.25. The ball touches the zone from
  // centre height 2.75 down to 1.25 and the floor at 0.5, so it leaves the zone before it lands
  // and the order of the six lines is fixed. Bounciness 0 keeps a rebound from adding a second
  // landing.
  LoadScene(R"({"objects": [
    {"name": "Ball", "position": [0, 4, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5,
       "bounciness": 0}, {"type": "Contact3DProbe"}]},
    {"name": "Zone", "position": [0, 2, 0], "components": [{"type": "BoxCollider", "size": [2, 0.5, 2], "isTrigger": true},
       {"type": "Contact3DProbe"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "Contact3DProbe"}]}]})");
  auto* ball = GameObject::Find("Ball");
  StepSeconds(3);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f) << "resting on the floor";
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Ball trigger enter Zone", "Zone trigger enter Ball", "Ball trigger exit Zone",
                                               "Zone trigger exit Ball", "Ball collision enter Floor", "Floor collision enter Ball"}));

  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  // The y part must be stopped by the freeze while the z part remains, which shows that the
  // constraint acts per axis.
  rb->AddForce({0, 5, 2}, ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(rb->velocity().y, 0, 1e-4) << "frozen axis";
  EXPECT_NEAR(rb->velocity().z, 2, 0.1f);
  rb->SetIsKinematic(true);
  ball->transform()->SetPosition({0, 2, 0});
  Trace().clear();
  Step();
  EXPECT_NEAR(ball->transform()->position().y, 2, 1e-5) << "a kinematic body follows its object";
  EXPECT_EQ(Trace().front(), "Ball trigger enter Zone");
}

TEST_F(PhysicsTest, ASpringPullsItsConnectedBodyTowardsTheJoint) {
  // `connectedBody` refers to the box's "id", not its name. The hand has no rigid body, so it is a
  // fixed end. With mass 1 the damper of 5 alone shrinks the swing by about e^(-2.5t), which
  // brings the first 3 units far below 0.1 after 4 s.
  LoadScene(R"({"objects": [
    {"id": "box", "name": "Box", "position": [3, 0, 0], "components": [{"type": "Rigidbody", "useGravity": false, "drag": 2},
       {"type": "BoxCollider"}]},
    {"name": "Hand", "position": [0, 0, 0], "components": [{"type": "SpringJoint", "spring": 50, "damper": 5,
       "connectedBody": {"ref": "box"}}]}]})");
  StepSeconds(4);
  EXPECT_NEAR(GameObject::Find("Box")->transform()->position().x, 0, 0.1f);
  GameObject::Find("Hand")->GetComponent<SpringJoint>()->connectedBody = nullptr;
  GameObject::Find("Hand")->transform()->SetPosition({5, 0, 0});
  StepSeconds(1);
  EXPECT_NEAR(GameObject::Find("Box")->transform()->position().x, 0, 0.1f) << "disconnected: no pull";
}

TEST_F(PhysicsTest, ASleepingBodyWokenByAContactMovesAndReportsIt) {
  // The collider's centre is one radius above the object's origin, so at rest the origin is at the
  // floor's height, 0. Starting at 0.02 leaves just a tiny drop to settle from.
  LoadScene(R"({"objects": [
    {"name": "Sleeper", "position": [0, 0.02, 0], "components": [{"type": "Rigidbody"},
       {"type": "SphereCollider", "radius": 0.5, "center": [0, 0.5, 0]}, {"type": "Contact3DProbe"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]}]})");
  auto* sleeper = GameObject::Find("Sleeper");
  auto* rb = sleeper->GetComponent<Rigidbody>();
  StepSeconds(4);
  ASSERT_TRUE(rb->IsSleeping());
  Vector3 rest = sleeper->transform()->position();
  EXPECT_NEAR(rest.y, 0, 0.05f) << "the sphere's centre rests its radius above the floor";

  Trace().clear();
  auto* ball = GameObject::Create("Ball");
  // The centres are 0.4 apart in x, less than the two radii together (1.0), so the ball comes down
  // on the sleeper's +x side and pushes it towards -x. Mass 5 against 1 makes the push clear.
  ball->transform()->SetPosition({0.4f, 2.5f, 0});
  ball->AddComponent<Rigidbody>()->SetMass(5);
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  StepSeconds(1);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Sleeper collision enter Ball"), 1);
  EXPECT_FALSE(rb->IsSleeping()) << "woken by the contact";
  EXPECT_LT(rb->position().x, rest.x - 0.005f) << "pushed aside";
  EXPECT_NEAR(sleeper->transform()->position().x, rb->position().x, 1e-5f) << "its object follows the woken body";
}

TEST_F(PhysicsTest, ASharedMaterialChangedOrClearedAtRunTimeReachesTheBuiltBodies) {
  LoadScene(R"({"objects": [
    {"name": "A", "position": [0, 4, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}]},
    {"name": "B", "position": [3, 4, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 10]}]}]})");
  auto* a = GameObject::Find("A");
  auto* b = GameObject::Find("B");
  auto material = std::make_shared<PhysicsMaterial>(0.6f, 0);
  a->GetComponent<SphereCollider>()->SetSharedMaterial(material);
  b->GetComponent<SphereCollider>()->SetSharedMaterial(material);
  Step();  // both bodies built with the material as it was
  // Nothing is called on the colliders: the change has to reach them through the material they
  // share.
  material->SetBounciness(1);
  EXPECT_FLOAT_EQ(a->GetComponent<SphereCollider>()->EffectiveBounciness(), 1);
  // Bounciness 1 on a floor of 0 bounces by their mean, 0.5: a fall of 3.5 comes back up about a quarter.
  auto peaks = PeaksAfterLanding({a, b}, 0.6f, 1.5);
  // The resting centre 0.5 plus the rebound 0.875 gives 1.375. Half the speed gives a quarter of
  // the height, as height goes with the square of speed.
  EXPECT_NEAR(peaks[0], 0.5f + 3.5f * 0.25f, 0.25f);
  EXPECT_NEAR(peaks[1], peaks[0], 1e-3f) << "the one material reaches both";
  a->GetComponent<SphereCollider>()->SetSharedMaterial(nullptr);
  EXPECT_EQ(a->GetComponent<SphereCollider>()->sharedMaterial(), nullptr);
  // Makes the second drop like the first: x is kept so the balls stay 3 apart, and speed left from
  // the bounces is removed.
  for (auto* o : {a, b}) {
    o->transform()->SetPosition({o->transform()->position().x, 4, 0});
    o->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  }
  peaks = PeaksAfterLanding({a, b}, 0.6f, 1.5);
  EXPECT_NEAR(peaks[0], 0.5f, 0.15f) << "cleared: the collider's own bounciness 0";
  EXPECT_NEAR(peaks[1], 0.5f + 3.5f * 0.25f, 0.25f);
}

TEST_F(PhysicsTest, ABodyPushedOnTheFrameItIsMadeMovesOff) {
  struct Case {
    ForceMode mode;
    float expected;  // x speed after the first step, for a push of 6 on a body of mass 2
  };
  // Impulse gives 6 / 2 = 3 and VelocityChange 6, as it leaves mass out. Force and Acceleration
  // act for one step: 6 / 2 * FRAME and 6 * FRAME.
  for (auto [mode, expected] : std::initializer_list<Case>{{ForceMode::Impulse, 3}, {ForceMode::VelocityChange, 6},
                                                           {ForceMode::Force, 3 * static_cast<float>(FRAME)},
                                                           {ForceMode::Acceleration, 6 * static_cast<float>(FRAME)}}) {
    auto* go = GameObject::Create("Pushed");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(2);
    rb->SetUseGravity(false);
    go->AddComponent<SphereCollider>();
    // No step has run since the object was made, so the push has to be kept until the body is
    // built.
    rb->AddForce({6, 0, 0}, mode);
    Step();
    EXPECT_NEAR(rb->velocity().x, expected, 1e-4f) << static_cast<int>(mode);
    // The next pass sets no position either, so a body left here could overlap the new one and
    // disturb its speed.
    Destroy(go);
  }
}

TEST_F(PhysicsTest, AMaterialWithoutFrictionLetsABodySlide) {
  LoadScene(R"({"objects": [
    {"name": "Slider", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
    {"name": "Braked", "position": [0, 0.5, 3], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 10]}]}]})");
  auto* slider = GameObject::Find("Slider");
  auto* braked = GameObject::Find("Braked");
  slider->GetComponent<BoxCollider>()->SetSharedMaterial(std::make_shared<PhysicsMaterial>(0, 0));
  // Lets both boxes settle, so the push starts from floor contact. The slider then covers about 4
  // * 2 = 8 units, well within the 50 the floor extends to that side.
  StepSeconds(0.5f);
  slider->GetComponent<Rigidbody>()->AddForce({4, 0, 0}, ForceMode::VelocityChange);
  braked->GetComponent<Rigidbody>()->AddForce({4, 0, 0}, ForceMode::VelocityChange);
  StepSeconds(2);
  EXPECT_NEAR(slider->GetComponent<Rigidbody>()->velocity().x, 4, 0.05f);
  EXPECT_NEAR(braked->GetComponent<Rigidbody>()->velocity().x, 0, 0.05f) << "friction 0.6 on 0.6 stops it within 2 s";
}

TEST_F(PhysicsTest, LayersAreNamedByThePackagedTableAndMaskSphereQueries) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), 3);
  EXPECT_EQ(LayerMask::LayerToName(3), "Ground");
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  // A layer's bit is 1 shifted by its number, here 8 | 64 = 72. An unknown name adds no bit,
  // although NameToLayer gives -1 for it.
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Animal"}), (1 << 3) | (1 << 6));
  EXPECT_EQ(LayerMask::GetMask({"Nowhere"}), 0);
  LoadScene(R"({"objects": [
    {"name": "Floor", "layer": "Ground", "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
    {"name": "Pet", "layer": 6, "position": [0, 1, 0], "components": [{"type": "SphereCollider", "radius": 0.6}]},
    {"name": "Odd", "layer": "Nowhere", "position": [0, 1, 0], "components": [{"type": "SphereCollider", "radius": 0.1}]}]})");
  EXPECT_TRUE(LogContains("Content: no layer named \"Nowhere\""));
  EXPECT_EQ(GameObject::Find("Odd")->layer(), 0);
  // The query covers y 0 to 1. The floor's top is at 0.5, Pet reaches down to 1 - 0.6 = 0.4 and
  // Odd to 0.9, so it touches all three.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0.5f, 0}, 0.5f)), (std::vector<std::string>{"Floor", "Pet", "Odd"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0.5f, 0}, 0.5f, LayerMask::GetMask({"Ground"}))),
            (std::vector<std::string>{"Floor"}));
  // The mask is 64 | 1 = 65. Odd is found through layer 0, where its unknown layer name put it.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0.5f, 0}, 0.5f, LayerMask::GetMask({"Animal", "Default"}))),
            (std::vector<std::string>{"Pet", "Odd"}));
  // A mask of 0 selects no layer; it does not mean an unfiltered query.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0.5f, 0}, 0.5f, 0)), std::vector<std::string>{});
}

TEST_F(PhysicsTest, ABodyThatDetectsNoCollisionsFallsThroughAndReportsNothing) {
  LoadScene(R"({"objects": [
    {"name": "Ball", "position": [0, 2, 0], "components": [{"type": "Rigidbody", "detectCollisions": false,
       "interpolation": 1}, {"type": "SphereCollider", "radius": 0.5}, {"type": "Contact3DProbe"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "Contact3DProbe"}]}]})");
  auto* ball = GameObject::Find("Ball");
  auto* rb = ball->GetComponent<Rigidbody>();
  EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation::Interpolate);
  StepSeconds(1);
  // The floor's underside is at -1, so the ball's centre has passed its full thickness.
  EXPECT_LT(ball->transform()->position().y, -1) << "through the floor";
  EXPECT_EQ(Trace(), std::vector<std::string>{});
  EXPECT_EQ(Names(Physics::OverlapSphere(ball->transform()->position(), 0.1f)), std::vector<std::string>{});
  // Detecting again, it lands on the floor.
  ball->transform()->SetPosition({0, 2, 0});
  rb->SetVelocity({});
  rb->SetDetectCollisions(true);
  StepSeconds(2);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  // The list was empty up to the second drop, so these two lines are the contacts of the whole
  // test.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Ball collision enter Floor", "Floor collision enter Ball"}));
}

}  // namespace
}  // namespace engine
