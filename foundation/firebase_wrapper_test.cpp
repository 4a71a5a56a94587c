/*
 * Checks which events reach the simulated Firebase SDK, in what order and with which parameters.
 * Tests load a scene holding the component and step one second, which covers the delayed
 * dependency check, then read the simulator's event list. Start-up tests act before that second
 * has passed; the others call StartFirebase first and begin with an empty list.
 */
#include "foundation/firebase_wrapper.h"

#include "engine/testing/engine_fixture.h"
#include "foundation/foundation_components.h"

namespace Pipwick {
namespace {

using platform::FirebaseSimulator;
using Names = std::vector<std::string>;

class FirebaseWrapperTest : public engine::testing::EngineFixture {
 protected:
  // The foundation types are added to the base set so that the scene text can name
  // "FirebaseWrapper" as a component type.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterFoundationComponents();
  }
  void StartFirebase() {
    LoadScene(R"({"objects": [{"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]}]})");
    StepSeconds(1);
    ASSERT_TRUE(FirebaseWrapper::is_initialized());
    // Clears whatever start-up sent, so that tests can count events from zero.
    FirebaseSimulator::ClearEvents();
  }
};

TEST_F(FirebaseWrapperTest, StartsAfterTheDependencyCheckAndSwitchesCollectionOn) {
  // Collection starts switched off, so finding it on later proves that the wrapper did it.
  FirebaseSimulator::options().collectionEnabledAtStart = false;
  LoadScene(R"({"objects": [{"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]}]})");
  // One frame is enough for Start to run and log, but not for the check to answer, so the status
  // must still be its initial value.
  Step();
  EXPECT_TRUE(LogContains("Initializing Firebase Analytics"));
  EXPECT_FALSE(FirebaseWrapper::firebase_initialized);
  auto* wrapper = engine::FindObjectOfType<FirebaseWrapper>();
  EXPECT_EQ(wrapper->dependency_status, platform::DependencyStatus::UnavailableOther);
  StepSeconds(1);
  EXPECT_TRUE(FirebaseWrapper::firebase_initialized);
  EXPECT_EQ(wrapper->dependency_status, platform::DependencyStatus::Available);
  EXPECT_NE(wrapper->app, nullptr);
  EXPECT_TRUE(FirebaseSimulator::collectionEnabled());
  EXPECT_TRUE(LogContains("Firebase Analytics initialized"));

  // Loads another scene to show that the component's object is not removed with the old one.
  engine::SceneManager::LoadScene("Start");
  Step();
  EXPECT_NE(engine::FindObjectOfType<FirebaseWrapper>(), nullptr) << "kept across scene loads";
}

// With a failed check the flag stays false, so an event sent afterwards must not reach the
// simulator.
TEST_F(FirebaseWrapperTest, UnavailableDependenciesLeaveItSilentForTheRun) {
  FirebaseSimulator::options().dependencyStatus = platform::DependencyStatus::UnavailableUpdaterequired;
  LoadScene(R"({"objects": [{"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]}]})");
  StepSeconds(1);
  EXPECT_FALSE(FirebaseWrapper::is_initialized());
  EXPECT_TRUE(LogContains("Could not resolve all Firebase dependencies: UnavailableUpdaterequired"));
  FirebaseWrapper::TrackGenericEvent("selected_hat_3");
  EXPECT_TRUE(FirebaseSimulator::Events().empty());
}

TEST_F(FirebaseWrapperTest, EventsBeforeReadyAreLostAndNotReplayed) {
  LoadScene(R"({"objects": [{"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]}]})");
  // Sent after the scene load but before a frame is stepped, so the SDK cannot be ready yet.
  FirebaseWrapper::TrackGenericEvent("early");
  FirebaseWrapper::TrackEvent("cat", "act", "lab", 1);
  StepSeconds(1);
  ASSERT_TRUE(FirebaseWrapper::is_initialized());
  EXPECT_TRUE(FirebaseSimulator::Events().empty());
  // The simulator notes events handed to it too early. An empty list shows that the wrapper's own
  // gate stopped them.
  EXPECT_TRUE(FirebaseSimulator::DroppedBeforeReady().empty()) << "the wrapper did not even pass them on";
}

TEST_F(FirebaseWrapperTest, EventsWhenReadyWaitForTheSdkInOrder) {
  // Queued before a component exists, which works because the queue belongs to the class and not
  // to an instance.
  FirebaseWrapper::TrackEventWhenReady("saved_data_recovered", {{"error_cause", "data_path_changed"}});
  FirebaseWrapper::TrackEventWhenReady("second", {});
  LoadScene(R"({"objects": [{"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]}]})");
  StepSeconds(1);
  ASSERT_EQ(FirebaseSimulator::EventNames(), (Names{"saved_data_recovered", "second"}));
  EXPECT_EQ(std::get<std::string>(*FirebaseSimulator::Events()[0].Find("error_cause")), "data_path_changed");
  FirebaseWrapper::TrackEventWhenReady("third", {});
  // No frame is stepped in between, so the event must have been sent within the call.
  EXPECT_EQ(FirebaseSimulator::EventNames().back(), "third") << "sent at once once ready";
}

TEST_F(FirebaseWrapperTest, EventsWhenReadyKeepOnlyTheNewestWhileWaiting) {
  // Raises e0 to e104, five more than the limit of 100. Each of the last five pushes out the
  // oldest, so e0 to e4 are lost and e5 to e104 remain in order.
  for (size_t i = 0; i < FirebaseWrapper::MAX_WAITING_EVENTS + 5; ++i)
    FirebaseWrapper::TrackEventWhenReady("e" + std::to_string(i), {});
  LoadScene(R"({"objects": [{"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]}]})");
  StepSeconds(1);
  auto names = FirebaseSimulator::EventNames();
  ASSERT_EQ(names.size(), FirebaseWrapper::MAX_WAITING_EVENTS);
  EXPECT_EQ(names.front(), "e5");
  EXPECT_EQ(names.back(), "e" + std::to_string(FirebaseWrapper::MAX_WAITING_EVENTS + 4));
}

TEST_F(FirebaseWrapperTest, TrackEventSendsCategoryWithActionLabelAndValue) {
  StartFirebase();
  FirebaseWrapper::TrackEvent("Minigame", "Jumper", std::nullopt, 12);
  ASSERT_EQ(FirebaseSimulator::Events().size(), 1u);
  const auto& e = FirebaseSimulator::Events()[0];
  EXPECT_EQ(e.name, "Minigame");
  ASSERT_EQ(e.parameters.size(), 3u);
  EXPECT_EQ(std::get<std::string>(*e.Find("action")), "Jumper");
  // The missing label is still sent, as empty text, which keeps the parameter count at 3.
  EXPECT_EQ(std::get<std::string>(*e.Find("label")), "");
  // The get would throw if the value had been stored as an integer, so this checks the type as
  // well as the number.
  EXPECT_EQ(std::get<double>(*e.Find("value")), 12.0);
}

TEST_F(FirebaseWrapperTest, AdImpressionWithAndWithoutRecordAndMilestones) {
  StartFirebase();
  // 9 is no milestone and there is no record, so one event with the three basic parameters is
  // expected.
  FirebaseWrapper::TrackAdImpressionEvent("IronSource", "video", "9", nullptr);
  ASSERT_EQ(FirebaseSimulator::EventNames(), Names{"ad_finished"});
  EXPECT_EQ(FirebaseSimulator::Events()[0].parameters.size(), 3u);
  EXPECT_EQ(std::get<std::string>(*FirebaseSimulator::Events()[0].Find("finished_count")), "9");

  FirebaseSimulator::ClearEvents();
  // The record says EUR on purpose, to show that the currency sent does not come from it.
  ImpressionData data{"ironSource", "AdMob", "rewarded_main", "rewarded_video", "EUR", 0.012};
  FirebaseWrapper::TrackAdImpressionEvent("IronSource", "video", "10", &data);
  ASSERT_EQ(FirebaseSimulator::EventNames(), (Names{"ad_finished", "ad_finished_10"}));
  const auto& e = FirebaseSimulator::Events()[0];
  // Three basic parameters plus six from the impression block.
  ASSERT_EQ(e.parameters.size(), 9u);
  EXPECT_EQ(std::get<std::string>(*e.Find("ad_platform")), "ironSource");
  EXPECT_EQ(std::get<std::string>(*e.Find("ad_source")), "AdMob");
  EXPECT_EQ(std::get<std::string>(*e.Find("ad_unit_name")), "rewarded_main");
  EXPECT_EQ(std::get<std::string>(*e.Find("ad_format")), "rewarded_video");
  EXPECT_EQ(std::get<std::string>(*e.Find("currency")), "USD") << "whatever the record says";
  EXPECT_EQ(std::get<double>(*e.Find("revenue")), 0.012);

  FirebaseSimulator::ClearEvents();
  // 11 is just past a milestone: only an exact match sends the extra event.
  FirebaseWrapper::TrackAdImpressionEvent("IronSource", "video", "11", nullptr);
  EXPECT_EQ(FirebaseSimulator::EventNames(), Names{"ad_finished"});
}

// Runs each count through both milestone rules. The two lists overlap only at 10 and 20; 30, 40
// and 50 count only for the general one, and small steps such as 2 or 15 only for the first day.
// Text that is not wholly a number, such as "10x", must match neither.
TEST_F(FirebaseWrapperTest, MilestoneAndFirstDayThresholds) {
  StartFirebase();
  struct Case {
    const char* count;
    bool milestone;
    bool firstDay;
  };
  for (auto [count, milestone, firstDay] : std::initializer_list<Case>{
           {"2", false, true}, {"4", false, true}, {"6", false, true}, {"8", false, true}, {"10", true, true},
           {"15", false, true}, {"20", true, true}, {"25", false, true}, {"30", true, false}, {"40", true, false},
           {"50", true, false}, {"3", false, false}, {"60", false, false}, {"ten", false, false}, {"", false, false},
           {"10x", false, false}}) {
    // Cleared before each call, so the list holds the result of that call alone.
    FirebaseSimulator::ClearEvents();
    FirebaseWrapper::TrackAdImpressionMilestoneEvents(count);
    EXPECT_EQ(FirebaseSimulator::EventNames(), milestone ? Names{std::string("ad_finished_") + count} : Names{})
        << count;
    FirebaseSimulator::ClearEvents();
    FirebaseWrapper::TrackAdFirst24hImpressions(0, count);
    EXPECT_EQ(FirebaseSimulator::EventNames(), firstDay ? Names{std::string("ad_finished_24h_") + count} : Names{})
        << count;
  }
  FirebaseSimulator::ClearEvents();
  FirebaseWrapper::TrackAdFirst24hImpressions(1, "2");
  // A negative day count is still treated as the first day, while day 1 is already too late.
  FirebaseWrapper::TrackAdFirst24hImpressions(-1, "4");
  EXPECT_EQ(FirebaseSimulator::EventNames(), Names{"ad_finished_24h_4"}) << "a later day sends nothing";
}

TEST_F(FirebaseWrapperTest, ImpressionDayAndGenericEvents) {
  StartFirebase();
  FirebaseWrapper::TrackAdImpressionDay("3");
  FirebaseWrapper::TrackGenericEvent("selected_hat_2");
  ASSERT_EQ(FirebaseSimulator::EventNames(), (Names{"ad_impression_day", "selected_hat_2"}));
  // The day arrives as text, just as it was passed in, not as a number.
  EXPECT_EQ(std::get<std::string>(*FirebaseSimulator::Events()[0].Find("day")), "3");
  EXPECT_TRUE(FirebaseSimulator::Events()[1].parameters.empty());
}

}  // namespace
}  // namespace Pipwick
