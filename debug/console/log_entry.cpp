/*
 * Keeps the rows of the text tabs. `Init` registers a row, derives its short text and subscribes
 * to taps; a tap only swaps the text and sets a flag, and the next `Update` fits the height. All
 * rows share one list, which `OnDestroy` and `instances` clear of dead references.
 */
#include "debug/console/log_entry.h"

#include <algorithm>

#include "engine/clipboard.h"
#include "engine/content.h"
#include "engine/process_state.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

std::vector<engine::Ref<LogEntry>>& Rows() {
  static std::vector<engine::Ref<LogEntry>> rows;
  return rows;
}
engine::ProcessState::Registrar reset("Pipwick::LogEntry", [] { Rows().clear(); }, 0);

// The byte length of the first `count` UTF-8 characters of `text`.
size_t BytesOfCharacters(const std::string& text, size_t count) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes look like 10xxxxxx, so only first bytes are counted and a cut never
    // splits a character: in "aéb" (4 bytes) two characters end at byte 3.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == count) return i;
      ++chars;
    }
  }
  return text.size();
}

}  // namespace

const std::vector<engine::Ref<LogEntry>>& LogEntry::instances() {
  // Rows of a tab never shown are destroyed without their destroy hook: drop every row that is gone.
  auto& rows = Rows();
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& r) { return !r; }), rows.end());
  return rows;
}

std::string LogEntry::ShortText(const std::string& full) {
  // Without a line break `find` returns npos and the whole text is taken. Later lines alone add no
  // dots: "one\ntwo" becomes "one".
  std::string first = full.substr(0, full.find('\n'));
  size_t cut = BytesOfCharacters(first, SHORT_TEXT_LENGTH);
  if (cut < first.size()) return first.substr(0, cut) + "...";
  return first;
}

void LogEntry::Init() {
  // Call this once, after the text is set: each call adds another list entry.
  Rows().push_back(this);
  full_text = text ? text->text : std::string();
  short_text = ShortText(full_text);
  if (text) text->text = short_text;
  if (button)
    click_ = button->onClick.Subscribe([this] {
      show_full = !show_full;
      if (text) text->text = show_full ? full_text : short_text;
      update_size = true;
    });
}

void LogEntry::CopyToClipboard() {
  if (copy_button_text) copy_button_text->text = "Coppied!";
  engine::Clipboard::SetText(full_text);
  coppy_button_timer = COPY_LABEL_SECONDS;
}

bool LogEntry::InvokeAction(const std::string& method) {
  if (method != "CopyToClipboard") return false;
  CopyToClipboard();
  return true;
}

void LogEntry::Update() {
  // The flag starts true, so a new row is sized too, and stays set while a reference is missing.
  if (update_size && rt && text) {
    rt->SetSizeWithCurrentAnchors(false, text->PreferredHeight(rt->rect().width) + 10);
    update_size = false;
  }
  // The timer rests at or below zero; copying again restarts the 3 seconds.
  if (coppy_button_timer > 0) {
    coppy_button_timer -= TimeUtils::capped_unscaled_delta_time();
    if (coppy_button_timer <= 0 && copy_button_text) copy_button_text->text = "Copy";
  }
}

void LogEntry::OnDestroy() {
  click_.Reset();
  auto& rows = Rows();
  rows.erase(std::remove_if(rows.begin(), rows.end(), [this](const auto& r) { return !r || r.get() == this; }),
             rows.end());
}

void LogEntry::Load(const engine::Values& v) {
  v.Get("button", button);
  v.Get("copy_button_text", copy_button_text);
  v.Get("text", text);
  v.Get("rt", rt);
}

}  // namespace Pipwick
