#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pipwick::Cryptography {

/// A failure of the cipher. Its message never holds key material or the texts being enciphered.
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The cipher of the store that the maker's apps share on a device: a key derived with PBKDF2 (HMAC-SHA1,
/// 1000 iterations, 32 bytes) from a password and a salt, AES-256 in CBC mode with PKCS#7 padding and a
/// fixed initial vector, cipher texts as standard Base64 with "=" padding. The other apps read the same
/// store, so the scheme and its three values must stay as they are: one plain text always gives the same
/// cipher text, and the cipher text of a key is the entry's name in the store.
///
/// The password, the salt and the initial vector are settings, read once when the cipher is first used:
/// each from its environment variable when set, else from the packaged resource
/// "Pipwick/shared_store_cipher" ({"password", "salt", "init_vector"}). They are never logged. Without
/// valid settings every operation that needs them fails with `CipherError` (one error line is logged).
///
/// Stateless after the settings are read; safe to call from several threads at once.
class AES {
 public:
  static constexpr const char* SETTINGS_RESOURCE = "Pipwick/shared_store_cipher";
  static constexpr const char* PASSWORD_VARIABLE = "PIPWICK_SHARED_STORE_PASSWORD";
  static constexpr const char* SALT_VARIABLE = "PIPWICK_SHARED_STORE_SALT";
  static constexpr const char* INIT_VECTOR_VARIABLE = "PIPWICK_SHARED_STORE_INIT_VECTOR";
  static constexpr int ITERATIONS = 1000;

  /// Enciphers the UTF-8 bytes of `plain` with the configured values; throws on a null text.
  static std::string Encrypt(const std::optional<std::string>& plain);
  /// Replaces every space by "+", Base64-decodes, deciphers with the configured values and drops trailing
  /// NUL characters. Throws on text that is not Base64, not whole blocks, or badly padded.
  static std::string Decrypt(const std::string& cipherText);

  /// Enciphers `plain`. A null or empty password, salt or initial vector stands for the configured one;
  /// any other counts by its UTF-8 bytes (the initial vector must be 16 bytes, the salt at least 8).
  static std::vector<uint8_t> EncryptToBytes(const std::vector<uint8_t>& plain,
                                             const std::optional<std::string>& password = std::nullopt,
                                             const std::optional<std::string>& salt = std::nullopt,
                                             const std::optional<std::string>& initVector = std::nullopt);
  static std::vector<uint8_t> EncryptToBytes(const std::string& plainText,
                                             const std::optional<std::string>& password = std::nullopt,
                                             const std::optional<std::string>& salt = std::nullopt,
                                             const std::optional<std::string>& initVector = std::nullopt);
  /// Deciphers cipher bytes with the same rules, without Base64 and without trimming.
  static std::string DecryptFromBytes(const std::vector<uint8_t>& cipher,
                                      const std::optional<std::string>& password = std::nullopt,
                                      const std::optional<std::string>& salt = std::nullopt,
                                      const std::optional<std::string>& initVector = std::nullopt);

  /// Frees the cipher library's state of the calling thread; worker threads call it when their cipher work
  /// is done, so that nothing of it outlives the task.
  static void ReleaseThreadState();

  /// Whether valid settings were found (reads them on first use).
  static bool IsConfigured();

  static std::string ToBase64(const std::vector<uint8_t>& bytes);
  /// Strict standard Base64 (line breaks and tabs ignored); nullopt for anything else.
  static std::optional<std::vector<uint8_t>> FromBase64(const std::string& text);
};

}  // namespace Pipwick::Cryptography
