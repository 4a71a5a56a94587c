/*
 * Turns log text into rows of a scrolling tab and exports them to the clipboard or a file. Rows
 * are made in AddLog, which is called directly or by FillLogs as it drains the SDK queue. Old rows
 * are trimmed in Update while the tab is shown and in AddLog while it is hidden, and a trimmed row
 * is lost to the exports as well. GetLogsText first sends status lines through the console, so an
 * export can itself add rows.
 */
#include "debug/console/content_text.h"

#include <algorithm>

#include "ads/ad_services.h"
#include "debug/console/console.h"
#include "debug/console/debug_console.h"
#include "debug/console/log_entry.h"
#include "debug/console/sdk_debugging_log_entry.h"
#include "engine/clipboard.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui/layout.h"
#include "foundation/app_config.h"
#include "foundation/file_wrapper.h"
#include "foundation/sdk_debug.h"

namespace Pipwick {
namespace {

constexpr int ROW_KIND_LOG = 3;

// Reads the registry shared by all text tabs, so an export covers rows of other tabs too,
// whichever tab it is called on.
std::string Rows(bool debug_logs) {
  std::string out;
  for (const auto& row : LogEntry::instances())
    if (row && row->is_debug_log == debug_logs) out += row->full_text + "\n";
  return out;
}

const char* Bool(bool b) { return b ? "True" : "False"; }

// Gives 7 as "07" and 12 as "12"; meant for hours and minutes.
std::string Pad2(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// Null until a debug console with its window exists, so callers check the result.
Console* ConsoleTab::TheConsole() {
  auto* c = DebugConsole::instance();
  return c ? c->console.get() : nullptr;
}

void ContentText::Load(const engine::Values& v) {
  v.Get("transform_content_list", transform_content_list);
  v.Get("rowTemplate", rowTemplate);
  v.Get("scrollRect", scrollRect);
  v.Get("rt", rt);
  v.Get("stop_button_text", stop_button_text);
  v.Get("log_colors", log_colors);
  v.Get("rows_limit", rows_limit);
  v.Get("isSDKLogs", isSDKLogs);
}

int ContentText::RowCount() const { return transform_content_list ? transform_content_list->childCount() : 0; }

void ContentText::AddLog(const std::string& text, int color, int filter) {
  if (!transform_content_list || !rowTemplate) return;
  engine::GameObject* row = engine::Content::Instantiate(rowTemplate, transform_content_list);
  if (!row) return;
  auto* entry = row->GetComponent<LogEntry>();
  if (!entry) {
    // Removed at once, so that a row without an entry is not counted as a child.
    engine::DestroyImmediate(row);
    return;
  }
  if (entry->text) {
    entry->text->text = text;
    // A kind outside the colour list leaves the template's own colour.
    if (color >= 0 && color < static_cast<int>(log_colors.size())) entry->text->color = log_colors[color];
  }
  // Service 0 is a valid filter, so only negative values mean an ordinary row.
  if (filter >= 0) {
    if (auto* marker = row->AddComponent<SDKDebuggingLogEntry>()) marker->Init(filter);
    entry->is_debug_log = true;
  }
  // The text reaches the entry only through its label, so the label must be filled before this
  // call.
  entry->Init();
  // A hidden tab runs no frame step: bound it here, oldest rows first out.
  if (!gameObject()->activeInHierarchy()) {
    Trim(HIDDEN_ROWS_LIMIT);
    return;
  }
  if (scrollRect && rt) {
    float height = rt->rect().height;
    // Follows new rows only when the view is near the bottom, where the position is 0. At a height
    // of 400 the limit is 0.1, so a reader who scrolled further up is left in place. The first
    // test also avoids dividing by zero.
    if (height <= 0 || scrollRect->verticalNormalizedPosition() <= 40 / height) {
      ScrollToBottom();
      shouldScrollDown = SCROLL_DOWN_FRAMES;
    }
  }
}

void ContentText::Trim(size_t limit) {
  if (!transform_content_list) return;
  // Destruction must be immediate: a deferred one would leave the child count unchanged and the
  // loop would never end.
  while (static_cast<size_t>(transform_content_list->childCount()) > limit)
    engine::DestroyImmediate(transform_content_list->GetChild(0)->gameObject());
}

void ContentText::ScrollToBottom() {
  // The new rows must be laid out first, or the bottom would be that of the old content height.
  if (rt) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt.get());
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(0);
}

void ContentText::Update() {
  // A negative limit would become a huge unsigned number, so it is raised to 0. Trimming comes
  // before filling, so rows added below may exceed the limit until the next frame.
  Trim(static_cast<size_t>(std::max(0, rows_limit)));
  FillLogs();
  while (shouldScrollDown > 0) {
    --shouldScrollDown;
    ScrollToBottom();
  }
}

void ContentText::OnShown() {
  FillLogs();
  ScrollToBottom();
  if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
  shouldScrollDown = SCROLL_DOWN_FRAMES;
}

void ContentText::FillLogs() {
  // Taking the lines empties the queue, so another tab must not do it.
  if (!isSDKLogs) return;
  for (const auto& line : SDKDebug::TakeLogs())
    AddLog(line.message + "\n" + ConsoleTimestamp(line.date) + "\n", 0, static_cast<int>(line.service_name));
}

void ContentText::ChangePauseState() {
  Console* console = TheConsole();
  if (!console) return;
  // AddLog does not look at this flag, so rows added directly still appear during a pause.
  console->logsActive = !console->logsActive;
  if (stop_button_text) stop_button_text->text = console->logsActive ? "Pause Logs" : "Continue Logs";
}

std::string ContentText::GetDebugLogsText() { return Rows(true); }

std::string ContentText::GetLogsText() {
  // These lines become rows before the rows are read, which puts them into the returned text.
  // Without a console the existing rows are returned alone.
  if (Console* console = TheConsole()) {
    if (AppConfig::settings) {
      console->HandleLog(std::string("AppConfig.settings.ads_enabled: ") + Bool(AppConfig::settings->ads_enabled), "",
                         ROW_KIND_LOG);
      console->HandleLog(
          std::string("AppConfig.settings.rewarded_ads_enabled: ") + Bool(AppConfig::settings->rewarded_ads_enabled), "",
          ROW_KIND_LOG);
      console->HandleLog(std::string("AppConfig.settings.interstitial_ads_enabled: ") +
                             Bool(AppConfig::settings->interstitial_ads_enabled),
                         "", ROW_KIND_LOG);
    }
    console->HandleLog("AdServices.state: " + std::to_string(AdServices::state), "", ROW_KIND_LOG);
  }
  return Rows(false);
}

void ContentText::CopyLogs(bool debug_logs) {
  engine::Clipboard::SetText(debug_logs ? GetDebugLogsText() : GetLogsText());
  engine::Log::Info("Logs were coppied");
}

// At 9:05 the name ends in "_09:05_logs.txt". Two saves within the same minute get the same name.
std::string ContentText::LogsFileName(bool debug_logs) {
  engine::DateTime now = engine::WallClock::Now();
  return "_" + engine::Application::identifier() + "_" + Pad2(now.Hour()) + ":" + Pad2(now.Minute()) +
         (debug_logs ? "_sdk_logs" : "_logs") + ".txt";
}

void ContentText::SaveLogs(bool debug_logs) {
  std::string text = debug_logs ? GetDebugLogsText() : GetLogsText();
  std::string path = engine::Files::PersistentDataPath() + "/" + LogsFileName(debug_logs);
  // The callback may run after this method has returned, so it holds a copy of the path and does
  // not touch the tab.
  FileWrapper::WriteFileAsync(path, text, [path](FileTaskCode code) {
    if (code == FileTaskCode::Success) {
      engine::Log::Info("Logs were saved in: " + path);
    } else {
      engine::Log::Error("ContentText::SaveLogs: the logs could not be saved in: " + path);
    }
  });
}

bool ContentText::InvokeAction(const std::string& method) {
  if (method == "ChangePauseState") {
    ChangePauseState();
  } else if (method == "SaveLogs") {
    SaveLogs(false);
  } else if (method == "SaveDebugLogs") {
    SaveLogs(true);
  } else if (method == "CopyLogs") {
    CopyLogs(false);
  } else if (method == "CopyDebugLogs") {
    CopyLogs(true);
  } else {
    // Tells the caller that the name is no action of this tab.
    return false;
  }
  return true;
}

}  // namespace Pipwick
