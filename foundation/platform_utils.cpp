/*
 * Returns the store platform name from the application's facts, or the caller's default when it is
 * empty.
 */
#include "foundation/platform_utils.h"

#include "engine/device.h"

namespace Pipwick {

std::string PlatformUtils::GetCurrentPlatformName(const std::string& defaultName) {
  const std::string& name = engine::Application::Facts().storePlatform;
  return name.empty() ? defaultName : name;
}

}  // namespace Pipwick
