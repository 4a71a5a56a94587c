// Contact relays: what reaches toys, beds, pets, the cannon and the registered receivers.
#include <string>
#include <vector>

#include "engine/particle_system.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/time.h"
#include "shell/depth/collision_base.h"
#include "shell/depth/collision_detector.h"
#include "shell/depth/depth_test_support.h"
#include "shell/depth/flush_particle_callback.h"
#include "shell/depth/ground_2d.h"
#include "shell/house_objects.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// One shared log of what the test components received, with entries such as "toy Pet". Being
// static it outlives a scene and a test, so it is cleared in `SetUp` and between the rounds of a
// loop.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Logs contacts and removals as text but keeps the return point as a vector, so that a test can
// compare its coordinates.
class TestToy : public engine::Component, public IToyBase {
 public:
  // The default is neither of the two kinds that the relay passes over, so a toy without a
  // "toyType" takes contacts.
  ToyType type = ToyType::Slide;
  Vector3 beginPos;
  ToyType toy_type() const override { return type; }
  void EquipToy(engine::Component*, bool) override {}
  void OnContactEnter(const engine::Collision& c) override { Calls().push_back("toy " + c.gameObject->name()); }
  void SetBeginPos(Vector3 p) override { beginPos = p; }
  void BeginRemove() override { Calls().push_back("BeginRemove"); }
  void Load(const engine::Values& v) override {
    v.GetEnum("toyType", type, {{"Bath", ToyType::Bath}, {"Toilet", ToyType::Toilet}, {"Slide", ToyType::Slide}});
  }
};
// Logs whatever reaches it without looking at the sleep meter, so a missing entry shows that the
// relay held the contact back.
class TestBed : public engine::Component, public IBedBehaviour {
 public:
  void OnContactEnter(const engine::Collision& c) override { Calls().push_back("bed " + c.gameObject->name()); }
};
// Has a prefix of its own in the log, which tells a fallen-through contact from one that a toy or
// bed took.
class TestDetectable : public engine::Component, public ICollisionDetectable {
 public:
  void CollisionEnter(const engine::Collision& c) override { Calls().push_back("detectable " + c.gameObject->name()); }
};
// Entries and stays look the same in this log, since the relay calls `TriggerEnter` for both.
class TestCannon : public engine::Component, public IBasketballCannon {
 public:
  void TriggerEnter(engine::Collider* other) override { Calls().push_back("cannon " + other->name()); }
};
// Plays both roles of a pet: the relay reads its sleep meter and the ground reads its active toy.
class TestPet : public engine::Component, public IAnimalAI, public IAnimalBehaviour {
 public:
  // Above zero from the start, so a bed refuses this pet unless a test asks for 0.
  float sleep = 1;
  engine::Ref<engine::Component> toy;
  float GetSleepMeter() const override { return sleep; }
  // An empty `toy` gives null here, which the ground takes as a pet that is not riding anything.
  IToyBase* activeToy() const override { return dynamic_cast<IToyBase*>(toy.get()); }
  void Load(const engine::Values& v) override { v.Get("sleep", sleep); }
};
class TestToilet : public engine::Component, public IToyToilet {
 public:
  void EnableFlushing() override { Calls().push_back("EnableFlushing"); }
};

class RelaysTest : public shell::testing::ShellFixture {
 protected:
  // The names given here are the "type" values in the scene texts below, so the two must match.
  void RegisterComponents() override {
    ShellFixture::RegisterComponents();
    engine::ComponentRegistry::Register<TestToy>("TestToy");
    engine::ComponentRegistry::Register<TestBed>("TestBed");
    engine::ComponentRegistry::Register<TestDetectable>("TestDetectable");
    engine::ComponentRegistry::Register<TestCannon>("TestCannon");
    engine::ComponentRegistry::Register<TestPet>("TestPet");
    engine::ComponentRegistry::Register<TestToilet>("TestToilet");
  }
  void SetUp() override {
    ShellFixture::SetUp();
    Calls().clear();
    // Makes a physics step as long as a frame, so that the two advance together.
    engine::Time::SetFixedDeltaTime(FRAME);
  }
  // A pet above the relay's collider, falling onto it once frames run; `relay` adds the detector's values.
  CollisionDetector* Drop(const std::string& relay, const std::string& others, float sleep = 1) {
    // The pieces are joined as they are: `others` has to end with a comma, and `relay` has to be
    // empty or begin with one, or the scene text is not valid JSON.
    LoadScene(R"({"objects": [)" + others + R"(
      {"name": "Pet", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5},
        {"type": "TestPet", "sleep": )" + std::to_string(sleep) + R"(}]},
      {"name": "Relay", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4]},
        {"type": "CollisionDetector")" + relay + "}]}]}");
    return GameObject::Find("Relay")->GetComponent<CollisionDetector>();
  }
  // The text is held in a static string, so the returned pointer is good until the next call
  // overwrites it. The tub carries both a toy and a detectable, so one object can be the relay's
  // toy and its registered receiver.
  static const char* Tub(const char* kind) {
    static std::string text;
    text = std::string(R"({"id": "t", "name": "Tub", "components": [{"type": "TestToy", "toyType": ")") + kind +
           R"("}, {"type": "TestDetectable"}]},)";
    return text.c_str();
  }
};

TEST_F(RelaysTest, AContactGoesToTheToyUnlessItIsTheBathOrTheToilet) {
  Drop(R"(, "toy": {"ref": "t"})", R"({"id": "t", "name": "Slide", "components": [{"type": "TestToy"}]},)");
  // The ball's lower edge starts at 1.5 and the relay's top is at 0, so the pet has time to land
  // within the second. A single log entry also shows that lying on the relay is not reported as a
  // new contact.
  StepSeconds(1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"toy Pet"});
}

TEST_F(RelaysTest, TheBathAndTheToiletPassTheContactOnToTheRegisteredDetectable) {
  // Each kind is dropped twice, without a receiver and then with one. The first round shows that
  // the toy itself gets nothing, the second that the contact still travels on.
  for (const char* kind : {"Bath", "Toilet"}) {
    Calls().clear();
    Drop(R"(, "toy": {"ref": "t"})", Tub(kind));
    StepSeconds(1);
    EXPECT_TRUE(Calls().empty()) << kind << ": nothing registered";
    Calls().clear();
    // Loads the scene again, because the first pet has landed already and only a new contact entry
    // reaches the relay.
    CollisionDetector* relay = Drop(R"(, "toy": {"ref": "t"})", Tub(kind));
    // Registered after loading and before any frame runs, so the receiver is in place when the pet
    // lands.
    relay->Register(GameObject::Find("Tub")->GetComponent<TestDetectable>());
    StepSeconds(1);
    EXPECT_EQ(Calls(), std::vector<std::string>{"detectable Pet"}) << kind;
  }
}

TEST_F(RelaysTest, ABedTakesOnlyAPetWithAnEmptySleepMeter) {
  struct Case {
    float sleep;
    std::vector<std::string> calls;
  };
  // 0.01 is just above empty and must leave the log empty; exactly 0 must bring one bed entry.
  for (const auto& [sleep, calls] : std::initializer_list<Case>{{0.01f, {}}, {0, {"bed Pet"}}}) {
    Calls().clear();
    CollisionDetector* relay =
        Drop(R"(, "bed": {"ref": "b"})", R"({"id": "b", "name": "Bed", "components": [{"type": "TestBed"}]},)", sleep);
    // The bed's object gets a receiver too, so a contact that fell through would show up in the
    // log.
    relay->Register(GameObject::Find("Bed")->AddComponent<TestDetectable>());
    StepSeconds(1);
    EXPECT_EQ(Calls(), calls) << sleep << ": with a bed the detectable never gets the contact";
  }
}

TEST_F(RelaysTest, WithoutToyOrBedTheRegisteredDetectableGetsTheContact) {
  CollisionDetector* relay = Drop("", R"({"name": "Pool", "components": [{"type": "TestDetectable"}]},)");
  relay->Register(GameObject::Find("Pool")->GetComponent<TestDetectable>());
  StepSeconds(1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"detectable Pet"});
  EXPECT_TRUE(relay->collisionDetectable);
  // The relay is not told about this; its reference no longer yields a component once the receiver
  // is destroyed.
  engine::Destroy(GameObject::Find("Pool"));
  // Lifts the pet off the relay so that it lands a second time and causes another contact entry.
  GameObject::Find("Pet")->transform()->SetPosition({0, 2, 0});
  StepSeconds(1);
  // The count is still 1 from the first landing, since the log is not cleared in between.
  EXPECT_EQ(Calls().size(), 1u) << "a receiver that is gone gets nothing";
}

TEST_F(RelaysTest, TriggerEntriesAndStaysGoToTheCannon) {
  LoadScene(R"({"objects": [{"id": "c", "name": "Cannon", "components": [{"type": "TestCannon"}]},
    {"name": "Pet", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}]},
    {"name": "Mouth", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4], "isTrigger": true},
      {"type": "CollisionDetector", "basketballCannon": {"ref": "c"}}]}]})");
  StepSeconds(1);
  // A trigger does not hold the pet up, so the number of stays depends on how many steps it needs
  // to fall through. Only the lower bound is checked.
  ASSERT_GE(Calls().size(), 2u) << "an entry and at least one stay";
  for (auto& call : Calls()) EXPECT_EQ(call, "cannon Pet");
}

TEST_F(RelaysTest, TheGroundSendsARidingPetOutOfItsToy) {
  LoadScene(R"({"objects": [{"id": "t", "name": "Skate", "components": [{"type": "TestToy"}]},
    {"name": "Pet", "position": [1, 2, 3], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5},
      {"type": "TestPet"}]},
    {"name": "Loose", "position": [6, 2, 3], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5},
      {"type": "TestPet"}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [20, 1]}, {"type": "Ground2D"}]}]})");
  auto* pet = GameObject::Find("Pet");
  // Set in code because the pet reads nothing but "sleep" from the scene. The loose pet lands in
  // the same way but keeps an empty toy.
  pet->GetComponent<TestPet>()->toy = GameObject::Find("Skate")->GetComponent<TestToy>();
  StepSeconds(1);
  // One entry for two landings: the ground stops at the missing toy before it asks for any
  // removal.
  EXPECT_EQ(Calls(), std::vector<std::string>{"BeginRemove"}) << "the loose pet is ignored";
  Vector3 begin = GameObject::Find("Skate")->GetComponent<TestToy>()->beginPos;
  // The pet falls straight down at x 1, and 1 + 0.25 = 1.25.
  EXPECT_NEAR(begin.x, 1.25f, 0.05f);
  // The height comes from depth 3, about 1.09, and not from the pet, whose centre rests near 0.5
  // on the ground.
  EXPECT_FLOAT_EQ(begin.y, 3 / 2.7475f) << "the floor at its depth";
  EXPECT_FLOAT_EQ(begin.z, 3);
}

TEST_F(RelaysTest, CollisionBaseKeepsTheColliderOfItsDetectionType) {
  LoadScene(R"({"objects": [
    {"id": "l", "name": "left", "position": [-5, 2, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]},
    {"name": "other", "position": [5, 2, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]},
    {"name": "Entry", "position": [-5, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
      {"type": "CollisionBase", "detectionType": "Entry"}]},
    {"name": "Selected", "position": [5, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
      {"type": "CollisionBase", "detectionType": "Entry", "checkOnlySelected": true, "colliders": [{"ref": "l"}]}]},
    {"name": "Exit", "position": [-5, 0.5, 0], "components": [{"type": "BoxCollider2D", "size": [1, 0.2], "isTrigger": true},
      {"type": "CollisionBase", "detectionType": "Exit"}]}]})");
  auto* entry = GameObject::Find("Entry")->GetComponent<CollisionBase>();
  auto* selected = GameObject::Find("Selected")->GetComponent<CollisionBase>();
  auto* exit = GameObject::Find("Exit")->GetComponent<CollisionBase>();
  // The left ball's lower edge starts at 1.7 and the entry trigger's top is at 0.5, so it has 1.2
  // to fall, more than it covers in this time.
  StepSeconds(0.25);
  EXPECT_EQ(entry->activeCollider(), nullptr) << "still falling";
  StepSeconds(0.75);
  ASSERT_NE(entry->activeCollider(), nullptr);
  EXPECT_EQ(entry->activeCollider()->name(), "left");
  EXPECT_EQ(selected->activeCollider(), nullptr) << "\"other\" is not listed";
  // An exit needs the whole ball to pass: its upper edge has to sink from 2.3 to below the
  // trigger's lower edge at 0.4.
  ASSERT_NE(exit->activeCollider(), nullptr) << "the ball fell through the thin trigger";
  EXPECT_EQ(exit->activeCollider()->name(), "left");
  entry->SetCollider(nullptr);
  EXPECT_EQ(entry->activeCollider(), nullptr);
  // Calls the filter directly: the left ball is listed, so it is accepted although it fell far
  // from this trigger.
  selected->TrySetActiveCollider(GameObject::Find("left")->GetComponent<engine::Collider2D>());
  EXPECT_EQ(selected->activeCollider()->name(), "left");
}

// Both colliders are solid here, because this detection type listens to collisions and ignores
// trigger events.
TEST_F(RelaysTest, CollisionBaseOfTypeStayTakesTheContinuingContact) {
  LoadScene(R"({"objects": [
    {"name": "Ball", "position": [0, 1, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [10, 1]},
      {"type": "CollisionBase", "detectionType": "Stay"}]}]})");
  auto* floor = GameObject::Find("Floor")->GetComponent<CollisionBase>();
  // Long enough for the ball to fall 0.5 and then lie on the floor, which is what makes the
  // contact a continuing one.
  StepSeconds(1);
  ASSERT_NE(floor->activeCollider(), nullptr);
  EXPECT_EQ(floor->activeCollider()->name(), "Ball");
}

TEST_F(RelaysTest, TheFlushEffectLetsTheToiletFlushAgainWhenItStops) {
  LoadScene(R"({"objects": [{"id": "t", "name": "Toilet", "components": [{"type": "TestToilet"}]},
    {"name": "Splash", "components": [{"type": "ParticleSystem", "duration": 0.5, "loop": false, "startLifetime": 0.25,
      "playOnAwake": false}, {"type": "FlushParticleCallback", "toilet": {"ref": "t"}}]}]})");
  auto* splash = GameObject::Find("Splash")->GetComponent<engine::ParticleSystem>();
  // Runs the callback's `Start`, which subscribes to the stop event; it has to come before `Play`
  // so that the stop is heard.
  Step();
  EXPECT_EQ(splash->stopAction, engine::ParticleSystemStopAction::Callback);
  splash->Play();
  // Emission ends at 0.5 seconds, but particles live for another 0.25, so the effect stops at
  // about 0.75. This first look falls before that and the next one, at 1 second, after it.
  StepSeconds(0.5);
  EXPECT_TRUE(Calls().empty()) << "still playing";
  StepSeconds(0.5);
  // Exactly one entry, so one run of the effect frees the toilet once.
  EXPECT_EQ(Calls(), std::vector<std::string>{"EnableFlushing"});
}

}  // namespace
