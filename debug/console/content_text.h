#pragma once

#include <string>
#include <vector>

#include "debug/console/console_tab.h"
#include "engine/content.h"
#include "engine/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_action.h"

namespace Pipwick {

/// A text-log tab (Logs, Versions, SDK Debugging Logs): rows made from a row template, coloured by log
/// kind. While shown it keeps at most `rows_limit` rows (the oldest go first, at the next frame); while
/// hidden, at most `HIDDEN_ROWS_LIMIT`, trimmed as rows arrive. The SDK logs tab (`isSDKLogs`) turns the SDK
/// log's lines into rows, oldest first, while it is shown.
///
/// Content values: "transform_content_list" (the row container), "rowTemplate", "scrollRect", "rt",
/// "stop_button_text" (refs, the last may be absent), "log_colors" (five colours by log kind), "rows_limit",
/// "isSDKLogs". Button actions: "ChangePauseState", "SaveLogs", "SaveDebugLogs", "CopyLogs",
/// "CopyDebugLogs".
class ContentText : public ConsoleTab, public engine::IUIActionTarget {
 public:
  static constexpr size_t HIDDEN_ROWS_LIMIT = 1000;
  static constexpr int SCROLL_DOWN_FRAMES = 3;

  engine::Transform* transform_content_list = nullptr;
  engine::Prefab rowTemplate;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::Text> stop_button_text;
  std::vector<engine::Color> log_colors;
  int rows_limit = 50;
  bool isSDKLogs = false;
  int shouldScrollDown = 0;

  /// A row of the text in the colour of kind `color`; `filter` 0 or more marks the row with that SDK
  /// service, -1 for an ordinary row.
  void AddLog(const std::string& text, int color, int filter);
  /// Drains the SDK log into rows (only for the SDK logs tab).
  void FillLogs();
  void ChangePauseState();
  void SaveLogs(bool debug_logs);
  void CopyLogs(bool debug_logs);
  /// Writes the status lines into the log, then returns the text of every row that is not an SDK row.
  std::string GetLogsText();
  /// The text of every SDK row.
  std::string GetDebugLogsText();
  /// The file `SaveLogs` writes, in the persistent data folder.
  static std::string LogsFileName(bool debug_logs);
  int RowCount() const;

  void OnShown() override;
  void Update() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  void Trim(size_t limit);
  void ScrollToBottom();
};

}  // namespace Pipwick
