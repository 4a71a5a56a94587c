#pragma once

#include <string>

namespace Pipwick {

class PlatformUtils {
 public:
  /// The platform's name as store and configuration addresses use it ("android"); `defaultName` is for
  /// platforms without one.
  static std::string GetCurrentPlatformName(const std::string& defaultName = "");
};

}  // namespace Pipwick
