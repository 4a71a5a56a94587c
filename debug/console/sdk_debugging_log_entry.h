#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"

namespace Pipwick {

/// The marker of an SDK row in the SDK logs tab: the row is shown while its service's switch is on, and
/// hidden while it is off or when the service has no switch row.
class SDKDebuggingLogEntry : public engine::Component {
 public:
  /// Every live marker.
  static const std::vector<engine::Ref<SDKDebuggingLogEntry>>& instances();

  int filter = -1;

  void Init(int filter);
  void OnDestroy() override;
};

}  // namespace Pipwick
