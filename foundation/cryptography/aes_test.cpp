/*
 * Checks the cipher against the openssl command-line tool, then its round trips, its refusals and
 * the source of its settings. Cases that pass no values depend on the settings the test
 * environment supplies. Overrides are set before the first cipher call or after RestartProcess,
 * because the settings are read once per process.
 */
#include "foundation/cryptography/aes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/environment.h"
#include "engine/testing/engine_fixture.h"

namespace Pipwick::Cryptography {
namespace {

class AESTest : public engine::testing::EngineFixture {};

// The unsigned char matters: the byte C3 gives "c3", while as a negative char it would index
// outside digits.
std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Runs a command of the OpenSSL command-line tool and returns its standard output.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

TEST_F(AESTest, MatchesTheOpenSslCommandLineTool) {
  ASSERT_EQ(std::system("openssl version >/dev/null 2>&1"), 0) << "the openssl tool is needed (package openssl)";
  const std::string password = "vector-password-for-the-test", salt = "vector-salt-1234", iv = "0123456789abcdef";
  const std::string plain = "Pawlings shared store \xC3\xA9t\xC3\xA9 2026";

  // PBKDF2-HMAC-SHA1, 1000 iterations, 32 bytes.
  std::string key = Shell("openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt hexpass:" + Hex(password) +
                          " -kdfopt hexsalt:" + Hex(salt) + " -kdfopt iter:1000 PBKDF2");
  // The tool separates the hex pairs with colons; without them 32 bytes leave 64 digits. Empty
  // output from a failed command stops the test at the size check.
  key.erase(std::remove(key.begin(), key.end(), ':'), key.end());
  ASSERT_EQ(key.size(), 64u) << key;

  std::string input = DataFolder() + "/plain.txt";
  std::filesystem::create_directories(DataFolder());
  std::ofstream(input, std::ios::binary) << plain;
  std::string expected = Shell("openssl enc -aes-256-cbc -K " + key + " -iv " + Hex(iv) + " -base64 -A -in " + input);
  ASSERT_FALSE(expected.empty());

  // Both directions are held against the tool's output, so a mistake that enciphering and
  // deciphering share cannot cancel itself out.
  EXPECT_EQ(AES::ToBase64(AES::EncryptToBytes(plain, password, salt, iv)), expected);
  auto bytes = AES::FromBase64(expected);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(AES::DecryptFromBytes(*bytes, password, salt, iv), plain);
}

TEST_F(AESTest, EncryptIsStableAndDecryptReversesIt) {
  ASSERT_TRUE(AES::IsConfigured());
  // The lengths exercise the padding: the empty text becomes one whole block of 16 bytes, and 40
  // bytes become 48.
  for (std::string text : {std::string(), std::string("user_email"), std::string(40, 'x'), std::string("{\"a\":\"\\\"\"}")}) {
    std::string once = AES::Encrypt(text);
    EXPECT_EQ(AES::Encrypt(text), once) << "same plain text, same cipher text";
    EXPECT_NE(once, text);
    EXPECT_EQ(AES::Decrypt(once), text);
  }
}

TEST_F(AESTest, DecryptAcceptsSpacesForPlusAndDropsTrailingNuls) {
  std::string withPlus;
  std::string plain;
  // Which cipher texts hold a '+' depends on the settings, so texts are tried until one does. The
  // loop then ends before plain changes, so plain still belongs to withPlus.
  for (int i = 0; withPlus.empty() && i < 500; ++i) {
    plain = "value-" + std::to_string(i);
    std::string c = AES::Encrypt(plain);
    if (c.find('+') != std::string::npos) withPlus = c;
  }
  ASSERT_FALSE(withPlus.empty());
  std::string spaced = withPlus;
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  EXPECT_EQ(AES::Decrypt(spaced), plain);

  // The explicit length keeps the two NULs; without it the string would end at the first.
  std::string padded = AES::ToBase64(AES::EncryptToBytes(std::string("abc\0\0", 5)));
  EXPECT_EQ(AES::Decrypt(padded), "abc");
  EXPECT_EQ(AES::DecryptFromBytes(*AES::FromBase64(padded)), std::string("abc\0\0", 5)) << "the byte form keeps them";
}

TEST_F(AESTest, BadInputThrows) {
  EXPECT_THROW(AES::Encrypt(std::nullopt), CipherError);
  std::string good = AES::Encrypt("hello");
  // The bad texts fail at different stages: "abc" is not a whole group of four, while {1, 2, 3}
  // decodes to 3 bytes and the shortened text to 15, neither a whole block.
  for (std::string bad : {std::string("not base64!"), std::string("abc"), AES::ToBase64({1, 2, 3}),
                          good.substr(0, good.size() - 4), std::string("plain default")}) {
    EXPECT_THROW(AES::Decrypt(bad), CipherError) << bad;
  }
  EXPECT_THROW(AES::EncryptToBytes(std::string("x"), "pw", "salt-1234", "short"), CipherError);
  EXPECT_THROW(AES::EncryptToBytes(std::string("x"), "pw", "short", "0123456789abcdef"), CipherError);
}

TEST_F(AESTest, SettingsComeFromTheEnvironmentWhenSet) {
  std::string packaged = AES::Encrypt("key");
  RestartProcess();  // a fresh process reads the settings again
  // Salt and initial vector stay as they were, so the differing cipher text comes from the
  // password alone.
  engine::Environment::SetOverride(AES::PASSWORD_VARIABLE, "another password of this deployment");
  std::string other = AES::Encrypt("key");
  EXPECT_NE(other, packaged);
  EXPECT_EQ(AES::Decrypt(other), "key");
}

TEST_F(AESTest, MissingSettingsFailWithoutShowingValues) {
  engine::Environment::SetOverride(AES::PASSWORD_VARIABLE, "secret-password-not-to-log");
  // These are 9 bytes where 16 are needed. The password is set as well, so the log can be searched
  // for both values.
  engine::Environment::SetOverride(AES::INIT_VECTOR_VARIABLE, "too-short");
  EXPECT_FALSE(AES::IsConfigured());
  EXPECT_THROW(AES::Encrypt("x"), CipherError);
  EXPECT_TRUE(LogContains("AES: no usable cipher settings (the initial vector is not 16 bytes)"));
  EXPECT_FALSE(LogContains("secret-password-not-to-log"));
  EXPECT_FALSE(LogContains("too-short"));
}

}  // namespace
}  // namespace Pipwick::Cryptography
