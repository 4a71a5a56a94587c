#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/event_system.h"

namespace Pipwick {

/// A store button: a click opens the store page in the in-app browser, or, without a connection, the
/// offline popup, whose try-again button clicks this button again. While an offline popup is up, a
/// further click offline opens none.
///
/// Content values: "customUrl" (opened when not empty), "url_android", "url_amazon", "url_ios" (defaults:
/// the packaged store addresses; only the Android one is read on this platform).
class OpenURL : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr const char* POPUP_TEMPLATE = "PrivacyPolicyPopup";

  OpenURL();
  void Load(const engine::Values& values) override;
  /// The click on the button (the interface's pointer-click event).
  void OnPointerClick();
  void OnPointerClick(engine::PointerEventData& data) override;

  std::string customUrl;
  std::string url_android;
  std::string url_amazon;
  std::string url_ios;
};

}  // namespace Pipwick
