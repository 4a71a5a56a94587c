#pragma once

#include <string>
#include <string_view>

namespace Pipwick {

/// The body of a JSON string (the text between its quotes), read and written by the standard rules.
class JsonString {
 public:
  /// Undoes the escapes of `body` into `out`. False when the body is not valid between quotes: an
  /// unescaped '"', a control character, an unknown escape, a malformed \u escape, or ill-formed UTF-8.
  static bool Decode(std::string_view body, std::string& out);
  /// The smallest standard escaping of `text`: '"', '\' and control characters are escaped, everything
  /// else (non-ASCII included) stays as it is. Ill-formed UTF-8 becomes U+FFFD, as a UTF-8 encoder does.
  static std::string Escape(std::string_view text);
  /// True when `text` is well-formed UTF-8.
  static bool IsValidUtf8(std::string_view text);
  /// Length in 16-bit text units (a character beyond U+FFFF counts two). Ill-formed bytes count one each.
  static size_t Utf16Length(std::string_view text);
};

}  // namespace Pipwick
