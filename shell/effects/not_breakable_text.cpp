/*
 * Copies the text byte by byte and writes the two bytes C2 A0 for each space; no byte inside a
 * multi-byte UTF-8 character equals a space, so other characters pass unchanged.
 */
#include "shell/effects/not_breakable_text.h"

#include "engine/log.h"
#include "engine/ui/graphic.h"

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
  auto* text = GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Warning("NotBreakableText: " + name() + " has no text");
    return;
  }
  text->text = NoBreak(text->text);
}
