// Taps on countdown widgets, as touch routing hands them on to the house.
#include <string>
#include <vector>

#include "engine/tasks.h"
#include "foundation/saved_data.h"
#include "shell/house_services.h"
#include "shell/input/touch_receivers.h"
#include "shell/input/touchable.h"
#include "shell/testing/shell_fixture.h"
#include "shell/timers/timer.h"

namespace {

using engine::GameObject;

// Stands in for the house behind the touch code. Only the two popup calls leave a trace; the other
// answers are fixed so that nothing holds a tap back: touch is never blocked and no object is
// being dragged.
class FakeHouse : public engine::Component, public IHouseTouchServices {
 public:
  bool machineWorking = false;
  // Popup calls in the order they came. The tests compare the whole list, so a second popup from
  // one tap would fail them too.
  std::vector<std::string> calls;
  bool IsTouchBlocked() const override { return false; }
  float RoomWidthLeft() const override { return 10; }
  float RoomWidthRight() const override { return 10; }
  bool IsDraggingObject() const override { return false; }
  void AddCoins(int, engine::Vector3) override {}
  void SetCoinAsTaken(GameObject*) override {}
  void RemoveTrashAndSave(const std::shared_ptr<TrashData>&) override {}
  void SpawnPoof(engine::Vector3) override {}
  void OpenWatchAdGetCoinsPopUp() override {}
  bool IsMatchingMachineWorking() const override { return machineWorking; }
  void OpenAdToSkipMatching() override { calls.push_back("OpenAdToSkipMatching"); }
  // The egg's object name goes into the record, giving "OpenWatchAdToSpeedUpPopUp Egg3", so a test
  // also sees which egg was handed over.
  void OpenWatchAdToSpeedUpPopUp(engine::Component* egg) override {
    calls.push_back("OpenWatchAdToSpeedUpPopUp " + egg->name());
  }
};

// An egg whose hatch countdown is a real widget.
class FakeEgg : public engine::Component, public IEggTouch {
 public:
  // Set by the test once MakeTimer returns. The methods below dereference it without a check, so
  // nothing may ask the egg about its countdown before then.
  engine::Ref<Timer> timer;
  bool egg = true;
  bool IsEgg() const override { return egg; }
  bool IsTimerStarted() const override { return timer->started; }
  double TimerRemaining() const override { return timer->GetRemainingTime(); }
  void DisableTimerTouchCollider() override { timer->myCollider->SetEnabled(false); }
};

class TimerTouchTest : public shell::testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Pipwick::SavedData::Init();
    // Jobs in the pool may post work to the main thread, so the pool is emptied first and the
    // posted work run after it.
    engine::TaskPool::WaitIdle();
    engine::MainThread::Drain();
    house = GameObject::Create("House")->AddComponent<FakeHouse>();
    // Each test gets a new house, so its call list starts empty and machineWorking starts false.
    HouseServices::Set(HouseServices::house, house);
  }
  // The widget lifts itself out of its holder, so it ends up right under the egg.
  Timer* MakeTimer(GameObject* egg, bool matching) {
    auto* holder = GameObject::Create("Display");
    holder->transform()->SetParent(egg ? egg->transform() : nullptr);
    auto* go = GameObject::Create("Countdown");
    go->transform()->SetParent(holder->transform());
    go->SetActive(false);  // creation runs when it is activated, under its holder
    auto* timer = go->AddComponent<Timer>();
    // Set while the object is still inactive, so that the widget's creation code already sees
    // which kind of countdown it is.
    timer->matchingTimer = matching;
    go->SetActive(true);
    Step();  // the widget adds its touch box and touchable when it starts
    return timer;
  }
  void Tap(Timer* timer) {
    // The touch goes straight to the widget's Touchable, with no search for what lies under a
    // screen point, so the zero position does not matter.
    auto record = std::make_shared<PipTouch>(0.0f, 0.0f, nullptr);
    timer->GetComponent<Touchable>()->Touch(record);
  }
  FakeHouse* house = nullptr;
};

TEST_F(TimerTouchTest, ARunningEggCountdownOpensTheSpeedUpPopup) {
  auto* eggObject = GameObject::Create("Egg3");
  auto* egg = eggObject->AddComponent<FakeEgg>();
  egg->timer = MakeTimer(eggObject, false);
  ASSERT_EQ(egg->timer->transform()->parent(), eggObject->transform());
  egg->timer->SetTime(600.0, false, "EggStart3");
  Step();
  Tap(egg->timer);
  EXPECT_EQ(house->calls, std::vector<std::string>{"OpenWatchAdToSpeedUpPopUp Egg3"});
  EXPECT_TRUE(egg->timer->myCollider->enabled());
}

TEST_F(TimerTouchTest, AnEndedEggCountdownStopsTakingTaps) {
  auto* eggObject = GameObject::Create("Egg3");
  auto* egg = eggObject->AddComponent<FakeEgg>();
  egg->timer = MakeTimer(eggObject, false);
  // A quarter second runs out within the half second stepped below, leaving about -0.25 s. The tap
  // therefore meets a countdown that has ended but that no one has picked up yet.
  egg->timer->SetTime(0.25, false, "EggStart3");
  StepSeconds(0.5);
  ASSERT_LT(egg->timer->GetRemainingTime(), 0);
  Tap(egg->timer);
  EXPECT_TRUE(house->calls.empty());
  EXPECT_FALSE(egg->timer->myCollider->enabled());
  EXPECT_TRUE(egg->timer->IsDone()) << "the end is left for the egg to pick up";
}

TEST_F(TimerTouchTest, TheMachineCountdownOpensTheSkipPopupOnlyWhileTheMachineWorks) {
  Timer* timer = MakeTimer(nullptr, true);
  Tap(timer);
  EXPECT_TRUE(house->calls.empty());
  // The same widget is tapped again with only this flag changed, which shows that the house is
  // asked at each tap and not once at creation.
  house->machineWorking = true;
  Tap(timer);
  EXPECT_EQ(house->calls, std::vector<std::string>{"OpenAdToSkipMatching"});
}

}  // namespace
