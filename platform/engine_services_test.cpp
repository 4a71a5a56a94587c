/*
 * Drives the simulated services through start, failure, consent and event recording, moving time
 * with StepSeconds so that the delayed answers arrive. Options are set before the call they
 * affect, and results are read from callbacks, the simulator's lists and the log.
 */
#include "platform/engine_services.h"

#include "engine/testing/engine_fixture.h"

namespace platform {
namespace {

class EngineServicesTest : public engine::testing::EngineFixture {};

TEST_F(EngineServicesTest, EngineServicesStartAsynchronouslyAndAnswerEveryCaller) {
  int answers = 0;
  // Adding the flag counts successes only, so an answer with false would leave the total short.
  EngineServices::InitializeAsync([&](bool ok, const std::string&) { answers += ok; });
  EngineServices::InitializeAsync([&](bool ok, const std::string&) { answers += ok; });
  EXPECT_EQ(EngineServices::State(), ServicesInitializationState::Initializing);
  // One second is more than the default 0.5 s start delay, so both queued callers are answered
  // within it.
  StepSeconds(1);
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(EngineServices::State(), ServicesInitializationState::Initialized);
  // The services are already started, so this call takes the known-outcome path and is answered on
  // the next frame without the start delay.
  EngineServices::InitializeAsync([&](bool ok, const std::string&) { answers += ok; });
  EXPECT_EQ(answers, 2) << "not inside the call";
  Step();
  EXPECT_EQ(answers, 3);
}

TEST_F(EngineServicesTest, EngineServicesFailedStartIsReported) {
  EngineServicesSimulator::options().initializeSucceeds = false;
  std::string error;
  EngineServices::InitializeAsync([&](bool ok, const std::string& e) { error = ok ? "" : e; });
  StepSeconds(1);
  EXPECT_EQ(error, "Services initialization failed (simulated)");
  // A failed start counts as not initialized, so the event goes to the dropped list.
  EngineAnalyticsService::CustomData("x", {});
  EXPECT_EQ(EngineServicesSimulator::Dropped(), std::vector<std::string>{"x"});
}

TEST_F(EngineServicesTest, EngineAnalyticsConsentsAndEvents) {
  EngineServicesSimulator::options().requiredConsents = {"PIPL"};
  // A null callback is accepted: the start still runs, with nobody queued for the answer.
  EngineServices::InitializeAsync(nullptr);
  StepSeconds(1);
  std::vector<std::string> consents;
  EngineAnalyticsService::CheckForRequiredConsents([&](const std::vector<std::string>& c) { consents = c; }, nullptr);
  StepSeconds(1);
  EXPECT_EQ(consents, std::vector<std::string>{"PIPL"});
  EngineAnalyticsService::ProvideOptInConsent("PIPL", false);
  ASSERT_EQ(EngineServicesSimulator::Consents().size(), 1u);
  EXPECT_FALSE(EngineServicesSimulator::Consents()[0].granted);

  // The explicit int64_t selects the whole-number alternative, which the std::get below needs.
  EngineAnalyticsService::CustomData("level_done", {{"level", int64_t{3}}, {"name", std::string("jumper")}});
  ASSERT_EQ(EngineServicesSimulator::Events().size(), 1u);
  EXPECT_EQ(std::get<int64_t>(EngineServicesSimulator::Events()[0].parameters.at("level")), 3);
  EXPECT_TRUE(LogContains("Engine Analytics (simulated): event level_done (level=3, name=\"jumper\")"));

  EngineAnalyticsService::OptOut();
  EngineAnalyticsService::CustomData("after_opt_out", {});
  // The count stays at 1 because the event sent after the opt-out was dropped.
  EXPECT_EQ(EngineServicesSimulator::Events().size(), 1u);
}

TEST_F(EngineServicesTest, EngineAnalyticsConsentQueryCanFail) {
  EngineServicesSimulator::options().consentCheckFails = true;
  // The services must start properly here. Otherwise the query would fail earlier with the "not
  // initialized" message and never reach consentError.
  EngineServices::InitializeAsync(nullptr);
  StepSeconds(1);
  std::string failure;
  EngineAnalyticsService::CheckForRequiredConsents(nullptr, [&](const std::string& m) { failure = m; });
  StepSeconds(1);
  EXPECT_EQ(failure, "Consent check failed (simulated)");
}

}  // namespace
}  // namespace platform
