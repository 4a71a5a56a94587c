/*
 * Checks the simulated Firebase SDK: answers come late and on the main thread, readiness decides
 * between dropping and recording, and the collection switch marks events. Each test sets options,
 * makes a request, steps time past the delay and then reads the simulator. Tests that need
 * recorded events first run a dependency check to its end.
 */
#include "platform/firebase_analytics.h"

#include "engine/testing/engine_fixture.h"

namespace platform {
namespace {

class FirebaseSimulatorTest : public engine::testing::EngineFixture {};

TEST_F(FirebaseSimulatorTest, FirebaseDependencyCheckAnswersLaterOnTheMainThread) {
  FirebaseSimulator::options().answerDelaySeconds = 0.25;
  bool answered = false;
  // Starts at a status the check will not give, so Available below can only have come from the
  // callback.
  DependencyStatus status = DependencyStatus::UnavailableOther;
  FirebaseApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    EXPECT_TRUE(engine::MainThread::IsMainThread());
    answered = true;
    status = s;
  });
  EXPECT_FALSE(answered) << "never inside the call";
  EXPECT_EQ(FirebaseApp::DefaultInstance(), nullptr);
  // Half of the 0.25 s delay. Both halves are exact in binary, so they add up to 0.25 without
  // rounding and the second step reaches the deadline.
  StepSeconds(0.125);
  EXPECT_FALSE(answered);
  StepSeconds(0.125);
  EXPECT_TRUE(answered);
  EXPECT_EQ(status, DependencyStatus::Available);
  ASSERT_NE(FirebaseApp::DefaultInstance(), nullptr);
  EXPECT_EQ(FirebaseSimulator::dependencyChecks(), 1);
}

TEST_F(FirebaseSimulatorTest, FirebaseEventsBeforeReadyAreDroppedAndLaterOnesRecorded) {
  FirebaseAnalytics::LogEvent("early");
  EXPECT_EQ(FirebaseSimulator::DroppedBeforeReady(), std::vector<std::string>{"early"});
  // The null callback is allowed: the check still creates the application object, which is all
  // this test needs.
  FirebaseApp::CheckAndFixDependenciesAsync(nullptr);
  StepSeconds(1);
  FirebaseAnalytics::LogEvent("ad_location", "ad_location", std::string("house"));
  // Each literal picks its own Parameter constructor: text, double, and int widened to int64_t.
  // That is why count is read back as int64_t below.
  FirebaseAnalytics::LogEvent("ad_finished", {{"ad_network", "kidoz"}, {"revenue", 0.5}, {"count", 3}});
  ASSERT_EQ(FirebaseSimulator::EventNames(), (std::vector<std::string>{"ad_location", "ad_finished"}));
  const auto& e = FirebaseSimulator::Events()[1];
  ASSERT_EQ(e.parameters.size(), 3u);
  EXPECT_EQ(std::get<std::string>(*e.Find("ad_network")), "kidoz");
  EXPECT_EQ(std::get<double>(*e.Find("revenue")), 0.5);
  EXPECT_EQ(std::get<int64_t>(*e.Find("count")), 3);
  EXPECT_TRUE(LogContains("Firebase Analytics (simulated): event ad_finished (ad_network=\"kidoz\", revenue=0.5, count=3)"));
}

TEST_F(FirebaseSimulatorTest, FirebaseUnavailableDependenciesGiveNoApplication) {
  FirebaseSimulator::options().dependencyStatus = DependencyStatus::UnavailableMissing;
  // Starts as Available, the opposite of the expected result, so the test fails if the callback
  // never runs.
  DependencyStatus status = DependencyStatus::Available;
  FirebaseApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
  StepSeconds(1);
  EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
  EXPECT_STREQ(DependencyStatusName(status), "UnavailableMissing");
  EXPECT_EQ(FirebaseApp::DefaultInstance(), nullptr);
}

TEST_F(FirebaseSimulatorTest, FirebaseCollectionSwitchMarksEvents) {
  FirebaseSimulator::options().collectionEnabledAtStart = false;
  FirebaseApp::CheckAndFixDependenciesAsync(nullptr);
  StepSeconds(1);
  // Logged under the start option, before the switch is used. It is still recorded, but with
  // collected false, and switching on afterwards does not change it.
  FirebaseAnalytics::LogEvent("off");
  FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
  FirebaseAnalytics::LogEvent("on");
  ASSERT_EQ(FirebaseSimulator::Events().size(), 2u);
  EXPECT_FALSE(FirebaseSimulator::Events()[0].collected);
  EXPECT_TRUE(FirebaseSimulator::Events()[1].collected);
}

// The app-instance id arrives later, on the main thread, never inside the call; an SDK without one answers
// nullopt the same way.
TEST_F(FirebaseSimulatorTest, AppInstanceIdAnswersLaterOnTheMainThread) {
  FirebaseSimulator::options().answerDelaySeconds = 0.25;
  for (const char* given : {"instance-7", ""}) {
    FirebaseSimulator::options().appInstanceId = given;
    int answers = 0;
    // Starts with a value, so a nullopt at the end shows that the callback wrote it.
    std::optional<std::string> id = std::string("untouched");
    FirebaseAnalytics::GetAnalyticsInstanceIdAsync([&](std::optional<std::string> got) {
      EXPECT_TRUE(engine::MainThread::IsMainThread());
      ++answers;
      id = std::move(got);
    });
    EXPECT_EQ(answers, 0) << given;
    StepSeconds(0.125);
    EXPECT_EQ(answers, 0) << given;
    StepSeconds(0.125);
    EXPECT_EQ(answers, 1) << given;
    // The first character tells the two passes apart: a real id must come back as given, the other
    // as nullopt.
    EXPECT_EQ(id, *given ? std::optional<std::string>(given) : std::nullopt);
  }
  // One request for each pass; the one that gave no id counts too.
  EXPECT_EQ(FirebaseSimulator::instanceIdRequests(), 2);
}

}  // namespace
}  // namespace platform
