/*
 * Builds and lays out the console window. Adding or removing a tab changes the two lists of panels
 * and buttons and then recomputes the grid, on which both the button size and the top edge of the
 * panels depend. A button's handler hides the panels before it shows its own. Log and version
 * lines go the other way, from the callers into the rows of their text tabs, and are dropped when
 * that tab is not set.
 */
#include "debug/console/console.h"

#include <algorithm>
#include <cmath>

#include "debug/console/content_text.h"
#include "engine/culture.h"
#include "engine/device.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace Pipwick {
namespace {

constexpr int ROW_KIND_ERROR = 0;

// The edges of a rectangle relative to its anchors (left/bottom and right/top offsets).
engine::Vector2 OffsetMin(const engine::RectTransform* r) {
  // With x = 10, width 100 and pivot 0.5 the left offset is 10 - 50 = -40.
  return {r->anchoredPosition.x - r->sizeDelta.x * r->pivot.x, r->anchoredPosition.y - r->sizeDelta.y * r->pivot.y};
}
// The same rectangle has the right offset 10 + 100 * 0.5 = 60.
engine::Vector2 OffsetMax(const engine::RectTransform* r) {
  return {r->anchoredPosition.x + r->sizeDelta.x * (1 - r->pivot.x),
          r->anchoredPosition.y + r->sizeDelta.y * (1 - r->pivot.y)};
}
// The inverse of the two functions above: offsets -40 and 60 give width 100 and position -40 + 50
// = 10. The size is set first because the position is computed from it.
void SetOffsets(engine::RectTransform* r, engine::Vector2 min, engine::Vector2 max) {
  r->sizeDelta = {max.x - min.x, max.y - min.y};
  r->anchoredPosition = {min.x + r->sizeDelta.x * r->pivot.x, min.y + r->sizeDelta.y * r->pivot.y};
}

bool IsPortrait() {
  auto o = engine::Screen::orientation();
  return o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
}

// First of `list` named `name`, removed from the list (dead entries are dropped on the way).
engine::GameObject* TakeNamed(std::vector<engine::Ref<engine::GameObject>>& list, const std::string& name) {
  // An object waiting to be destroyed keeps its name, so it is dropped first; otherwise it could
  // be found in place of a newer tab with the same name.
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r || r->IsDestroyPending(); }),
             list.end());
  for (auto it = list.begin(); it != list.end(); ++it)
    if ((*it)->name() == name) {
      // The pointer is read before the erase, which invalidates the iterator.
      engine::GameObject* found = it->get();
      list.erase(it);
      return found;
    }
  return nullptr;
}

}  // namespace

int ConsoleLogKind(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error: return 0;
    case engine::LogType::Warning: return 2;
    case engine::LogType::Info: return 3;
    case engine::LogType::Exception: return 4;
  }
  // Reached only by a value outside the four cases, which is then treated as an info line.
  return 3;
}

std::string ConsoleTimestamp(const engine::DateTime& date) {
  // The invariant culture keeps the format the same whatever the device's language is.
  return engine::Culture::FormatDateTime(date, engine::Culture::Invariant(), "yyyy-MM-dd HH:mm:ss.fff");
}

void Console::Load(const engine::Values& v) {
  v.Get("navigation_menu_layout", navigation_menu_layout);
  v.Get("parent_canvas", parent_canvas);
  v.Get("navigation_menu", navigation_menu);
  v.Get("tabButton", tabButton);
  v.Get("buttons_enabled", buttons_enabled);
  v.Get("logsActive", logsActive);
}

void Console::Awake() {
  UpdateSizes(false);
  HideAllTabs();
}

engine::GameObject* Console::AddTab(const std::string& name, const engine::Prefab& tabTemplate) {
  // The checks come before anything is made, so a refused call leaves neither a panel nor a button
  // behind.
  if (!tabTemplate) {
    engine::Log::Error("Console::AddTab: no template for the tab " + name);
    return nullptr;
  }
  if (!navigation_menu || !tabButton) {
    engine::Log::Error("Console::AddTab: the window has no tab bar");
    return nullptr;
  }
  engine::GameObject* panel = engine::Content::Instantiate(tabTemplate, navigation_menu->transform()->parent());
  if (!panel) return nullptr;
  panel->SetName("Tab-" + name);
  engine::GameObject* button = engine::Content::Instantiate(tabButton, navigation_menu->transform());
  if (button) {
    button->SetName("Button-" + name);
    if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->text = name;
    if (auto* b = button->GetComponent<engine::Button>()) {
      // The handler holds refs and checks both, since it must not use a window or a panel that has
      // been destroyed before the press.
      engine::Ref<Console> self(this);
      engine::Ref<engine::GameObject> target(panel);
      b->onClick.Add([self, target] {
        if (self && target) self->ShowCustomTab(target.get());
      });
    }
  }
  // Both lists are filled before UpdateSizes, which sizes the panels from custom_tabs. If no
  // button could be made, the panel is still kept and returned.
  custom_tabs.push_back(panel);
  if (button) custom_tabs_buttons.push_back(button);
  panel->SetActive(false);
  if (button) button->SetActive(buttons_enabled);
  UpdateSizes(false);
  return panel;
}

void Console::RemoveTab(const std::string& name) {
  if (auto* panel = TakeNamed(custom_tabs, "Tab-" + name)) engine::Destroy(panel);
  if (auto* button = TakeNamed(custom_tabs_buttons, "Button-" + name)) {
    engine::Destroy(button);
    UpdateSizes(true);
  }
}

void Console::HandleLog(const std::string& logString, const std::string& stackTrace, int kind) {
  if (!logsActive || !content_logs) return;
  // A line written while a row is being made (a template's warning) would make rows without end.
  static bool making = false;
  if (making) return;
  // The guard's destructor clears the flag on every way out, an exception included; a flag left
  // set would silence all later lines.
  struct Making {
    Making() { making = true; }
    ~Making() { making = false; }
  } guard;
  // With an empty stack trace the row reads message, scene name and time, each on its own line.
  std::string text = logString + "\n" + stackTrace + engine::SceneManager::GetActiveScene().name() + "\n" +
                     ConsoleTimestamp(engine::WallClock::Now()) + "\n";
  content_logs->AddLog(text, kind, -1);
}

void Console::LogVersion(const std::string& text) {
  if (content_versions) content_versions->AddLog(text, ROW_KIND_ERROR, -1);
}

void Console::ShowHideButtons() {
  buttons_enabled = !buttons_enabled;
  for (auto& b : custom_tabs_buttons)
    if (b) b->SetActive(buttons_enabled);
  // Without buttons no panel could be switched, so the open one is hidden too. Showing the buttons
  // again does not bring it back.
  if (!buttons_enabled) HideAllTabs();
}

void Console::ShowCustomTab(engine::GameObject* tab) {
  // Hiding first leaves at most one tab panel visible; a null tab leaves them all hidden.
  HideAllTabs();
  if (tab) tab->SetActive(true);
}

void Console::HideAllTabs() {
  for (auto& t : custom_tabs)
    if (t) t->SetActive(false);
}

void Console::UpdateSizes(bool) {
  // Buttons already on their way out are not counted, however many went this frame.
  int n = 0;
  if (navigation_menu)
    for (auto* child : navigation_menu->transform()->children())
      if (!child->gameObject()->IsDestroyPending()) ++n;
  // The portrait row count rounds up: 9 buttons give (9 + 3) / 4 = 3 rows of 4 columns, and 8 give
  // 2 rows. In landscape 9 buttons give 1 row of 9 columns.
  const bool portrait = IsPortrait();
  // At least one row and one column: a bar without tabs divides by neither.
  rows_ = portrait ? std::max(1, (n + 3) / 4) : 1;
  columns_ = portrait ? 4 : std::max(1, n);
  const float W = parent_canvas ? parent_canvas->rect().width : 0;
  float margins = 0;
  if (navigation_menu) margins = std::fabs(OffsetMin(navigation_menu.get()).x) + std::fabs(OffsetMax(navigation_menu.get()).x);
  if (navigation_menu_layout) {
    navigation_menu_layout->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    navigation_menu_layout->constraintCount = rows_;
    // Width is what remains after margins and spacing, split over the columns. With W = 474.4,
    // margins 40 and 4 buttons in one row, the spacing is 34.4 and each cell is 400 / 4 = 100
    // wide. The spacing is a float, so dividing by the rows does not truncate.
    navigation_menu_layout->cellSize = {(W - margins - BUTTON_SPACING * n / rows_) / columns_, BUTTON_HEIGHT};
    if (auto* rect = navigation_menu_layout->GetComponent<engine::RectTransform>())
      engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
  }
  // Each further row moves the panels down by one button height and one spacing, 40 + 8.6 = 48.6.
  // Three rows give 96 + 97.2 = 193.2.
  const float top = PANEL_TOP + PANEL_ROW_STEP * (rows_ - 1);
  for (auto& tab : custom_tabs) {
    if (!tab) continue;
    if (auto* r = tab->GetComponent<engine::RectTransform>()) {
      // The right offset is read and written back unchanged; the other three edges are replaced.
      // The top is negative because it lies below its anchor.
      engine::Vector2 min = OffsetMin(r), max = OffsetMax(r);
      min.x = 0;
      min.y = PANEL_BOTTOM;
      max.y = -top;
      SetOffsets(r, min, max);
    }
    if (auto* scroll = tab->GetComponentInChildren<engine::ScrollRect>(true)) scroll->horizontal = portrait;
  }
}

}  // namespace Pipwick
