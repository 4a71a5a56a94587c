#include "engine/physics3d/physics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/spring_joint.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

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
    Time::SetFixedDeltaTime(FRAME);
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
  GameObject::Find("A")->transform()->SetPosition({0, 10, 0});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 10, 0}, 0.1f)), (std::vector<std::string>{"A"})) << "follows its object";
}

TEST_F(PhysicsTest, BodiesFallBounceAndReportContacts) {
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
  ball->transform()->SetPosition({0.4f, 2.5f, 0});
  ball->AddComponent<Rigidbody>()->SetMass(5);
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  StepSeconds(1);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Sleeper collision enter Ball"), 1);
  EXPECT_FALSE(rb->IsSleeping()) << "woken by the contact";
  EXPECT_LT(rb->position().x, rest.x - 0.005f) << "pushed aside";
  EXPECT_NEAR(sleeper->transform()->position().x, rb->position().x, 1e-5f) << "its object follows the woken body";
}

}  // namespace
}  // namespace engine
