#pragma once

#include <string>
#include <vector>

namespace platform {

/// The maker's native Amazon login wrapper as installed on the simulated device, behind its Java class
/// `com.pipwick.amazon.AmazonLoginWrapper`. Static methods: "initWrapper"(context, object name),
/// "setLoginCallbackNames"(success, cancel, error), "setLogoutCallbackNames"(success, error), "login",
/// "logout". Each login or logout is answered on a later frame by a text message to the named object, the
/// method being the callback name of the outcome and the argument a JSON text.
///
/// Tests queue the answers, one per call, as the outcome and the exact message text (any text, so unreadable
/// answers can be sent); without a queued answer a login succeeds with
/// {"access_token": "simulated-amazon-token", "user": {"email": "player@example.invalid", ...}} and a logout
/// succeeds with "{}". A call before "initWrapper" throws "java.lang.IllegalStateException".
class SimulatedAmazonLogin {
 public:
  static constexpr const char* BRIDGE_CLASS = "com.pipwick.amazon.AmazonLoginWrapper";

  enum class Outcome { Success, Cancel, Error };
  static void Install();
  static void QueueLogin(Outcome outcome, std::string message);
  static void QueueLogout(Outcome outcome, std::string message);

  struct Observed {
    std::string objectName;
    std::vector<std::string> loginCallbackNames;
    std::vector<std::string> logoutCallbackNames;
    std::vector<std::string> calls;  // method names, in call order
  };
  static Observed Seen();
};

}  // namespace platform
