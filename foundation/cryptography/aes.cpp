/*
 * Enciphers and deciphers texts with AES-256-CBC under a key derived from password and salt, and
 * converts bytes to and from Base64. A cipher call goes through Choose, which fills gaps in the
 * caller's values from the settings, then Run, which derives the key and drives OpenSSL. The
 * settings are shared by all calls: they are read under a mutex on first need and dropped by the
 * process reset. Failures surface as CipherError.
 */
#include "foundation/cryptography/aes.h"

#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/environment.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace Pipwick::Cryptography {
namespace {

constexpr size_t KEY_BYTES = 32;
constexpr size_t BLOCK_BYTES = 16;
constexpr size_t MIN_SALT_BYTES = 8;

// After a failed read, read is true and valid is false, so the failure is remembered and neither
// tried nor logged again until the reset.
struct Settings {
  bool read = false;
  bool valid = false;
  std::string password;
  std::vector<uint8_t> saltBytes;
  std::vector<uint8_t> initVectorBytes;
};

std::mutex settings_mutex;
Settings& TheSettings() {
  static Settings s;
  return s;
}

engine::ProcessState::Registrar reset("Pipwick::AES", [] {
  std::lock_guard lock(settings_mutex);
  TheSettings() = Settings{};
}, 100);

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Reads the three values: environment first, then the packaged resource. Reports what is wrong without
// ever showing a value.
void ReadSettings(Settings& s) {
  s.read = true;
  std::string password, salt, initVector;
  std::string text;
  if (engine::Files::LoadResourceText(AES::SETTINGS_RESOURCE, text)) {
    try {
      auto j = nlohmann::json::parse(text);
      password = j.value("password", std::string());
      salt = j.value("salt", std::string());
      initVector = j.value("init_vector", std::string());
    } catch (const std::exception&) {
      engine::Log::Error("AES: the cipher settings resource is not valid JSON");
    }
  }
  // Each variable replaces its own value alone, so a password from the environment can go with the
  // packaged salt and initial vector.
  if (auto v = engine::Environment::Get(AES::PASSWORD_VARIABLE)) password = *v;
  if (auto v = engine::Environment::Get(AES::SALT_VARIABLE)) salt = *v;
  if (auto v = engine::Environment::Get(AES::INIT_VECTOR_VARIABLE)) initVector = *v;

  std::string problem;
  if (password.empty()) {
    problem = "the password is missing";
  } else if (salt.size() < MIN_SALT_BYTES) {
    problem = "the salt is missing or shorter than 8 bytes";
  } else if (initVector.size() != BLOCK_BYTES) {
    problem = "the initial vector is not 16 bytes";
  }
  if (!problem.empty()) {
    engine::Log::Error("AES: no usable cipher settings (" + problem + "); the shared store cannot be used");
    return;
  }
  s.password = password;
  s.saltBytes = Bytes(salt);
  s.initVectorBytes = Bytes(initVector);
  s.valid = true;
}

// The lock is held during the read, so threads that arrive together on first use wait for one read
// and share its outcome.
const Settings& Configured() {
  std::lock_guard lock(settings_mutex);
  Settings& s = TheSettings();
  if (!s.read) ReadSettings(s);
  return s;
}

// One operation's own copy of the values. OPENSSL_cleanse is used because a compiler may drop an
// ordinary overwrite of memory that is about to be freed.
struct Material {
  std::string password;
  std::vector<uint8_t> salt;
  std::vector<uint8_t> iv;
  ~Material() {
    if (!password.empty()) OPENSSL_cleanse(password.data(), password.size());
    if (!salt.empty()) OPENSSL_cleanse(salt.data(), salt.size());
  }
};

// Starts from the configured values and lays the caller's non-empty ones over them: password "pw"
// alone gives "pw" with the configured salt and initial vector. A single gap requires valid
// settings; with all three given, the settings are not consulted.
Material Choose(const std::optional<std::string>& password, const std::optional<std::string>& salt,
                const std::optional<std::string>& initVector) {
  bool needDefaults = !password || password->empty() || !salt || salt->empty() || !initVector || initVector->empty();
  Material m;
  if (needDefaults) {
    const Settings& s = Configured();
    if (!s.valid) throw CipherError("AES: no cipher settings");
    m.password = s.password;
    m.salt = s.saltBytes;
    m.iv = s.initVectorBytes;
  }
  if (password && !password->empty()) m.password = *password;
  if (salt && !salt->empty()) m.salt = Bytes(*salt);
  if (initVector && !initVector->empty()) m.iv = Bytes(*initVector);
  // Needed here as well, because the caller's values have not passed through ReadSettings.
  if (m.salt.size() < MIN_SALT_BYTES) throw CipherError("AES: the salt is shorter than 8 bytes");
  if (m.iv.size() != BLOCK_BYTES) throw CipherError("AES: the initial vector does not match the block size");
  return m;
}

struct Key {
  unsigned char bytes[KEY_BYTES];
  ~Key() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

void Derive(const Material& m, Key& key) {
  if (PKCS5_PBKDF2_HMAC_SHA1(m.password.data(), static_cast<int>(m.password.size()), m.salt.data(),
                             static_cast<int>(m.salt.size()), AES::ITERATIONS, KEY_BYTES, key.bytes) != 1)
    throw CipherError("AES: key derivation failed");
}

std::vector<uint8_t> Run(bool encrypt, const std::vector<uint8_t>& input, const Material& m) {
  Key key;
  Derive(m, key);
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) throw CipherError("AES: no cipher context");
  // OpenSSL takes the initial vector without a length and reads 16 bytes, which is why Choose
  // insists on that size. The last argument selects the direction.
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.bytes, m.iv.data(), encrypt ? 1 : 0) != 1)
    throw CipherError("AES: cipher set-up failed");
  // PKCS#7 adds 1 to 16 bytes when enciphering: 5 bytes become 16, and 16 become 32, which fills
  // this buffer exactly.
  std::vector<uint8_t> out(input.size() + BLOCK_BYTES);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw CipherError(encrypt ? "AES: enciphering failed" : "AES: deciphering failed");
  // When deciphering, this step detects empty input, a length that is not a multiple of 16, and
  // wrong padding. A wrong key usually shows up here too.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    throw CipherError(encrypt ? "AES: enciphering failed" : "AES: bad padding or length");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

constexpr const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of ALPHABET: 'a' gives 26 and '0' gives 52. Other characters, '=' included, give -1.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string AES::ToBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
  // {1, 2, 3} makes n 0x010203, whose six-bit parts 0, 16, 8, 3 read "AQID".
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += ALPHABET[(n >> 18) & 63];
    out += ALPHABET[(n >> 12) & 63];
    out += ALPHABET[(n >> 6) & 63];
    out += ALPHABET[n & 63];
  }
  // One or two bytes are left over: {1} gives "AQ==" and {1, 2} gives "AQI=".
  if (size_t rest = bytes.size() - i; rest > 0) {
    uint32_t n = bytes[i] << 16;
    if (rest == 2) n |= bytes[i + 1] << 8;
    out += ALPHABET[(n >> 18) & 63];
    out += ALPHABET[(n >> 12) & 63];
    out += rest == 2 ? ALPHABET[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> AES::FromBase64(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != '\n' && c != '\r' && c != '\t') clean += c;
  // Empty text passes this check and gives an empty vector, not nullopt.
  if (clean.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(clean.size() / 4 * 3);
  for (size_t i = 0; i < clean.size(); i += 4) {
    bool lastGroup = i + 4 == clean.size();
    int pad = 0;
    int v[4];
    for (int k = 0; k < 4; ++k) {
      char c = clean[i + k];
      // Padding counts only as the third or fourth character of the last group; elsewhere '='
      // falls through to Sextet and is refused.
      if (c == '=' && lastGroup && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;  // data after padding
      v[k] = Sextet(c);
      if (v[k] < 0) return std::nullopt;
    }
    uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<uint8_t>(n >> 16));
    // Each padding character takes away one byte: "AQ==" has pad 2 and yields just the byte 1.
    if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

std::vector<uint8_t> AES::EncryptToBytes(const std::vector<uint8_t>& plain, const std::optional<std::string>& password,
                                         const std::optional<std::string>& salt,
                                         const std::optional<std::string>& initVector) {
  return Run(true, plain, Choose(password, salt, initVector));
}

std::vector<uint8_t> AES::EncryptToBytes(const std::string& plainText, const std::optional<std::string>& password,
                                         const std::optional<std::string>& salt,
                                         const std::optional<std::string>& initVector) {
  return EncryptToBytes(Bytes(plainText), password, salt, initVector);
}

std::string AES::DecryptFromBytes(const std::vector<uint8_t>& cipher, const std::optional<std::string>& password,
                                  const std::optional<std::string>& salt, const std::optional<std::string>& initVector) {
  auto plain = Run(false, cipher, Choose(password, salt, initVector));
  return {plain.begin(), plain.end()};
}

std::string AES::Encrypt(const std::optional<std::string>& plain) {
  if (!plain) throw CipherError("AES.Encrypt: the text is null");
  return ToBase64(EncryptToBytes(*plain));
}

std::string AES::Decrypt(const std::string& cipherText) {
  std::string text = cipherText;
  // Must come before decoding, since FromBase64 refuses spaces.
  for (char& c : text)
    if (c == ' ') c = '+';
  auto bytes = FromBase64(text);
  if (!bytes) throw CipherError("AES.Decrypt: the text is not Base64");
  std::string plain = DecryptFromBytes(*bytes);
  while (!plain.empty() && plain.back() == '\0') plain.pop_back();
  return plain;
}

bool AES::IsConfigured() { return Configured().valid; }

// Acts on the calling thread, so a worker has to call it itself.
void AES::ReleaseThreadState() { OPENSSL_thread_stop(); }

}  // namespace Pipwick::Cryptography
