#pragma once

#include <string>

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
};

}  // namespace Pipwick
