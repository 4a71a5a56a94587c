#pragma once

#include <optional>
#include <string>

namespace Pipwick {

/// The console's unlock setting: the salted digest of the console password. A line typed into the unlock
/// field opens the console when its digest, PBKDF2 with HMAC-SHA512 over the line's UTF-8 bytes as typed
/// (nothing trimmed) with the setting's salt and iteration count, equals the setting's digest (64 bytes,
/// 128 lower-case hexadecimal characters); the two are compared in constant time.
///
/// The setting is read once per process: each value from its environment variable when set, else from the
/// packaged resource "Pipwick/debug_console_key" ({"salt", "iterations", "digest"}). Its values are never
/// logged. Without a valid setting (one error line says which value is wrong) no line matches: the
/// password path stays shut, and the console opens only from its saved state.
class DebugConsoleKey {
 public:
  static constexpr const char* SETTINGS_RESOURCE = "Pipwick/debug_console_key";
  static constexpr const char* SALT_VARIABLE = "PIPWICK_DEBUG_CONSOLE_SALT";
  static constexpr const char* ITERATIONS_VARIABLE = "PIPWICK_DEBUG_CONSOLE_ITERATIONS";
  static constexpr const char* DIGEST_VARIABLE = "PIPWICK_DEBUG_CONSOLE_DIGEST";
  static constexpr int DIGEST_BYTES = 64;

  /// Whether a valid setting was found (reads it on first use).
  static bool IsConfigured();
  /// The setting's digest (128 hexadecimal characters), "" without a setting.
  static std::string Key();
  /// The digest of `line` under the setting's salt and iterations as lower-case hexadecimal; "" without a
  /// setting.
  static std::string Digest(const std::string& line);
  /// The digest of `line` with the given salt and iteration count (how a setting's digest is made).
  static std::string Digest(const std::string& line, const std::string& salt, int iterations);
  /// Whether `line` is the console password. False without a setting.
  static bool Matches(const std::string& line);
};

}  // namespace Pipwick
