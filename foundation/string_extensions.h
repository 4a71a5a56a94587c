#pragma once

#include <optional>
#include <string>

namespace Pipwick {

class StringExtensions {
 public:
  /// The text with its first character upper-cased. Throws std::invalid_argument for a missing text
  /// ("Value cannot be null. (Parameter 'input')") and for an empty one ("input cannot be empty").
  static std::string FirstCharToUpper(const std::optional<std::string>& input);
};

}  // namespace Pipwick
