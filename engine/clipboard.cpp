/*
 * Keeps one process-wide string that SetText overwrites and GetText returns by reference, so a
 * held reference shows later writes.
 */
#include "engine/clipboard.h"

#include "engine/process_state.h"

namespace engine {
namespace {

std::string& Buffer() {
  static std::string text;
  return text;
}
ProcessState::Registrar reset("engine::Clipboard", [] { Buffer().clear(); }, 200);

}  // namespace

void Clipboard::SetText(const std::string& text) { Buffer() = text; }
const std::string& Clipboard::GetText() { return Buffer(); }

}  // namespace engine
