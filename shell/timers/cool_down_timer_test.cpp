/*
 * Checks which objects a running cooldown blocks and how it ends. Small fake components supply the
 * toy, ball pit, box and bed interfaces that the timer looks for on an object, so no real house
 * objects are needed. The blocking tests never step a frame, so their cooldowns cannot run out;
 * the later tests step game time to reach the end.
 */
#include "shell/timers/cool_down_timer.h"

#include <cmath>

#include "shell/house_objects.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::GameObject;

// Only `toy_type()` matters to the timer; the other overrides are empty because the interface
// demands them.
class FakeToy : public engine::Component, public IToyBase {
 public:
  ToyType type = ToyType::Slide;
  ToyType toy_type() const override { return type; }
  void EquipToy(engine::Component*, bool) override {}
  void OnContactEnter(const engine::Collision&) override {}
  void SetBeginPos(engine::Vector3) override {}
  void BeginRemove() override {}
};
// Being a toy as well as a pit, it can be blocked by either rule, so the tests have to choose toy
// types that tell the two apart.
class FakeBallPit : public FakeToy, public IToyBallPit {};
class FakeBox : public FakeToy, public IToyBox {};
// Has no toy interface, so only the bed rule can block it.
class FakeBed : public engine::Component, public IBedBehaviour {
 public:
  void OnContactEnter(const engine::Collision&) override {}
};

class CoolDownTimerTest : public shell::testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    cooldown = GameObject::Create("Pet")->AddComponent<CoolDownTimer>();
  }
  static GameObject* Toy(const char* name, ToyType type) {
    auto* go = GameObject::Create(name);
    go->AddComponent<FakeToy>()->type = type;
    return go;
  }
  // Like Toy, but for the fakes that carry a second interface; T needs a `type` member.
  template <class T>
  static GameObject* Make(const char* name, ToyType type) {
    auto* go = GameObject::Create(name);
    go->AddComponent<T>()->type = type;
    return go;
  }
  static GameObject* Bed(const char* name) {
    auto* go = GameObject::Create(name);
    go->AddComponent<FakeBed>();
    return go;
  }
  CoolDownTimer* cooldown = nullptr;
};

TEST_F(CoolDownTimerTest, ToysOfOneKindCountAsTheSameToy) {
  GameObject* slide = Toy("Slide", ToyType::Slide);
  cooldown->StartTimer(slide);
  EXPECT_EQ(cooldown->state, TimerState::Counting);
  EXPECT_FLOAT_EQ(cooldown->assignedTime, 2.5f) << "the default length";
  EXPECT_FALSE(cooldown->IsCoolDownCompleteForObject(slide));
  EXPECT_FALSE(cooldown->IsCoolDownCompleteForObject(Toy("Slide2", ToyType::Slide)));
  EXPECT_TRUE(cooldown->IsCoolDownCompleteForObject(Toy("Skate", ToyType::Skate)));
  EXPECT_TRUE(cooldown->IsCoolDownCompleteForObject(Bed("Bed")));
  EXPECT_TRUE(cooldown->IsCoolDownCompleteForObject(GameObject::Create("Food")));
  // With no object to look at, neither side matches and the answer is free.
  EXPECT_TRUE(cooldown->IsCoolDownCompleteForObject(nullptr));
}

TEST_F(CoolDownTimerTest, EveryBedBallPitAndBoxIsBlockedByOneOfItsKind) {
  struct Case {
    GameObject* before;
    GameObject* next;
    bool free;
  };
  GameObject* bed = Bed("Bed");
  GameObject* pit = Make<FakeBallPit>("Pit", ToyType::BallPit);
  GameObject* box = Make<FakeBox>("Box", ToyType::Box);
  GameObject* slide = Toy("Slide", ToyType::Slide);
  // The second pit is given Cannon and the second box Plane, so their toy types differ from the
  // first ones. The toy type rule alone would free them, which shows that the pit and box rules do
  // the blocking. In the last case the object left is a slide, so the pit rule does not come into
  // play.
  for (auto [before, next, free] : std::initializer_list<Case>{{bed, Bed("Bed2"), false},
                                                              {bed, slide, true},
                                                              {pit, Make<FakeBallPit>("Pit2", ToyType::Cannon), false},
                                                              {pit, box, true},
                                                              {box, Make<FakeBox>("Box2", ToyType::Plane), false},
                                                              {box, bed, true},
                                                              {slide, pit, true}}) {
    // Each start replaces the previous object, so the cases need no reset in between.
    cooldown->StartTimer(before, 60);
    EXPECT_EQ(cooldown->IsCoolDownCompleteForObject(next), free) << before->name() << " then " << next->name();
  }
}

// A pet that left a bed 30 s ago cannot take any bed; after 60 s it can.
TEST_F(CoolDownTimerTest, ACooldownEndsByItselfAfterItsLength) {
  GameObject* bed = Bed("Bed");
  cooldown->StartTimer(bed, 60);
  // The timer stands at about 30 of 60 seconds, so a different bed is still blocked.
  StepSeconds(30);
  EXPECT_FALSE(cooldown->IsCoolDownCompleteForObject(Bed("Other")));
  // Reaching the length is enough, as the timer ends at greater or equal.
  StepSeconds(30);
  EXPECT_EQ(cooldown->state, TimerState::None);
  EXPECT_FALSE(cooldown->timerObject);
  EXPECT_EQ(cooldown->timer, 0);
  EXPECT_TRUE(cooldown->IsCoolDownCompleteForObject(bed));
}

TEST_F(CoolDownTimerTest, TheDefaultLengthAppliesToANotANumberAndCompleteEndsAtOnce) {
  // Set before the start, because StartTimer copies the length; a later change to `time` would not
  // affect a running cooldown.
  cooldown->time = 0.5f;
  cooldown->StartTimer(Toy("Slide", ToyType::Slide), std::nanf(""));
  EXPECT_FLOAT_EQ(cooldown->assignedTime, 0.5f);
  StepSeconds(0.25);
  EXPECT_EQ(cooldown->state, TimerState::Counting);
  // The two quarters add up to 0.5 s, the whole length.
  StepSeconds(0.25);
  EXPECT_EQ(cooldown->state, TimerState::None);
  cooldown->StartTimer(Toy("Skate", ToyType::Skate));
  // Complete goes through Reset, so the state becomes None and not Completed.
  cooldown->Complete();
  EXPECT_EQ(cooldown->state, TimerState::None);
  EXPECT_FALSE(cooldown->timerObject);
}

}  // namespace
