#include "engine/event.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/subscriptions.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class EventTest : public testing::EngineFixture {};

// A subscriber that outlives its event (a static service list destroyed after the client it listened to)
// removes nothing and touches nothing: the event, destroyed or assigned over, is gone for it.
TEST_F(EventTest, RemovingFromAnEventThatIsGoneIsANoOp) {
  int calls = 0;
  auto event = std::make_unique<Event<int>>();
  Subscription destroyed = event->Subscribe([&](int) { ++calls; });
  Subscription tracked = event->Track(event->Add([&](int) { ++calls; }));
  event->Invoke(1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(destroyed.EventAlive());
  event.reset();
  EXPECT_FALSE(destroyed.EventAlive());
  EXPECT_FALSE(tracked.EventAlive());
  destroyed.Reset();  // under the address sanitizer, a use of the freed list fails here
  EXPECT_EQ(destroyed.id(), 0);

  // Assigned over, as a service's state is by a process-state reset: the old handle leaves the new
  // event's callbacks alone.
  Event<int> service;
  Subscription old = service.Subscribe([&](int) { calls += 10; });
  service = Event<int>{};
  int fresh = 0;
  service.Add([&](int) { ++fresh; });
  EXPECT_FALSE(old.EventAlive());
  old.Reset();
  service.Invoke(1);
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(calls, 2);
}

TEST_F(EventTest, ASubscriptionRemovesItsCallbackWhenItGoesAndMovesWithItsOwner) {
  Event<int> event;
  std::vector<std::string> heard;
  {
    Subscription scoped = event.Subscribe([&](int) { heard.push_back("scoped"); });
    event.Invoke(1);
  }
  Subscription first = event.Subscribe([&](int) { heard.push_back("first"); });
  Subscription moved = std::move(first);
  EXPECT_EQ(first.id(), 0);
  first.Reset();  // an emptied handle removes nothing
  event.Invoke(2);
  moved = event.Subscribe([&](int) { heard.push_back("second"); });  // the first callback goes
  event.Invoke(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"scoped", "first", "second"}));
  EXPECT_EQ(event.Count(), 1u);
}

// An id kept from before a process-state reset names a registration of the old process: removing it from
// the fresh event must not take the fresh subscriber's callback.
TEST_F(EventTest, IdsStayUniqueAcrossAProcessReset) {
  int stale = SceneManager::sceneLoaded().Add([](Scene, LoadSceneMode) {});
  RestartProcess();
  std::vector<std::string> loaded;
  int fresh = SceneManager::sceneLoaded().Add([&](Scene scene, LoadSceneMode) { loaded.push_back(scene.name()); });
  EXPECT_NE(fresh, stale);
  SceneManager::sceneLoaded().Remove(stale);
  LoadScene(R"({"objects": []})", "Fresh");
  EXPECT_EQ(loaded, std::vector<std::string>{"Fresh"});

  Event<> a, b;
  EXPECT_NE(a.Add([] {}), b.Add([] {})) << "one counter for every event";
}

// An event destroyed while it runs (a callback that resets the service holding it) calls nothing more.
TEST_F(EventTest, AnEventDestroyedDuringItsWalkCallsNoLaterCallback) {
  auto event = std::make_unique<Event<>>();
  std::vector<std::string> heard;
  event->Add([&] {
    heard.push_back("first");
    event.reset();
  });
  event->Add([&] { heard.push_back("second"); });
  event->Invoke();
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

// A copy starts with the same callbacks and goes its own way.
TEST_F(EventTest, ACopyIsAListOfItsOwn) {
  Event<> original;
  int calls = 0;
  int id = original.Add([&] { ++calls; });
  Event<> copy = original;
  copy.Remove(id);
  original.Invoke();
  copy.Invoke();
  EXPECT_EQ(calls, 1);
  copy.Add([&] { calls += 10; });
  original.Invoke();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(copy.Count(), 1u);
}

// An owner's subscriptions go quiet together: handlers on events are removed, guarded callbacks held
// elsewhere call nothing, kept removals run newest first, and an event already gone is no obstacle.
TEST_F(EventTest, SubscriptionsUndoEverythingTheirOwnerRegistered) {
  std::vector<std::string> calls;
  Event<int> kept;
  auto gone = std::make_unique<Event<>>();
  std::function<void()> heldElsewhere;
  {
    Subscriptions subscriptions;
    subscriptions.Add(kept, [&](int v) { calls.push_back("kept " + std::to_string(v)); });
    subscriptions.Add(*gone, [&] { calls.push_back("gone"); });
    heldElsewhere = subscriptions.Guard([&] { calls.push_back("guarded"); });
    subscriptions.Keep([&] { calls.push_back("undo 1"); });
    subscriptions.Keep([&] { calls.push_back("undo 2"); });
    kept.Invoke(1);
    heldElsewhere();
    gone.reset();
  }
  kept.Invoke(2);
  heldElsewhere();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept 1", "guarded", "undo 2", "undo 1"}));
  EXPECT_TRUE(kept.Empty());
}

}  // namespace
}  // namespace engine
