/*
 * Overwrites all six fields on each call, so a reused record keeps nothing from the impression
 * before it.
 */
#include "foundation/impression_data.h"

namespace Pipwick {

void ImpressionData::InitWithIronSource(const platform::ironsource::IronSourceImpressionData& data) {
  ad_platform = "ironSource";
  ad_source = data.adNetwork;
  ad_unit_name = data.instanceName;
  ad_format = data.adUnit;
  currency = "USD";
  value = data.revenue.value_or(0);
}

}  // namespace Pipwick
