#pragma once

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/subscriptions.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Pipwick {

/// One switch row of the SDK Debugging tab. The switch is saved per service under
/// "SDKDebugging_" + the service's name + "_enabled" (1 on, 0 off); while on, the service is in test mode and
/// its rows in the SDK logs tab are shown. "Enabled" on green, "Disabled" on red.
///
/// Content values: "textTitle", "textButton", "btn", "img" (refs).
class SDKDebuggingEntry : public engine::Component {
 public:
  /// Every live switch row, in creation order.
  static const std::vector<engine::Ref<SDKDebuggingEntry>>& instances();

  engine::Ref<engine::Text> textTitle;
  engine::Ref<engine::Text> textButton;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Image> img;
  int filter = -1;
  bool isEnabled = false;

  void Init(int filter);
  /// The switch's click: flips and saves it, and shows or hides the service's log rows.
  void OnClick();

  void Load(const engine::Values& values) override;
  void OnDestroy() override;

 private:
  void ShowState();
  engine::Subscription click_;
};

}  // namespace Pipwick
