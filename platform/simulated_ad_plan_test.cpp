/*
 * Checks the order in which queued and default plans are taken, and which host lists Parse accepts
 * or rejects.
 */
#include "platform/simulated_ad_plan.h"

#include "engine/testing/engine_fixture.h"

namespace platform {
namespace {

class AdPlansTest : public engine::testing::EngineFixture {};

TEST_F(AdPlansTest, QueuedPlansComeFirstThenTheDefault) {
  AdPlan closed;
  closed.ending = AdPlan::Ending::ClosedEarly;
  AdPlans::Queue(closed);
  AdPlan fallback;
  fallback.impression = AdPlan::Impression::Never;
  AdPlans::SetDefault(fallback);
  // The one queued plan goes first. The two calls after it both get the fallback, which shows that
  // taking the fallback does not use it up.
  EXPECT_EQ(AdPlans::Next().ending, AdPlan::Ending::ClosedEarly);
  EXPECT_EQ(AdPlans::Next().impression, AdPlan::Impression::Never);
  EXPECT_EQ(AdPlans::Next().impression, AdPlan::Impression::Never);
  EXPECT_EQ(AdPlans::Queued(), 0u);
}

TEST_F(AdPlansTest, HostListsAreRead) {
  using E = AdPlan::Ending;
  using I = AdPlan::Impression;
  // One single-item list and the plan it must give. What the text leaves out comes from the
  // defaults of AdPlan (Early, 15 s), except for the 3 s of a closed ad.
  struct Case {
    const char* text;
    E ending;
    I impression;
    double seconds;
  };
  for (auto [text, ending, impression, seconds] : std::initializer_list<Case>{
           {"watched", E::Watched, I::Early, 15},
           {"closed", E::ClosedEarly, I::Early, 3},
           {"closed:late", E::ClosedEarly, I::Late, 3},
           {"watched:never:30", E::Watched, I::Never, 30},
           {"watched:30", E::Watched, I::Early, 30},
           {"closed:4.5", E::ClosedEarly, I::Early, 4.5},
           {"failed", E::FailedToShow, I::Early, 15},
       }) {
    std::vector<AdPlan> plans;
    std::string error;
    ASSERT_TRUE(AdPlans::Parse(text, plans, error)) << text << ": " << error;
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].ending, ending) << text;
    EXPECT_EQ(plans[0].impression, impression) << text;
    EXPECT_DOUBLE_EQ(plans[0].seconds, seconds) << text;
  }
  std::vector<AdPlan> plans;
  std::string error;
  // Commas separate plans and colons separate the fields of one plan, so this list gives three.
  ASSERT_TRUE(AdPlans::Parse("watched,closed:never,failed", plans, error));
  EXPECT_EQ(plans.size(), 3u);
  // In order: no items, an unknown ending, a word that is no impression, seconds that are no
  // number, negative seconds in the third and in the second place, four fields, and an empty item
  // after the last comma.
  for (const char* bad : {"", "skipped", "watched:soon", "watched:early:x", "watched:early:-1", "watched:-1", "a:b:c:d", "watched,"}) {
    EXPECT_FALSE(AdPlans::Parse(bad, plans, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace platform
