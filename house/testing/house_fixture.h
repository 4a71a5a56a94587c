#pragma once

#include "ads/ads_components.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/foundation_components.h"
#include "house/house_components.h"
#include "platform/platform_components.h"
#include "shell/shell_components.h"

namespace house::testing {

/// The engine fixture with every component type up to the house's registered.
class HouseFixture : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterPlatformComponents();
    RegisterFoundationComponents();
    RegisterShellComponents();
    RegisterAdsComponents();
    RegisterHouseComponents();
  }
};

}  // namespace house::testing
