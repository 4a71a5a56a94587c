#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui_action.h"
#include "engine/ui/graphic.h"

namespace Pipwick::SubscriptionUI {

/// The root object of the hub screen. The first one registers itself as `instance`; a later one destroys
/// its own object; the registered one clears `instance` when it goes.
class SubscriptionScreenRoot : public engine::Component {
 public:
  static SubscriptionScreenRoot* instance();
  /// Switches the hub screen root on or off when there is one (the game detail screen hides it).
  static void SetEnabled(bool enabled);

  void Awake() override;
  void OnDestroy() override;
};

/// A button's copy of a text to the system clipboard ("CopyCodeToClipboard" in content).
class CopyToClipboardUtility : public engine::Component, public engine::IUIActionTarget {
 public:
  engine::Ref<engine::Text> textField;

  /// Copies the text of `textField`; without one, one log line and the clipboard is left as it was.
  void CopyCodeToClipboard();

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick::SubscriptionUI
