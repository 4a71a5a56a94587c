#pragma once

#include <string>

#include "engine/game_object.h"

namespace Pipwick {

class Console;

/// The base of a console tab's component: the component on a tab panel's root that the tab's owner takes
/// from the panel `DebugConsole::AddTab` returns. A panel is shown only while its tab is chosen, so a tab's
/// frame step runs only then; `OnShown` runs each time the panel is shown (from its enable hook).
///
/// Content type "ConsoleTab": a plain panel with nothing of its own (a default tab that a later library
/// fills).
class ConsoleTab : public engine::Component {
 public:
  /// The window of the live console, or null.
  static Console* TheConsole();

  void OnEnable() override { OnShown(); }
  /// The panel was shown.
  virtual void OnShown() {}
};

/// What the console asks of its Ads tab (the component on the "Ads" panel implements it once a library
/// provides one; until then these calls find nothing to do).
class IConsoleAdsTab {
 public:
  virtual ~IConsoleAdsTab() = default;
  /// The last completed ad's text.
  virtual void SetLastAdInfo(const std::string& text) = 0;
  /// Shows the privacy settings and ad state again.
  virtual void UpdateInfo() = 0;
};

}  // namespace Pipwick
