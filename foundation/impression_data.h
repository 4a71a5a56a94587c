#pragma once

#include <string>

#include "platform/ironsource/iron_source.h"

namespace Pipwick {

/// The revenue data of one ad impression, as a mediation network reports it. Plain data; the ad services
/// fill it from their network's own impression record.
struct ImpressionData {
  std::string ad_platform;
  std::string ad_source;
  std::string ad_unit_name;
  std::string ad_format;
  std::string currency;
  double value = 0;  // revenue

  /// Fills the record from the mediation network's impression record: platform "ironSource", source =
  /// its ad network, unit name = its instance name, format = its ad unit, currency "USD", value = its
  /// revenue (0 when it reports none).
  void InitWithIronSource(const platform::ironsource::IronSourceImpressionData& data);
};

}  // namespace Pipwick
