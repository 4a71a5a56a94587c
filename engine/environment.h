#pragma once

#include <optional>
#include <string>

namespace engine {

/// The process environment, for settings that a deployment provides outside the packaged content.
class Environment {
 public:
  /// The variable's value: a test override when one is set, else the process environment; nullopt when
  /// neither has it.
  static std::optional<std::string> Get(const std::string& name);
  /// Test hook: makes `Get` answer `value` for `name` (nullopt: as if the variable were not set).
  static void SetOverride(const std::string& name, std::optional<std::string> value);
};

}  // namespace engine
