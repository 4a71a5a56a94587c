#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_action.h"

/// One message panel that any scene can show for a few seconds. The component sits on the panel's own
/// object: showing and hiding the panel is activating and deactivating that object. The panel shows its own
/// fixed text. The latest panel created is the one the static calls reach; it lives with its scene.
///
/// Content binds "HideOnClick" to the panel's button.
class GlobalMessage : public engine::Component, public engine::IUIActionTarget {
 public:
  /// The panel the static calls reach, or null.
  static GlobalMessage* instance();

  /// Seconds a shown panel stays up.
  float visibleTime = 3;
  /// Seconds the panel has been up (game time).
  float visibleTimer = 0;

  /// Shows the panel and restarts its timer. `message` is not displayed.
  static void Show(const std::string& message);
  /// Hides the panel and resets its timer.
  static void Hide();
  /// True when a panel exists and is shown.
  static bool IsActive();
  /// The panel's own click handler: hides it.
  void HideOnClick();

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetShown(bool shown);
};
