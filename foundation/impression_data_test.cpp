/*
 * Fills one record twice, with and without a revenue, and checks the copied fields and the
 * fallback.
 */
#include "foundation/impression_data.h"

#include <gtest/gtest.h>

namespace Pipwick {
namespace {

TEST(ImpressionDataTest, TheMediationRecordFillsIt) {
  platform::ironsource::IronSourceImpressionData record;
  record.adNetwork = "AdMob";
  record.instanceName = "Bidding";
  record.adUnit = "rewarded_video";
  record.revenue = 0.02;
  ImpressionData data;
  data.InitWithIronSource(record);
  EXPECT_EQ(data.ad_platform, "ironSource");
  EXPECT_EQ(data.ad_source, "AdMob");
  EXPECT_EQ(data.ad_unit_name, "Bidding");
  EXPECT_EQ(data.ad_format, "rewarded_video");
  EXPECT_EQ(data.currency, "USD");
  EXPECT_DOUBLE_EQ(data.value, 0.02);

  // `data` still holds 0.02 here, so the zero has to come from the second call and not from the
  // field's initial value.
  record.revenue.reset();
  data.InitWithIronSource(record);
  EXPECT_DOUBLE_EQ(data.value, 0.0);  // no revenue reported
}

}  // namespace
}  // namespace Pipwick
