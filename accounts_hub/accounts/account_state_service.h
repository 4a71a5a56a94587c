#pragma once

namespace Pipwick {

/// Makes `AuthenticationData::Init` the account-state service that the native tools bridge calls at the
/// end of its set-up.
void ProvideAccountState();

}  // namespace Pipwick
