/*
 * Feeds damaged replies to the record reader, the token reader and the Amazon message handlers,
 * and counts log lines and callbacks to see that each input ends in one definite outcome. Inputs
 * builds the texts from a valid sample and a seed, FuzzRecord runs them through one record type,
 * and the other two tests loop over them directly. Log counts are differences taken around a
 * single call, so lines written earlier do not matter.
 */
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "accounts_hub/accounts/account_records.h"
#include "accounts_hub/accounts/amazon_login_bridge.h"
#include "accounts_hub/accounts/amazon_records.h"
#include "accounts_hub/testing/hub_fixture.h"

namespace Pipwick {
namespace {

// Seeded mutations of valid texts and random bytes, fed to every reader of outside text: each input either
// reads or gives the failure value with exactly one log line, and nothing crashes (the sanitizer build
// runs these too).
class AccountRepliesFuzzTest : public accounts_hub::testing::HubFixture {
 protected:
  // The standard fixes the output of mt19937, so a seed gives the same engine values on each run
  // and a failure can be repeated. The list holds 10 fixed texts, a prefix for each third
  // position, 300 edited copies and 100 random strings. The 27-character token sample gives
  // prefixes of length 0, 3 and so on to 24, which is 9, and 419 inputs in total.
  static std::vector<std::string> Inputs(const std::string& valid, uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<std::string> out{valid, "", "null", "[]", "\"text\"", "{", "{}", "{\"a\":", std::string(1, '\0'),
                                 std::string(AccountReplies::MAX_REPLY_BYTES + 1, ' ') + valid};
    for (size_t cut = 0; cut < valid.size(); cut += 3) out.push_back(valid.substr(0, cut));
    const std::string alphabet = "{}[]\",:0123456789.-+eEtruefalsn \\\x01\xff\xc3";
    for (int i = 0; i < 300; ++i) {
      // Starting again from the valid text with one to four edits keeps most of its structure, so
      // many inputs get past the first characters of the parser.
      std::string text = valid;
      int edits = 1 + static_cast<int>(gen() % 4);
      // An erase can remove the last characters, and the emptiness test then ends the loop before
      // the remainder by text.size() would divide by zero.
      for (int e = 0; e < edits && !text.empty(); ++e) {
        size_t at = gen() % text.size();
        switch (gen() % 3) {
          case 0: text[at] = alphabet[gen() % alphabet.size()]; break;
          case 1: text.erase(at, 1 + gen() % 3); break;
          default: text.insert(at, 1, alphabet[gen() % alphabet.size()]); break;
        }
      }
      out.push_back(text);
    }
    for (int i = 0; i < 100; ++i) {
      // Lengths run from 0 to 63, and the bytes may include zeros, which std::string carries as
      // ordinary content.
      std::string bytes(gen() % 64, '\0');
      for (char& c : bytes) c = static_cast<char>(gen() % 256);
      out.push_back(bytes);
    }
    return out;
  }
  static size_t Lines() { return engine::Log::History().size(); }

  template <class T>
  void FuzzRecord(const std::string& valid, uint32_t seed) {
    for (const std::string& text : Inputs(valid, seed)) {
      size_t before = Lines();
      std::optional<T> record = AccountReplies::Read<T>(text, "Fuzz");
      size_t lines = Lines() - before;
      if (record) {
        EXPECT_EQ(lines, 0u);
      } else {
        EXPECT_EQ(lines, 1u) << "one line for an unreadable reply";
      }
    }
    // The unedited sample has to read. Without this check the loop above would also pass for a
    // reader that refused all input with one log line.
    EXPECT_TRUE(AccountReplies::Read<T>(valid, "Fuzz").has_value());
  }
};

// Each record type gets its own seed. The expiry 9007199254740993 is 2^53 + 1, which a double
// cannot hold, so the comparison fails if the value passes through floating point on its way to
// the field.
TEST_F(AccountRepliesFuzzTest, EveryReplyRecord) {
  FuzzRecord<UserData>(R"({"status": "OK", "pseudoId": "p-1", "isNewUser": true, "anonymousUser": false})", 1);
  FuzzRecord<SilentSignInData>(R"({"status": "OK", "canLogin": true, "emailConsent": false, "anonymousUser": true})", 2);
  FuzzRecord<DeleteUserData>(R"({"status": "OK", "successfullyDeleted": true})", 3);
  FuzzRecord<NonceData>(R"({"nonce": 123456, "expires": 1893456000000})", 4);
  FuzzRecord<UserConsentContactByEmail>(R"({"consentToContactByEmail": true})", 5);
  // The nonce's expiry is a 64-bit figure; a nonce beyond an int does not read.
  EXPECT_EQ(AccountReplies::Read<NonceData>(R"({"nonce": 1, "expires": 9007199254740993})", "Fuzz")->expires,
            9007199254740993LL);
  // 4294967296 is 2^32, whose low 32 bits are zero; a plain narrowing to a 32-bit int would give
  // nonce 0 instead of a failure.
  EXPECT_FALSE(AccountReplies::Read<NonceData>(R"({"nonce": 4294967296})", "Fuzz"));
}

TEST_F(AccountRepliesFuzzTest, TheTokenBody) {
  for (const std::string& text : Inputs("ya29.a0AfH6SMBx-token_value", 6)) {
    size_t before = Lines();
    auto token = AccountReplies::ReadToken(text, "Fuzz");
    // The expected verdict is worked out here separately from ReadToken, so a change to the
    // accepted characters or the bound has to be made in both places.
    bool clean = !text.empty() && text.size() <= AccountReplies::MAX_REPLY_BYTES;
    for (unsigned char c : text) clean = clean && c > 0x20 && c != 0x7f;
    EXPECT_EQ(token.has_value(), clean);
    if (token) {
      EXPECT_EQ(*token, text);
    }
    EXPECT_EQ(Lines() - before, token ? 0u : 1u);
    for (const auto& e : engine::Log::History()) ASSERT_EQ(e.text.find("token_value"), std::string::npos) << "never logged";
  }
}

// The scene must be loaded first, because the bridge's Awake registers the instance that Init
// needs. Callbacks are registered again for each input, since the first answer clears them.
TEST_F(AccountRepliesFuzzTest, TheAmazonMessages) {
  LoadScene(R"({"objects": [{"name": "AmazonLoginBridge", "components": [{"type": "AmazonLoginBridge"}]}]})");
  ASSERT_TRUE(AmazonLoginBridge::Init());
  const std::string success = R"({"access_token": "t", "user": {"email": "e", "user_id": "u", "user_name": "n"}})";
  struct Message {
    const char* method;
    std::string valid;
    bool login;
  };
  uint32_t seed = 10;
  for (const Message& m : std::initializer_list<Message>{
           {"OnAmazonLoginSuccess", success, true},
           {"OnAmazonLoginCancel", R"({"description": "closed"})", true},
           {"OnAmazonLoginError", R"({"error_type": "T", "error_category": "C"})", true},
           {"OnAmazonLogoutSuccess", "{}", false},
           {"OnAmazonLogoutError", R"({"error_type": "T", "error_category": "C"})", false},
       }) {
    for (const std::string& text : Inputs(m.valid, seed++)) {
      int calls = 0;
      bool succeeded = false;
      if (m.login) {
        AmazonLoginBridge::Login([&](const AuthorizationResult&) { ++calls; succeeded = true; },
                                 [&](const AuthCancellation&) { ++calls; }, [&](const AuthError&) { ++calls; });
      } else {
        AmazonLoginBridge::Logout([&] { ++calls; }, [&](const AuthError&) { ++calls; });
      }
      // Counted after Login or Logout has returned, so that only lines written by the answer
      // itself are compared.
      size_t before = Lines();
      ASSERT_TRUE(engine::Messages::Send("AmazonLoginBridge", m.method, text));
      EXPECT_EQ(calls, 1) << m.method << ": exactly one callback";
      // An unreadable success shows in the callback that runs, so its line count can be exact. The
      // other messages call the same callback whether or not their text reads, which leaves only
      // an upper limit to check.
      if (std::string(m.method) == "OnAmazonLoginSuccess") {
        EXPECT_EQ(Lines() - before, succeeded ? 0u : 1u) << m.method << ": one line for an unreadable answer";
      } else {
        EXPECT_LE(Lines() - before, 1u) << m.method;
      }
      // A second answer finds no callbacks left.
      engine::Messages::Send("AmazonLoginBridge", m.method, m.valid);
      EXPECT_EQ(calls, 1) << m.method;
    }
  }
}

}  // namespace
}  // namespace Pipwick
