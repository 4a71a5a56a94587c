#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Pipwick {

/// What the Sign in with Apple plug-in reports of the user.
struct AppleUserInfo {
  std::string userId;
  std::string idToken;  // the identity token
  std::string email;
  std::string displayName;
};

/// The answer to a login.
struct AppleLoginArgs {
  std::optional<std::string> error;  // set when the login failed
  AppleUserInfo userInfo;
};

/// The answer to a credential-state query for a stored user id.
struct AppleCredentialStateArgs {
  std::optional<std::string> error;
  bool authorized = false;
  AppleUserInfo userInfo;
};

/// The Sign in with Apple plug-in of Apple builds. Its answers come on the main thread, later.
class ISignInWithApplePlugin {
 public:
  virtual ~ISignInWithApplePlugin() = default;
  virtual void Login(std::function<void(const AppleLoginArgs&)> answer) = 0;
  virtual void GetCredentialState(const std::string& userId,
                                  std::function<void(const AppleCredentialStateArgs&)> answer) = 0;
};

}  // namespace Pipwick
