/*
 * Decides whether a typed line is the console password by deriving a salted PBKDF2 digest from it
 * and comparing that with a configured one. The salt, iteration count and expected digest are
 * loaded on first use, checked together and cached behind a mutex; callers work on a copy, so the
 * slow derivation runs outside the lock. If the setting is unusable, no line matches.
 */
#include "debug/console/debug_console_key.h"

#include <mutex>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/environment.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace Pipwick {
namespace {

constexpr size_t MIN_SALT_BYTES = 8;

// read and valid differ on purpose: after a failed load read is true and valid false, so the
// failure is remembered instead of being retried and logged on each line.
struct Setting {
  bool read = false;
  bool valid = false;
  std::string salt;
  int iterations = 0;
  std::string digest;
};

std::mutex setting_mutex;
Setting& TheSetting() {
  static Setting s;
  return s;
}
// Replacing the setting also clears read, so the next use loads it afresh.
engine::ProcessState::Registrar reset("Pipwick::DebugConsoleKey", [] {
  std::lock_guard lock(setting_mutex);
  TheSetting() = Setting{};
});

bool IsLowerHex(const std::string& text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Environment first, then the packaged resource; reports what is wrong without showing a value.
void Read(Setting& s) {
  s.read = true;
  std::string salt, digest;
  int iterations = 0;
  std::string text;
  if (engine::Files::LoadResourceText(DebugConsoleKey::SETTINGS_RESOURCE, text)) {
    try {
      auto j = nlohmann::json::parse(text);
      // A value of the wrong JSON type is skipped, leaving the default that the checks below
      // reject unless the environment supplies one.
      if (j.contains("salt") && j["salt"].is_string()) salt = j["salt"].get<std::string>();
      if (j.contains("digest") && j["digest"].is_string()) digest = j["digest"].get<std::string>();
      if (j.contains("iterations") && j["iterations"].is_number_integer()) iterations = j["iterations"].get<int>();
    } catch (const std::exception&) {
      engine::Log::Error("DebugConsoleKey: the unlock setting resource is not valid JSON");
    }
  }
  // Each variable overrides its own field, so one setting may mix values from the environment and
  // the resource.
  if (auto v = engine::Environment::Get(DebugConsoleKey::SALT_VARIABLE)) salt = *v;
  if (auto v = engine::Environment::Get(DebugConsoleKey::DIGEST_VARIABLE)) digest = *v;
  if (auto v = engine::Environment::Get(DebugConsoleKey::ITERATIONS_VARIABLE)) {
    try {
      size_t used = 0;
      iterations = std::stoi(*v, &used);
      // For "1000x" stoi returns 1000 but uses 4 of 5 characters; the count becomes 0 and is
      // rejected below.
      if (used != v->size()) iterations = 0;
    } catch (const std::exception&) {
      iterations = 0;
    }
  }
  std::string problem;
  if (salt.size() < MIN_SALT_BYTES) {
    problem = "the salt is missing or shorter than 8 bytes";
  } else if (iterations < 1) {
    // Lower case is required because Digest writes lower-case hex and Matches compares the
    // characters as they are.
    problem = "the iteration count is missing or not positive";
  } else if (digest.size() != 2 * DebugConsoleKey::DIGEST_BYTES || !IsLowerHex(digest)) {
    problem = "the digest is not 128 lower-case hexadecimal characters";
  }
  if (!problem.empty()) {
    engine::Log::Error("DebugConsoleKey: no usable unlock setting (" + problem + "); the password cannot open the console");
    return;
  }
  // The fields are filled only after all checks pass, so a partly usable setting is never stored.
  s.salt = salt;
  s.iterations = iterations;
  s.digest = digest;
  s.valid = true;
}

Setting Configured() {
  std::lock_guard lock(setting_mutex);
  Setting& s = TheSetting();
  if (!s.read) Read(s);
  return s;
}

}  // namespace

bool DebugConsoleKey::IsConfigured() { return Configured().valid; }

std::string DebugConsoleKey::Key() {
  Setting s = Configured();
  return s.valid ? s.digest : std::string();
}

std::string DebugConsoleKey::Digest(const std::string& line, const std::string& salt, int iterations) {
  if (iterations < 1) return {};
  unsigned char out[DIGEST_BYTES];
  if (PKCS5_PBKDF2_HMAC(line.data(), static_cast<int>(line.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), iterations, EVP_sha512(), DIGEST_BYTES, out) != 1)
    return {};
  static const char* HEX = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * DIGEST_BYTES);
  for (unsigned char b : out) {
    // Each byte gives two characters, high half first: 0x3c becomes "3c".
    hex += HEX[b >> 4];
    hex += HEX[b & 15];
  }
  OPENSSL_cleanse(out, sizeof out);
  return hex;
}

std::string DebugConsoleKey::Digest(const std::string& line) {
  Setting s = Configured();
  if (!s.valid) return {};
  return Digest(line, s.salt, s.iterations);
}

bool DebugConsoleKey::Matches(const std::string& line) {
  Setting s = Configured();
  if (!s.valid) return false;
  std::string digest = Digest(line, s.salt, s.iterations);
  // A failed derivation returns "", which is stopped here; the comparison below needs equal
  // lengths, and its running time does not depend on where the digests differ.
  if (digest.size() != s.digest.size()) return false;
  return CRYPTO_memcmp(digest.data(), s.digest.data(), digest.size()) == 0;
}

}  // namespace Pipwick
