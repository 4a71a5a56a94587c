#pragma once

#include <string>

namespace engine {

/// The system clipboard. The headless device keeps the text written last, so that tests (and a later
/// read by the application) get it back. A fresh process starts with an empty clipboard.
class Clipboard {
 public:
  static void SetText(const std::string& text);
  static const std::string& GetText();
};

}  // namespace engine
