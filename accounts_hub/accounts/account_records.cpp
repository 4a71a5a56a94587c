/*
 * Turns account replies into log lines and vets the one reply that is plain text instead of JSON.
 * The print methods put status and flags on a single line; ReadToken returns the text unchanged or
 * names the first fault it meets.
 */
#include "accounts_hub/accounts/account_records.h"

namespace Pipwick {
namespace {
const char* Bool(bool value) { return value ? "True" : "False"; }
}  // namespace

// The e-mail address and tokens are never part of these lines.
void UserData::print() const {
  engine::Log::Info(std::string("UserData::Status:") + status + ", PseudoId: " + pseudoId +
                    ", New user: " + Bool(isNewUser) + ", Anonymous user: " + Bool(anonymousUser));
}

void SilentSignInData::print() const {
  engine::Log::Info(std::string("SilentSignInData::Status:") + status + ", Can login: " + Bool(canLogin) +
                    ", Email consent: " + Bool(emailConsent) + ", Anonymous user: " + Bool(anonymousUser));
}

void DeleteUserData::print() const {
  engine::Log::Info(std::string("DeleteUserData::Status:") + status +
                    ", Successfully deleted: " + Bool(successfullyDeleted));
}

std::optional<std::string> AccountReplies::ReadToken(const std::string& text, const char* where) {
  const char* fault = nullptr;
  if (text.empty()) {
    fault = "the token reply is empty";
  } else if (text.size() > MAX_REPLY_BYTES) {
    fault = "the token reply is over the size bound";
  } else {
    for (unsigned char c : text) {
      // The loop variable is unsigned so that bytes from 0x80 up compare as 128 to 255. As a
      // signed char they would be negative and fall under the 0x20 test, so UTF-8 text would be
      // refused as control characters.
      if (c <= 0x20 || c == 0x7f) {
        fault = "the token reply holds white space or control characters";
        break;
      }
    }
  }
  if (fault) {
    engine::Log::Error(std::string(where) + ": " + fault + "; no token");
    return std::nullopt;
  }
  return text;
}

}  // namespace Pipwick
