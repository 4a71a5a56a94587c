/*
 * Holds the one process-wide set of hooks, created with its defaults on first use and overwritten
 * with them on reset.
 */
#include "foundation/sdk_seams.h"

#include "engine/process_state.h"

namespace Pipwick {
namespace {

SdkSeams Defaults() { return SdkSeams{}; }

engine::ProcessState::Registrar reset("Pipwick::SdkSeams", [] { SdkSeams::Get() = Defaults(); }, 100);

}  // namespace

SdkSeams& SdkSeams::Get() {
  static SdkSeams seams = Defaults();
  return seams;
}

}  // namespace Pipwick
