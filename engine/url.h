#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Percent-encoding of text that goes into web addresses. Text is taken as UTF-8 bytes; every byte that
/// is escaped becomes "%" and two upper-case hexadecimal digits.
class Url {
 public:
  /// What `EscapeDataString` keeps besides the unreserved characters.
  struct DataOptions {
    /// Keeps "," as it is: for readers that take a comma in a value as its decimal comma ("1,5").
    bool keepCommas = false;
  };

  /// Escaping of one query or path component (a name, a value): everything except the unreserved
  /// characters A-Z a-z 0-9 - . _ ~ (and what `options` keeps) is escaped, so "&", "=", "/", "?", "+" and
  /// "%" inside the text stay data. "a b&c" gives "a%20b%26c"; "1,5" gives "1%2C5", or "1,5" with
  /// `keepCommas`.
  static std::string EscapeDataString(std::string_view text);
  static std::string EscapeDataString(std::string_view text, DataOptions options);

  /// Escaping of a text that is (part of) a whole address: unreserved characters and the reserved ones
  /// : / ? # [ ] @ ! $ & ' ( ) * + , ; = stay, everything else (space, quotes, < > \ ^ ` { | } %, control
  /// characters, non-ASCII bytes) is escaped. "a b&c=1,5" gives "a%20b&c=1,5".
  static std::string EscapeUriString(std::string_view text);

  /// What the web client sends for an address given by the caller: like `EscapeUriString`, except that a
  /// "%" already followed by two hexadecimal digits is kept as an escape, so an address escaped once is
  /// not escaped again.
  static std::string NormalizeForRequest(std::string_view address);
};

}  // namespace engine
