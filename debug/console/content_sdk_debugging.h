#pragma once

#include "debug/console/console_tab.h"
#include "engine/content.h"
#include "engine/ref.h"
#include "engine/subscriptions.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/sdk_debug.h"

namespace Pipwick {

/// The SDK Debugging tab: one switch row (`SDKDebuggingEntry`) per registration with `SDKDebug`, for the
/// services registered before the console (from `SDKDebug::activated_debug_services`, in order) and, at
/// once, for those that register later (through `SDKDebug::serviceActivated`, while the tab lives).
///
/// Content values: "rowTemplate", "tList" (the rows' parent), "scroll_rect".
class ContentSDKDebugging : public ConsoleTab {
 public:
  /// The tab, once initialised, or null.
  static ContentSDKDebugging* instance();

  engine::Prefab rowTemplate;
  engine::Transform* tList = nullptr;
  engine::Ref<engine::ScrollRect> scroll_rect;

  /// Becomes `instance` and makes the rows (a second tab destroys itself).
  void Init();
  void InitDebugEntry(SDKDebug::ServiceName service_name);

  void OnShown() override;
  void Load(const engine::Values& values) override;
  void OnDestroy() override;

 private:
  engine::Subscription activated_;
};

}  // namespace Pipwick
