#pragma once

#include "engine/game_object.h"

/// Keeps a text on one line where it can: when it starts, every space of its text becomes a no-break
/// space (U+00A0).
class NotBreakableText : public engine::Component {
 public:
  void Start() override;
  /// `text` with every space (code 32) replaced by a no-break space (code 160, written in UTF-8).
  static std::string NoBreak(const std::string& text);
};
