/*
 * Shows the runner's results on the console tab and keeps the view steady while tests repeat.
 * UpdateTestResult finds or creates the row for a key, writes the coloured text and then calls the
 * row's Init, which splits it into a short and a full form. A tap swaps the two forms and asks the
 * row's next Update to fit its height. The list follows new results only while it is scrolled
 * close to its end.
 */
#include "debug/integration_tests/integration_tests_tab.h"

#include <cmath>
#include <cstdio>

#include "engine/culture.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Pipwick {

namespace {

using Result = IntegrationTestResult::Result;

int Channel(float value) { return static_cast<int>(std::lround(std::fmin(1.0f, std::fmax(0.0f, value)) * 255)); }

}  // namespace

// --- IntegrationTestEntry ---

void IntegrationTestEntry::Load(const engine::Values& values) {
  values.Get("button", button);
  values.Get("text", text);
  values.Get("rt", rt);
}

void IntegrationTestEntry::Init() {
  if (!text) return;
  // Takes the displayed text as the whole text, so the caller must have just written the full
  // version.
  full_text = text->text;
  // Without a line break, find gives npos and substr keeps the whole text.
  short_text = full_text.substr(0, full_text.find('\n'));
  text->text = show_full ? full_text : short_text;
  if (!button) return;
  // Init runs again after each result. A second handler would flip show_full back within the same
  // tap.
  button->onClick.Clear();
  engine::Ref<IntegrationTestEntry> self(this);
  button->onClick.Add([self] {
    if (!self || !self->text) return;
    self->show_full = !self->show_full;
    self->text->text = self->show_full ? self->full_text : self->short_text;
    self->update_size = true;
  });
}

void IntegrationTestEntry::Update() {
  if (!update_size || !rt || !text) return;
  // The height follows from the text wrapped at the current width, plus 8 units of room.
  rt->SetSizeWithCurrentAnchors(false, text->PreferredHeight(rt->rect().width) + 8);
  update_size = false;
}

// --- ContentIntegrationTest ---

engine::Color ContentIntegrationTest::LogColor(Result result) {
  switch (result) {
    case Result::Failed:
      return {1, 0, 0, 1};
    case Result::Succeeded:
      return {0, 1, 0, 1};
    case Result::Warning:
      return {1, 0.92f, 0.016f, 1};
  }
  return {1, 1, 1, 1};
}

std::string ContentIntegrationTest::GetTextWithColor(const std::string& text, Result result) {
  engine::Color c = LogColor(result);
  // Eight digits and the terminating zero.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  return std::string("<color=#") + hex + ">" + text + "</color>";
}

std::string ContentIntegrationTest::GetFullText(const IntegrationTest::Results& results) {
  std::string out;
  for (const IntegrationTestResult& line : results) out += GetTextWithColor(line.text, line.result) + "\n";
  return out;
}

void ContentIntegrationTest::Load(const engine::Values& values) {
  values.Get("transform_content_list", transform_content_list);
  values.Get("row_template", row_template);
  values.Get("scrollRect", scrollRect);
  values.Get("rt", rt);
  values.Get("status", status);
}

void ContentIntegrationTest::UpdateTestResult(size_t key, const IntegrationTest::Results& results) {
  if (results.empty()) return;
  // Creates an empty entry for a new key; assigning through the reference stores the row for later
  // runs.
  engine::Ref<IntegrationTestEntry>& row = rows_[key];
  if (!row) {
    if (!row_template) return;
    engine::GameObject* made = engine::Content::Instantiate(row_template, transform_content_list);
    row = made->GetComponent<IntegrationTestEntry>();
    if (!row) return;
    integration_test_entries.push_back(row);
  }
  if (!row->text) return;
  row->text->text = GetFullText(results);
  row->Init();
  // Follows the list when within 40 units of position 0: at a height of 800 the limit is 0.05. The
  // height test avoids dividing by zero.
  if (scrollRect && rt && rt->rect().height > 0 &&
      scrollRect->verticalNormalizedPosition() <= 40 / rt->rect().height) {
    // The layout must take in the new text first, so that position 0 refers to the new height.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt.get());
    scrollRect->SetVerticalNormalizedPosition(0);
  }
}

void ContentIntegrationTest::UpdateTimer(float timer) {
  if (!status) return;
  if (timer <= -1) {
    status->text = "All integration tests passed";
    return;
  }
  status->text = "Time till next attempt: " + engine::Culture::FormatFixed(timer, 2, engine::Culture::Current());
}

void ContentIntegrationTest::OnShown() {
  if (!scrollRect) return;
  scrollRect->SetVerticalNormalizedPosition(0);
  scrollRect->SetHorizontalNormalizedPosition(0);
}

}  // namespace Pipwick
