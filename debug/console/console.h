#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/time.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick {

class ConsoleTab;
class ContentText;
class ContentSDKDebugging;

/// The console's window: a bar of tab buttons and one panel per tab, side by side under the window. A tab is
/// added from a template (`AddTab`): its panel is named "Tab-" + name and its button "Button-" + name; a
/// button shows its panel and hides the others. The window also turns engine log lines into rows of the
/// Logs tab (`HandleLog`) and version lines into rows of the Versions tab (`LogVersion`).
///
/// The tab bar is a grid of fixed row count: in portrait four columns and as many rows as the tabs need,
/// in landscape one row of every tab. Panels start below the bar and end 50 units above the window's
/// bottom.
///
/// Content values: "navigation_menu_layout", "parent_canvas", "navigation_menu" (refs), "tabButton" (the
/// button template: a `UI.Button` with a `UI.Text` label below it), "buttons_enabled".
class Console : public engine::Component {
 public:
  static constexpr float BUTTON_HEIGHT = 40;
  static constexpr float PANEL_TOP = 96;
  static constexpr float PANEL_ROW_STEP = 48.6f;
  static constexpr float PANEL_BOTTOM = 50;
  static constexpr float BUTTON_SPACING = 8.6f;

  engine::Ref<engine::GridLayoutGroup> navigation_menu_layout;
  engine::Ref<engine::RectTransform> parent_canvas;
  engine::Ref<engine::RectTransform> navigation_menu;

  // The eight default tabs, set when the console is created.
  engine::Ref<ConsoleTab> content_ads;
  engine::Ref<ContentText> content_versions;
  engine::Ref<ContentText> content_logs;
  engine::Ref<ConsoleTab> content_stats;
  engine::Ref<ContentSDKDebugging> content_sdk_debugging;
  engine::Ref<ContentText> content_sdk_debugging_logs;
  engine::Ref<ConsoleTab> content_integration_tests;
  engine::Ref<ConsoleTab> content_saved_data;

  engine::Prefab tabButton;
  std::vector<engine::Ref<engine::GameObject>> custom_tabs_buttons;
  std::vector<engine::Ref<engine::GameObject>> custom_tabs;
  /// Engine log lines become rows; false while paused.
  bool logsActive = true;
  bool buttons_enabled = false;

  /// Makes the tab's panel and button; returns the panel (null, with one log line, without a template).
  engine::GameObject* AddTab(const std::string& name, const engine::Prefab& tabTemplate);
  /// Destroys the first panel and the first button of that name; relays the bar when a button went.
  void RemoveTab(const std::string& name);
  /// One row of the Logs tab: the line, its stack trace, the scene's name and the local time.
  void HandleLog(const std::string& logString, const std::string& stackTrace, int kind);
  /// One row of colour 0 in the Versions tab.
  void LogVersion(const std::string& text);
  void ShowHideButtons();
  void ShowCustomTab(engine::GameObject* tab);
  void HideAllTabs();
  /// Lays the tab bar out for its buttons (objects being destroyed are not counted, so `after_destroying`
  /// changes nothing: a removed button is left out at once).
  void UpdateSizes(bool after_destroying);

  /// The bar's current grid: rows and columns (each at least 1).
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  void Awake() override;
  void Load(const engine::Values& values) override;

 private:
  int rows_ = 1;
  int columns_ = 1;
};

/// The log kind the console's rows use for an engine log line: error 0, warning 2, log 3, exception 4.
int ConsoleLogKind(engine::LogType type);
/// A date as the console's rows write it: yyyy-MM-dd HH:mm:ss.fff.
std::string ConsoleTimestamp(const engine::DateTime& date);

}  // namespace Pipwick
