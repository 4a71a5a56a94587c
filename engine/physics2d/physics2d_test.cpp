/*
 * Exercises the 2D physics world through small scenes, checking queries, contact events,
 * materials, pushes, joints and bodies that are switched off. A test loads a JSON scene or builds
 * objects in code, advances the engine with Step or StepSeconds, then compares the state of bodies
 * and transforms with values worked out by hand. Contact events take another path: ContactProbe
 * components append lines to one shared list, which tests compare in order. That list outlives a
 * single test, so the fixture empties it during set-up, and tests clear it again before a second
 * phase.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/hinge_joint2d.h"
#include "engine/physics2d/physics_material2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/spring_joint2d.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

// The list is a function-local static, made on first use and shared by the probes of both
// colliders. Their lines therefore interleave in the order the events were sent, which lets a test
// check which side hears first.
std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

// Turns contact events into lines such as "Ball trigger enter Zone": the receiver's name, the
// event, the other collider's name. Collision stay and exit keep their empty default handlers, so
// they leave no line in the trace.
class ContactProbe : public Component, public ITriggerHandler2D, public ICollisionHandler2D {
 public:
  void OnTriggerEnter2D(Collider2D* o) override { Note("trigger enter", o); }
  void OnTriggerStay2D(Collider2D* o) override {
    // One flag serves the whole probe, not one per other collider. A scene that compares stay
    // lines should keep a probe in one trigger at a time, since a second trigger would add no line
    // of its own and leaving either one resets the flag.
    if (!staying) Note("trigger stay", o);  // noted once per contact
    staying = true;
  }
  void OnTriggerExit2D(Collider2D* o) override {
    staying = false;
    Note("trigger exit", o);
  }
  bool staying = false;
  void OnCollisionEnter2D(const Collision2D& c) override { Note("collision enter", c.collider); }
  void Note(const char* what, Collider2D* other) { Trace().push_back(name() + " " + what + " " + other->name()); }
};

class Physics2DTest : public testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    // Scenes name their components by string, so the probe has to be registered before a scene
    // with "type": "ContactProbe" is loaded.
    ComponentRegistry::Register<ContactProbe>("ContactProbe");
  }
  void SetUp() override {
    EngineFixture::SetUp();
    // The static list still holds the lines of an earlier test in the same process.
    Trace().clear();
    // Makes a fixed physics step as long as a frame, so tests can count time as FRAME for each
    // Step().
    Time::SetFixedDeltaTime(FRAME);
  }
  // Keeps the order of the query result, so comparing the names checks the sorting as well as the
  // contents.
  static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> n;
    for (auto* c : cs) n.push_back(c->name());
    return n;
  }
};

TEST_F(Physics2DTest, PointOverlapsComeNearestFirstThenInCreationOrder) {
  LoadScene(R"({"objects": [
    {"name": "Back", "position": [0, 0, 5], "components": [{"type": "BoxCollider2D", "size": [4, 4]}]},
    {"name": "FrontB", "position": [1, 0, 1], "components": [{"type": "CircleCollider2D", "radius": 1.5}]},
    {"name": "FrontA", "position": [0, 0, 1], "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]},
    {"name": "Off", "components": [{"type": "BoxCollider2D", "size": [9, 9], "enabled": false}]},
    {"name": "Far", "position": [10, 0, 0], "components": [{"type": "BoxCollider2D"}]}]})");
  // The point lies in three enabled colliders. FrontB and FrontA share z = 1 and precede Back at z
  // = 5; between those two, FrontB wins because it comes earlier in the scene. "Off" covers the
  // point too, but is disabled.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})), (std::vector<std::string>{"FrontB", "FrontA", "Back"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->name(), "FrontB");
  // Only Back reaches this far: its sides are at 2 from the origin, FrontA's at 1, and FrontB's
  // centre is about 2.9 away with a radius of 1.5.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({-1.5f, 1.5f})), (std::vector<std::string>{"Back"}));
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);

  // The world follows objects moved by their transforms, scaled ones and disabled colliders.
  GameObject::Find("Back")->transform()->SetPosition({-20, 0, 5});
  // Scaled by 4, the unit box spans x = 8 to 12, so it now holds the point at 8.5. Unscaled it
  // would begin at 9.5. No step runs in between: the query itself picks up the change.
  GameObject::Find("Far")->transform()->SetLocalScale({4, 4, 1});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({8.5f, 0})), (std::vector<std::string>{"Far"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({-1.5f, 1.5f})), std::vector<std::string>{});
  FindObjectOfType<BoxCollider2D>()->SetEnabled(false);  // Back
  EXPECT_EQ(Physics2D::OverlapPoint({-20, 0}), nullptr);
}

TEST_F(Physics2DTest, BoxOverlapsRayCastsAndConcavePolygons) {
  LoadScene(R"({"objects": [
    {"name": "L", "position": [0, 0, 0], "components": [{"type": "PolygonCollider2D",
       "points": [[0, 0], [3, 0], [3, 1], [1, 1], [1, 3], [0, 3]]}]},
    {"name": "Wall", "position": [6, 0, 0], "rotation": [45], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]}]})");
  EXPECT_TRUE(GameObject::Find("L")->GetComponent<Collider2D>()->OverlapPoint({0.5f, 2.5f}));
  EXPECT_FALSE(GameObject::Find("L")->GetComponent<Collider2D>()->OverlapPoint({2, 2})) << "the notch of the L";
  // This box spans 1.75 to 2.25 on both axes and fits inside the notch, so a collider treated as
  // its convex hull would fail here. The wider box on the next line starts at x = 0.75 and cuts
  // into the upright arm, which ends at x = 1.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({2, 2}, {0.5f, 0.5f}, 0)), std::vector<std::string>{});
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({2, 2}, {2.5f, 0.5f}, 0)), (std::vector<std::string>{"L"}));
  // Turned by 45 degrees, the unit box has its left corner half a diagonal from its centre, at 6 -
  // 0.707 = 5.293. The first query box ends at x = 5.2, short of it; the second spans 5.3 to 5.5
  // and overlaps.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({5.1f, 0}, {0.2f, 0.2f}, 0)), std::vector<std::string>{})
      << "outside the turned box's corner";
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({5.4f, 0}, {0.2f, 0.2f}, 0)), (std::vector<std::string>{"Wall"}));

  RaycastHit2D hit = Physics2D::Raycast({-2, 0.5f}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "L");
  // From x = -2 to the left side of the L at x = 0; the normal points back against the ray. The
  // same ray limited to 1.5 further down stops before that side.
  EXPECT_NEAR(hit.distance, 2, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  auto all = Physics2D::RaycastAll({-2, 0}, {1, 0}, 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].collider->name(), "Wall");
  EXPECT_NEAR(all[1].point.x, 6 - std::sqrt(0.5f), 1e-3);
  EXPECT_FALSE(Physics2D::Raycast({-2, 0.5f}, {1, 0}, 1.5f)) << "too short";
  EXPECT_FALSE(Physics2D::Raycast({-2, 5}, {1, 0}));
}

TEST_F(Physics2DTest, BodiesFallAndReportTriggerAndCollisionContacts) {
  LoadScene(R"({"objects": [
    {"name": "Ball", "position": [0, 3, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25},
       {"type": "ContactProbe"}]},
    {"name": "Zone", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider2D", "size": [2, 0.5], "isTrigger": true},
       {"type": "ContactProbe"}]},
    {"name": "Floor", "position": [0, -1, 0], "components": [{"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactProbe"}]}]})");
  auto* ball = GameObject::Find("Ball");
  StepSeconds(3);
  // The floor's top is at -1 + 0.5 = -0.5, and the ball's centre rests its radius of 0.25 above
  // that.
  EXPECT_NEAR(ball->transform()->position().y, -0.25f, 0.05f) << "resting on the floor";
  // The whole sequence is compared, so both the order of events and the order of receivers count:
  // the ball's probe hears each event before the other side's does. The ball crosses the zone,
  // which ends at y = 1.25, before it reaches the floor.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Ball trigger enter Zone", "Zone trigger enter Ball", "Ball trigger stay Zone",
                                               "Zone trigger stay Ball", "Ball trigger exit Zone", "Zone trigger exit Ball",
                                               "Ball collision enter Floor", "Floor collision enter Ball"}));

  // A body moved by its transform is moved in the world too.
  Trace().clear();
  ball->transform()->SetPosition({0, 1.5f, 0});
  // Without gravity or leftover speed the ball stays in the middle of the zone, so the exit
  // checked further down can only come from disabling the zone's collider.
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  Step();
  EXPECT_EQ(Trace().front(), "Ball trigger enter Zone");
  // Disabling one side ends the contact.
  Trace().clear();
  GameObject::Find("Zone")->GetComponent<Collider2D>()->SetEnabled(false);
  Step();
  // Zone's probe still gets its exit: only the collider was disabled, and the probe beside it
  // remains enabled.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Ball trigger exit Zone", "Zone trigger exit Ball"}));
}

TEST_F(Physics2DTest, ASleepingBodyWokenByAContactMovesAndReportsIt) {
  LoadScene(R"({"objects": [
    {"name": "Sleeper", "position": [0, 0.02, 0], "components": [{"type": "Rigidbody2D"},
       {"type": "CircleCollider2D", "radius": 0.5, "offset": [0, 0.5]}, {"type": "ContactProbe"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]}]})");
  auto* sleeper = GameObject::Find("Sleeper");
  auto* rb = sleeper->GetComponent<Rigidbody2D>();
  StepSeconds(4);
  // The rest of the test depends on this. If the body were still awake, the later checks would not
  // show that a contact wakes it.
  ASSERT_TRUE(rb->IsSleeping());
  Vector3 rest = sleeper->transform()->position();
  EXPECT_NEAR(rest.y, 0, 0.05f) << "the circle's centre rests its radius above the floor";

  Trace().clear();
  auto* ball = GameObject::Create("Ball");
  // Placed 0.4 to the right of the sleeper, the ball strikes it off centre, so the push has a part
  // towards -x. It drops about 1.1 before touching, which takes roughly half of the second
  // simulated below.
  ball->transform()->SetPosition({0.4f, 2.5f, 0});
  ball->AddComponent<Rigidbody2D>()->SetMass(5);
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  StepSeconds(1);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Sleeper collision enter Ball"), 1);
  EXPECT_FALSE(rb->IsSleeping()) << "woken by the contact";
  EXPECT_LT(rb->position().x, rest.x - 0.005f) << "pushed aside";
  // The body was asleep when the step began and woke during it. Its transform must still be
  // written, so a step cannot pass over bodies just because they slept at its start.
  EXPECT_NEAR(sleeper->transform()->position().x, rb->position().x, 1e-5f) << "its object follows the woken body";
}

TEST_F(Physics2DTest, ASharedMaterialBouncesAndSlidesUntilItIsCleared) {
  LoadScene(R"({"objects": [
    {"name": "Ball", "position": [0, 3, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25}]},
    {"name": "Block", "position": [5, -0.25, 0], "components": [{"type": "Rigidbody2D", "freezeRotation": true},
       {"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
    {"name": "Floor", "position": [0, -1, 0], "components": [{"type": "BoxCollider2D", "size": [100, 1]}]}]})");
  auto* ball = GameObject::Find("Ball");
  auto* block = GameObject::Find("Block");
  auto bouncy = std::make_shared<PhysicsMaterial2D>(0.4f, 0);
  ball->GetComponent<Collider2D>()->SetSharedMaterial(bouncy);
  Step();
  bouncy->SetBounciness(0.8f);  // changed after the fixture was built
  // Returns the highest point reached after the first landing. A height below -0.2 counts as
  // landed because the ball rests at -0.25; the fall before that is ignored, as its starting
  // height of 3 would hide the bounce. If the ball never lands, the result stays at -1000 and the
  // check fails.
  auto peakAfterLanding = [&](double seconds) {
    bool landed = false;
    float peak = -1000;
    for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) {
      Step();
      float y = ball->transform()->position().y;
      if (y < -0.2f) landed = true;
      if (landed) peak = std::max(peak, y);
    }
    return peak;
  };
  // Box2D bounces by the larger of the two: 0.8 of the speed, 0.64 of a fall of 3.25.
  EXPECT_NEAR(peakAfterLanding(2), -0.25f + 3.25f * 0.64f, 0.2f);
  ball->GetComponent<Collider2D>()->SetSharedMaterial(nullptr);
  ball->transform()->SetPosition({0, 3, 0});
  // Setting the position leaves the velocity alone, so it is zeroed to make the second fall start
  // from rest like the first.
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  EXPECT_NEAR(peakAfterLanding(2), -0.25f, 0.02f) << "cleared: no bounce";

  StepSeconds(0.5);
  block->GetComponent<Collider2D>()->SetSharedMaterial(std::make_shared<PhysicsMaterial2D>(0, 0));
  block->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
  StepSeconds(1);
  EXPECT_NEAR(block->GetComponent<Rigidbody2D>()->velocity().x, 3, 0.05f) << "friction 0 keeps it sliding";
  block->GetComponent<Collider2D>()->SetSharedMaterial(nullptr);
  // Friction of 0.4 slows the block by about 0.4 * 9.81 = 3.9 per second, so a speed of 3 is gone
  // in under a second.
  StepSeconds(2);
  EXPECT_NEAR(block->GetComponent<Rigidbody2D>()->velocity().x, 0, 0.05f) << "friction 0.4 stops it";
}

TEST_F(Physics2DTest, ABodyPushedOnTheFrameItIsMadeMovesOff) {
  // The push comes before any step has run for the new body, so it has to be kept until then. With
  // mass 2, an impulse of 6 gives a speed of 6 / 2 = 3 at once, while a force of 6 acts for one
  // step and gives 3 * FRAME.
  for (auto [mode, expected] : {std::pair{ForceMode2D::Impulse, 3.0f}, std::pair{ForceMode2D::Force, 3 * static_cast<float>(FRAME)}}) {
    auto* go = GameObject::Create("Pushed");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetMass(2);
    rb->SetGravityScale(0);
    go->AddComponent<CircleCollider2D>();
    rb->AddForce({6, 0}, mode);
    Step();
    EXPECT_NEAR(rb->velocity().x, expected, 1e-4f) << static_cast<int>(mode);
    Destroy(go);
  }
}

TEST_F(Physics2DTest, APushOffTheCentreOfMassAlsoTurnsTheBody) {
  // A free 1 x 1 box of mass 1: turning inertia 1/6 about its centre.
  struct Case {
    Vector2 center;  // moved centre of mass, or none (0, 0)
    Vector2 at;      // where the push of (0, 1) acts
    float turn;      // degrees per second after it
  };
  const float perRadian = Mathf::Rad2Deg;
  // The turn is the impulse times its arm from the centre of mass, divided by the inertia. A push
  // at x = 1 gives 1 * 1 / (1/6) = 6 radians per second; at x = -0.5 it gives -3. With the centre
  // moved to 0.5, a push at 1.5 again has an arm of 1, and one at 0.5 has none.
  for (auto [center, at, turn] : std::initializer_list<Case>{
           {{0, 0}, {0, 0}, 0}, {{0, 0}, {1, 0}, 6 * perRadian}, {{0, 0}, {-0.5f, 0}, -3 * perRadian},
           {{0.5f, 0}, {1.5f, 0}, 6 * perRadian}, {{0.5f, 0}, {0.5f, 0}, 0}}) {
    auto* go = GameObject::Create("Box");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0);
    go->AddComponent<BoxCollider2D>();
    Step();
    if (center.x != 0) rb->SetCenterOfMass(center);
    rb->AddForceAtPosition({0, 1}, at, ForceMode2D::Impulse);
    // The speed is the same wherever the push acts, since the impulse of 1 is divided by the mass
    // alone. Both readings come straight after the push, with no step between.
    EXPECT_NEAR(rb->velocity().y, 1, 1e-5f) << at.x;
    EXPECT_NEAR(rb->angularVelocity(), turn, 1e-3f) << "push at " << at.x << ", centre at " << center.x;
    Destroy(go);
    Step();
  }
}

// An angular impulse turns a free 1 x 1 box of mass 1 (turning inertia 1/6) at 6 radians per second, by its
// sign, whether the body was made already or is made on the frame of the push; kinematic bodies keep still.
TEST_F(Physics2DTest, ATorqueImpulseTurnsTheBodyBySign) {
  struct Case {
    bool madeFirst;
    float impulse;
    RigidbodyType2D type;
    float turn;  // degrees per second afterwards
  };
  for (auto [madeFirst, impulse, type, turn] : std::initializer_list<Case>{
           {true, 1, RigidbodyType2D::Dynamic, 6 * Mathf::Rad2Deg},
           {true, -1, RigidbodyType2D::Dynamic, -6 * Mathf::Rad2Deg},
           {false, 1, RigidbodyType2D::Dynamic, 6 * Mathf::Rad2Deg},
           {false, 1, RigidbodyType2D::Kinematic, 0}}) {
    auto* go = GameObject::Create("Box");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0);
    go->AddComponent<BoxCollider2D>();
    // Covers both paths: a torque on a body already in the world, and one given before the first
    // step, which must be held until the body is made.
    if (madeFirst) Step();
    rb->AddTorque(impulse, ForceMode2D::Impulse);
    StepSeconds(0.1);  // past the first fixed steps; nothing slows the turn
    EXPECT_NEAR(rb->angularVelocity(), turn, 1e-2f) << madeFirst << " " << impulse;
    Destroy(go);
    Step();
  }
}

TEST_F(Physics2DTest, AHingedBodyWithItsCentreOfMassBelowSwingsAsAPendulum) {
  LoadScene(R"({"objects": [
    {"name": "Swing", "position": [3, 4, 0], "components": [{"type": "Rigidbody2D", "angularDrag": 0},
       {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "HingeJoint2D"}]}]})");
  auto* swing = GameObject::Find("Swing");
  auto* rb = swing->GetComponent<Rigidbody2D>();
  auto* hinge = swing->GetComponent<HingeJoint2D>();
  Step();
  rb->SetCenterOfMass({0, -2.5f});
  EXPECT_EQ(rb->centerOfMass(), Vector2(0, -2.5f));
  EXPECT_EQ(rb->worldCenterOfMass(), Vector2(3, 1.5f));
  // Box2D works out the mass data again when a fixture is replaced, which would move the centre of
  // mass back to the box. The value set by hand has to be applied again after that.
  swing->GetComponent<BoxCollider2D>()->SetSize({0.5f, 0.25f});
  Step();
  EXPECT_EQ(rb->centerOfMass(), Vector2(0, -2.5f)) << "kept when the collider is rebuilt";
  // Back to the square box, because the expected period below uses its inertia of (0.25 + 0.25) /
  // 12 = 1/24.
  swing->GetComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  Step();
  EXPECT_EQ(hinge->connectedAnchor(), Vector2(3, 4));

  // At rest it hangs still; a small push at the centre of mass towards -x turns it clockwise.
  StepSeconds(1);
  EXPECT_NEAR(swing->transform()->eulerAngles().z, 0, 1e-4f);
  // Only the sideways half of the push turns the body: 0.5 at an arm of 2.5, over an inertia of
  // 6.29, gives about 0.2 radians per second. The upward half points straight at the pin, which
  // takes it up.
  rb->AddForceAtPosition({-0.5f, 0.5f}, rb->worldCenterOfMass(), ForceMode2D::Impulse);
  std::vector<double> crossings;  // times at which it passes the bottom
  float previous = 0, lowest = 0;
  double t = 0;
  // The time limit ends the loop if the body never swings; the count check after it then fails.
  while (crossings.size() < 3 && t < 20) {
    Step();
    t += FRAME;
    float angle = hinge->jointAngle();
    lowest = std::min(lowest, angle);
    // A change of sign marks a pass through the bottom. The first quarter second is left out
    // because the swing starts there: going from 0 to a negative angle would count as a pass.
    if (t > 0.25 && (previous < 0) != (angle < 0)) crossings.push_back(t);
    previous = angle;
    Vector3 at = swing->transform()->position();
    ASSERT_NEAR(at.x, 3, 0.01f) << "the anchor stays pinned, at " << t;
    ASSERT_NEAR(at.y, 4, 0.01f) << t;
  }
  ASSERT_EQ(crossings.size(), 3u);
  // Inertia about the pin: 1/24 of the box plus 2.5 squared; a period of 2 pi sqrt(I / (m g L)) = 3.18 s.
  double period = 2 * 3.14159265 * std::sqrt((1.0 / 24 + 6.25) / (9.81 * 2.5));
  // Successive passes are half a period apart, so the first and the third span one whole period.
  EXPECT_NEAR(crossings[2] - crossings[0], period, 0.05);
  EXPECT_LT(lowest, -5) << "the push swings it out about 5.8 degrees";
  EXPECT_GT(lowest, -6.5f);
  EXPECT_NEAR(swing->transform()->rotation().z, std::sin(hinge->jointAngle() * Mathf::Deg2Rad / 2), 1e-4f)
      << "its object turns with it";
}

TEST_F(Physics2DTest, AHingeWithoutABodyWaitsForOne) {
  LoadScene(R"({"objects": [{"name": "Pin", "position": [1, 2, 0], "components": [{"type": "HingeJoint2D", "anchor": [0, 1]}]}]})");
  auto* pin = GameObject::Find("Pin");
  StepSeconds(0.25);
  auto* hinge = pin->GetComponent<HingeJoint2D>();
  // Even without a body the hinge works out its world anchor: (1, 2) plus the local (0, 1).
  EXPECT_EQ(hinge->connectedAnchor(), Vector2(1, 3));
  EXPECT_EQ(hinge->jointAngle(), 0);
  // A body added later is pinned at the anchor's place then; switched off and on, it is pinned again.
  auto* rb = pin->AddComponent<Rigidbody2D>();
  pin->AddComponent<CircleCollider2D>();
  StepSeconds(1);
  EXPECT_NEAR(pin->transform()->position().x, 1, 0.01f);
  EXPECT_NEAR(pin->transform()->position().y, 2, 0.02f) << "hanging 1 below the pin";
  rb->SetEnabled(false);
  // Moved while the body is off. Turning it on must take a new anchor from this place, (5, 5) +
  // (0, 1) = (5, 6), rather than pull the object back to the old pin.
  pin->transform()->SetPosition({5, 5, 0});
  rb->SetEnabled(true);
  StepSeconds(1);
  EXPECT_EQ(hinge->connectedAnchor(), Vector2(5, 6));
  EXPECT_NEAR(pin->transform()->position().y, 5, 0.02f);
}

TEST_F(Physics2DTest, ABodysAngleIsReadAndSetInDegreesAndItsObjectFollows) {
  auto* go = GameObject::Create("Spinner");
  go->transform()->SetEulerAngles({0, 0, 20});
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetAngularDrag(0);
  go->AddComponent<CircleCollider2D>();
  EXPECT_NEAR(rb->rotation(), 20, 1e-4) << "before its first step: its object's angle";
  rb->SetAngularVelocity(90);
  StepSeconds(0.5);
  // 20 + 90 * 0.5 = 65. Angular drag was set to 0 above so that the rate holds for the whole time.
  EXPECT_NEAR(rb->rotation(), 65, 0.01f) << "turning at 90 degrees a second";
  rb->SetAngularVelocity(0);
  rb->SetRotation(-30);
  EXPECT_NEAR(rb->rotation(), -30, 1e-4);
  // The transform reports the angle as 330, while the body keeps the sign it was given.
  EXPECT_NEAR(go->transform()->eulerAngles().z, 330, 1e-3) << "the object turns at once";
  // Further steps show that the new angle reached the world's body too; otherwise a step would
  // write the old angle back to the object.
  Step(4);
  EXPECT_NEAR(rb->rotation(), -30, 1e-3) << "and the body stays where it was set";
  EXPECT_NEAR(go->transform()->eulerAngles().z, 330, 1e-3);
}

TEST_F(Physics2DTest, ABodyThatDoesNotSimulateHoldsStillLeavesTheWorldAndStartsAgainWhereItWasPut) {
  LoadScene(R"({"objects": [
    {"name": "Ball", "position": [0, 3, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25}]},
    {"name": "Held", "position": [5, 3, 0], "components": [{"type": "Rigidbody2D", "simulated": false},
       {"type": "CircleCollider2D", "radius": 0.25}]}]})");
  auto* ball = GameObject::Find("Ball");
  auto* rb = ball->GetComponent<Rigidbody2D>();
  auto* held = GameObject::Find("Held");
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(held->transform()->position().y, 3) << "made without simulating: it does not fall";
  EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), nullptr) << "nor is it found";
  EXPECT_LT(rb->velocity().y, -1);

  rb->SetSimulated(false);
  ball->transform()->SetPosition({-2, 4, 0});
  // Unlike a push on a body that has yet to be made, a push on one that does not simulate is not
  // saved for later. Were it kept, the check on x below would see the ball fly off to the right.
  rb->AddForce({100, 0}, ForceMode2D::Impulse);  // dropped
  StepSeconds(0.5);
  EXPECT_EQ(ball->transform()->position(), (Vector3{-2, 4, 0})) << "placed by code, held there";
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 4}), nullptr);

  // Clears the speed the ball gained while falling, so that it starts again from rest.
  rb->SetVelocity({0, 0});
  rb->SetSimulated(true);
  // Found without a step in between, as a query brings the world up to date first.
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 4}), ball->GetComponent<Collider2D>());
  Step();
  EXPECT_FLOAT_EQ(ball->transform()->position().x, -2) << "from rest: the dropped push left nothing";
  EXPECT_LT(ball->transform()->position().y, 4);
  held->GetComponent<Rigidbody2D>()->SetSimulated(true);
  StepSeconds(0.25);
  EXPECT_LT(held->transform()->position().y, 3);
}

TEST_F(Physics2DTest, ASpringJointPullsItsBodyToTheAnchorAndLetsGoWhileTheBodyDoesNotSimulate) {
  LoadScene(R"({"objects": [
    {"id": "seat", "name": "Seat", "position": [3, 1, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}]},
    {"name": "Pivot", "position": [0, 0, 0], "scale": [2, 2, 1], "components": [{"type": "Rigidbody2D", "bodyType": "Static"},
       {"type": "SpringJoint2D", "connectedBody": {"ref": "seat"}, "anchor": [0, 0.5], "autoConfigureDistance": false,
        "distance": 0, "frequency": 2, "dampingRatio": 1}]}]})");
  auto* seat = GameObject::Find("Seat");
  auto* rb = seat->GetComponent<Rigidbody2D>();
  auto* joint = GameObject::Find("Pivot")->GetComponent<SpringJoint2D>();
  // The joint's anchor in the world: the local (0, 0.5) scaled by the pivot's 2. The seat starts
  // at the same height, so the pull runs along x only.
  auto distanceToAnchor = [&] { return Vector3::Distance(seat->transform()->position(), {0, 1, 0}); };
  Step();
  EXPECT_TRUE(joint->isActing());
  EXPECT_LT(rb->velocity().x, 0) << "pulled toward the anchor (scaled by the pivot: 1 above it)";
  StepSeconds(2);
  EXPECT_LT(distanceToAnchor(), 0.05f) << "critically damped: settled on the anchor";

  rb->SetSimulated(false);
  Step();
  // The joint sits on the pivot, which still simulates, yet it must stop acting when the body at
  // its other end leaves the world.
  EXPECT_FALSE(joint->isActing());
  // Now on the other side of the anchor, so the pull after switching on again must be towards +x.
  // An old joint or leftover speed would show up as the wrong sign.
  seat->transform()->SetPosition({-2, 1, 0});
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(seat->transform()->position().x, -2);
  rb->SetVelocity({0, 0});
  rb->SetSimulated(true);
  Step();
  EXPECT_TRUE(joint->isActing()) << "made again with the body";
  EXPECT_GT(rb->velocity().x, 0);
  StepSeconds(2);
  EXPECT_LT(distanceToAnchor(), 0.05f);
}

TEST_F(Physics2DTest, ARigidSpringJointToTheWorldKeepsItsConfiguredDistance) {
  LoadScene(R"({"objects": [
    {"name": "Bob", "position": [2, 5, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.1},
       {"type": "SpringJoint2D", "connectedAnchor": [0, 5], "frequency": 0}]}]})");
  auto* bob = GameObject::Find("Bob");
  auto* joint = bob->GetComponent<SpringJoint2D>();
  Step();
  // With no connected body, connectedAnchor is a point in the world. The bob at (2, 5) and the
  // anchor at (0, 5) are 2 apart.
  EXPECT_FLOAT_EQ(joint->distance, 2) << "configured from where the anchors stood";
  float lowest = 5;
  for (int i = 0; i < 64; ++i) {
    Step();
    // Checked at each step, since frequency 0 stands for a rigid link here: the bob may neither
    // stretch away nor come closer while it swings. Its lowest possible point is y = 3.
    EXPECT_NEAR(Vector3::Distance(bob->transform()->position(), {0, 5, 0}), 2, 0.02f) << i;
    lowest = std::min(lowest, bob->transform()->position().y);
  }
  EXPECT_LT(lowest, 3.5f) << "it swings down on its string";
}

TEST_F(Physics2DTest, ClosestPointIsThePointItselfInsideAndTheNearestOutlinePointOutside) {
  LoadScene(R"({"objects": [
    {"name": "Limit", "position": [10, 0, 3], "scale": [2, 1, 1], "components": [{"type": "PolygonCollider2D",
       "points": [[-1, -1], [1, -1], [1, 1], [-1, 1]], "offset": [0, 1]}]},
    {"name": "Notched", "components": [{"type": "PolygonCollider2D",
       "points": [[0, 0], [3, 0], [3, 1], [1, 1], [1, 3], [0, 3]], "enabled": false}]},
    {"name": "Round", "position": [0, 10, 0], "components": [{"type": "CircleCollider2D", "radius": 1}]}]})");
  struct Case {
    const char* object;
    Vector2 from, expected;
  };
  // Limit's corners take the offset first, then scale and position, and end up spanning x = 8 to
  // 12 and y = 0 to 2. For the notch, (2, 1.8) is 0.8 above the lower arm but 1 from the upright
  // one, so the answer lies on the lower arm, at (2, 1).
  for (const Case& c : std::initializer_list<Case>{
           {"Limit", {10.5f, 1.5f}, {10.5f, 1.5f}},  // inside
           {"Limit", {10, 5}, {10, 2}},              // above: the top edge
           {"Limit", {15, 1}, {12, 1}},              // right: the scaled side
           {"Limit", {14, -3}, {12, 0}},             // below and right: the corner
           {"Notched", {2, 1.8f}, {2, 1}},            // the notch of the L, nearer its lower arm (a disabled collider too)
           {"Notched", {0.5f, 2.5f}, {0.5f, 2.5f}},
           {"Round", {0, 13}, {0, 11}},
           {"Round", {0.5f, 10}, {0.5f, 10}}}) {
    Vector2 p = GameObject::Find(c.object)->GetComponent<Collider2D>()->ClosestPoint(c.from);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.object << " " << c.from.x << "," << c.from.y;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.object << " " << c.from.x << "," << c.from.y;
  }
}

}  // namespace
}  // namespace engine
