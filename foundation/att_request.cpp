/*
 * Keeps one callback shared by both calls, so a later Request or GetStatus replaces the earlier
 * one, and the process reset drops it.
 */
#include "foundation/att_request.h"

#include "engine/process_state.h"

namespace Pipwick {
namespace {

ATTRequest::Callback& Stored() {
  static ATTRequest::Callback callback;
  return callback;
}

engine::ProcessState::Registrar reset("Pipwick::ATTRequest", [] { Stored() = nullptr; });

}  // namespace

void ATTRequest::Request(Callback callback) { Stored() = std::move(callback); }
void ATTRequest::GetStatus(Callback callback) { Stored() = std::move(callback); }

}  // namespace Pipwick
