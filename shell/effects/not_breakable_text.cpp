#include "shell/effects/not_breakable_text.h"

#include "engine/log.h"
#include "shell/interface_access.h"

std::string NotBreakableText::NoBreak(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ') {
      out += "\xC2\xA0";
    } else {
      out += c;
    }
  }
  return out;
}

void NotBreakableText::Start() {
  auto& ui = InterfaceAccess::Get();
  std::string text;
  if (!ui.GetText(gameObject(), text)) {
    engine::Log::Warning("NotBreakableText: " + name() + " has no text");
    return;
  }
  ui.SetText(gameObject(), NoBreak(text));
}
