#include "foundation/sdk_seams.h"

#include "engine/device.h"
#include "engine/process_state.h"

namespace Pipwick {
namespace {

SdkSeams Defaults() {
  SdkSeams s;
  s.currentPlatformName = [] {
    const std::string& name = engine::Application::Facts().storePlatform;
    return name.empty() ? std::string("unknown") : name;
  };
  return s;
}

engine::ProcessState::Registrar reset("Pipwick::SdkSeams", [] { SdkSeams::Get() = Defaults(); }, 100);

}  // namespace

SdkSeams& SdkSeams::Get() {
  static SdkSeams seams = Defaults();
  return seams;
}

}  // namespace Pipwick
