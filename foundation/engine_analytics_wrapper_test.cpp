/*
 * Drives the wrapper against the services simulator, whose options choose how the start goes. Each
 * test sets its options before the first call to instance, because that call begins the start,
 * then steps time until the callbacks have arrived. Results are read from the simulator's records
 * and from the debug log.
 */
#include "foundation/engine_analytics_wrapper.h"

#include "foundation/sdk_debug.h"
#include "foundation/testing/foundation_fixture.h"
#include "platform/engine_services.h"

namespace Pipwick {
namespace {

using platform::EngineServicesSimulator;

class EngineAnalyticsWrapperTest : public testing::FoundationFixture {
 protected:
  // Also checks that each line was logged under the analytics service, so a line from another
  // service fails the test that reads the log.
  static std::vector<std::string> DebugLines() {
    std::vector<std::string> lines;
    for (auto& l : SDKDebug::TakeLogs()) {
      EXPECT_EQ(l.service_name, SDKDebug::ServiceName::EngineAnalytics);
      lines.push_back(l.message);
    }
    return lines;
  }
};

TEST_F(EngineAnalyticsWrapperTest, StartsTheServicesAsksForConsentsAndDeclinesPipl) {
  EngineServicesSimulator::options().requiredConsents = {"PIPL", "GDPR"};
  auto& wrapper = EngineAnalyticsWrapper::instance();
  EXPECT_EQ(SDKDebug::activated_debug_services(), std::vector{SDKDebug::ServiceName::EngineAnalytics});
  // The start needs time to pass, so the wrapper cannot be ready directly after creation.
  EXPECT_FALSE(wrapper.ready());
  StepSeconds(2);
  EXPECT_TRUE(wrapper.ready());
  EXPECT_EQ(EngineServicesSimulator::initializeCalls(), 1);
  // Both consents are required, yet a single answer is recorded: the refusal for PIPL.
  ASSERT_EQ(EngineServicesSimulator::Consents().size(), 1u);
  EXPECT_EQ(EngineServicesSimulator::Consents()[0].identifier, "PIPL");
  EXPECT_FALSE(EngineServicesSimulator::Consents()[0].granted);
  EXPECT_EQ(DebugLines(), (std::vector<std::string>{"[EngineAnalytics] Required Consents:\nPIPL\nGDPR\n",
                                                    "[EngineAnalytics] SDK Initialized"}));
  EngineAnalyticsWrapper::instance();
  EXPECT_EQ(EngineServicesSimulator::initializeCalls(), 1) << "made once";
}

TEST_F(EngineAnalyticsWrapperTest, EventsWaitForTheStartAndGoOutInOrder) {
  auto& wrapper = EngineAnalyticsWrapper::instance();
  // The explicit int64_t and std::string pick the exact variant alternatives, which std::get
  // further down relies on.
  wrapper.TrackCustomEvent("first", platform::AnalyticsParameters{{"level", int64_t{2}}, {"game", std::string("jumper")}});
  wrapper.TrackCustomEvent("second");
  wrapper.TrackCustomEvent("");
  EXPECT_TRUE(EngineServicesSimulator::Events().empty());
  StepSeconds(2);
  const auto& events = EngineServicesSimulator::Events();
  ASSERT_EQ(events.size(), 2u) << "the empty name is dropped";
  EXPECT_EQ(events[0].name, "first");
  EXPECT_EQ(std::get<int64_t>(events[0].parameters.at("level")), 2);
  EXPECT_EQ(events[1].name, "second");
  EXPECT_TRUE(events[1].parameters.empty());
  auto lines = DebugLines();
  // Two lines come from the start and two from the named events; the empty name returns before
  // anything is logged.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "[EngineAnalytics] Tracking event: first, with parameters: \n {\n  \"game\": \"jumper\",\n  \"level\": 2\n}");
  EXPECT_EQ(lines[3], "[EngineAnalytics] Tracking event: second, with parameters: \n {}");

  // No time is stepped before the next check, which shows that a ready wrapper does not queue.
  wrapper.TrackCustomEvent("third");
  EXPECT_EQ(EngineServicesSimulator::Events().size(), 3u) << "at once once ready";
}

TEST_F(EngineAnalyticsWrapperTest, FailedConsentCheckIsLoggedAndTheWrapperStillStarts) {
  EngineServicesSimulator::options().consentCheckFails = true;
  auto& wrapper = EngineAnalyticsWrapper::instance();
  StepSeconds(2);
  EXPECT_TRUE(wrapper.ready());
  EXPECT_EQ(DebugLines(), (std::vector<std::string>{"[EngineAnalytics] Consent check failed (simulated)",
                                                    "[EngineAnalytics] SDK Initialized"}));
}

TEST_F(EngineAnalyticsWrapperTest, ServicesThatFailToStartLeaveEventsUnsent) {
  EngineServicesSimulator::options().initializeSucceeds = false;
  auto& wrapper = EngineAnalyticsWrapper::instance();
  // One event is queued before the failure and one is sent after it, covering both ways through
  // WhenStarted.
  wrapper.TrackCustomEvent("waiting");
  StepSeconds(2);
  wrapper.TrackCustomEvent("later");
  StepSeconds(2);
  EXPECT_FALSE(wrapper.ready());
  EXPECT_TRUE(EngineServicesSimulator::Events().empty());
  EXPECT_TRUE(EngineServicesSimulator::Dropped().empty()) << "nothing even reached the service";
}

}  // namespace
}  // namespace Pipwick
