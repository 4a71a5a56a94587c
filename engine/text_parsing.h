#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {

/// Parsers of the text forms that interface content carries. They never throw and never fail a caller
/// hard: a text that does not read gives nullopt (colours) or stays as written (escapes).
class TextParsing {
 public:
  /// An HTML colour: "#" followed by 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA; alpha 1
  /// when not given), or a colour name (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia,
  /// white, silver, grey, gray, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta),
  /// case-insensitive. Anything else, spaces included, gives nullopt.
  static std::optional<Color> ParseHtmlColor(std::string_view text);

  /// Turns backslash escape sequences into their characters: \n \r \t \b \f \v \a \0 \\ \" \' \/ and
  /// \uXXXX (four hexadecimal digits, written as UTF-8; a high and a low surrogate in a row make one code
  /// point). A sequence that is none of these (an unknown letter, too few digits, a lone surrogate, a
  /// trailing backslash) stays as written, and the text after it is still unescaped.
  static std::string UnescapeBackslashes(std::string_view text);
};

}  // namespace engine
