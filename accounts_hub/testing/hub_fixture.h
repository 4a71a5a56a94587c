#pragma once

#include "accounts_hub/accounts_hub_components.h"
#include "house/testing/house_fixture.h"

namespace accounts_hub::testing {

/// The engine fixture with every component type up to the accounts and games hub's registered.
class HubFixture : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    RegisterAccountsHubComponents();
  }
};

}  // namespace accounts_hub::testing
