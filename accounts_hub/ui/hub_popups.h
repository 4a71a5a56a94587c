#pragma once

#include <string>

#include "accounts_hub/ui/loading_indicator.h"
#include "accounts_hub/ui/subscription_popup.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

namespace Pipwick::SubscriptionUI {

/// The input blocker that covers a scene while it loads: made once from "Popups/BlockerPopup", then
/// switched on and off. It lives until its scene goes; the next `Open` then makes a new one.
class BlockerPopup : public SubscriptionPopup {
 public:
  static constexpr const char* TEMPLATE = "Popups/BlockerPopup";

  static BlockerPopup* Current();
  static void Open();
  static void Disable();
  static bool IsOpened();

  void Show() override {}
  void Close() override;
  void OnDestroy() override;
};

/// The loading popup with its spinning-dots indicator, made once from "Popups/LoadingPopup". Shown, it
/// starts its indicator; `Disable` fades the indicator out and then switches the popup off (a second
/// `Disable` during that fade is ignored).
class LoadingPopup : public SubscriptionPopup {
 public:
  static constexpr const char* TEMPLATE = "Popups/LoadingPopup";

  engine::Ref<LoadingIndicatorController> loadingIndicatorController;

  static LoadingPopup* Current();
  static void Open();
  static void Disable();
  static void InstantDisable();
  static bool IsOpened();

  void Show() override {}
  void Close() override { Disable(); }
  void OnEnable() override;
  void OnDestroy() override;
  void Load(const engine::Values& values) override;
};

/// A message that drops in from the top edge to just below the top cut-out in 0.35 s, stays `closeAfter`
/// seconds, goes back up in 0.35 s and is destroyed. Each header runs its own course.
class WarningHeaderPopup : public SubscriptionPopup {
 public:
  static constexpr const char* TEMPLATE = "Popups/WarningHeaderPopup";

  engine::Ref<engine::Text> text;
  float closeAfter = 3;

  /// The new header, or null when the template is missing.
  static WarningHeaderPopup* Open(const std::string& message);

  void Show() override;
  void Close() override;
  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick::SubscriptionUI
