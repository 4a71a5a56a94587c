/*
 * Registers a small adapter under the IAccountState interface, so that code holding only the
 * interface can start AuthenticationData without depending on the account headers.
 */
#include "accounts_hub/accounts/account_state_service.h"

#include <memory>

#include "accounts_hub/accounts/authentication_data.h"
#include "engine/services.h"
#include "foundation/sdk_services.h"

namespace Pipwick {
namespace {

class AccountState : public IAccountState {
 public:
  void Init() override { AuthenticationData::Init(); }
};

}  // namespace

void ProvideAccountState() { engine::Services::Provide<IAccountState>(std::make_shared<AccountState>()); }

}  // namespace Pipwick
