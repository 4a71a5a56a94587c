/*
 * Carries Amazon logins and logouts between the game and a Java class. Login and Logout store the
 * caller's callbacks and make a static Java call; the answer arrives later through ReceiveMessage,
 * which picks a handler by name. The handler takes its callback out of the shared state, clears
 * the group, reads the JSON and only then calls back. Awake must have registered the component
 * before Init, and Init gives the Java side the object and method names for its answers.
 */
#include "accounts_hub/accounts/amazon_login_bridge.h"

#include <utility>

#include "accounts_hub/accounts/account_records.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "platform/android/java_interop.h"
#include "platform/simulated_device.h"

namespace Pipwick {
namespace {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;
using platform::android::JavaException;

// An empty callback means that nobody waits for that answer, and the handlers test for it before
// calling. The login group and the logout group are separate, so an answer to one leaves the other
// waiting.
struct BridgeState {
  engine::Ref<AmazonLoginBridge> instance;
  std::function<void(const AuthorizationResult&)> OnAmazonLoginSuccessCallback;
  std::function<void(const AuthCancellation&)> OnAmazonLoginCancelCallback;
  std::function<void(const AuthError&)> OnAmazonLoginErrorCallback;
  std::function<void()> OnAmazonLogoutSuccessCallback;
  std::function<void(const AuthError&)> OnAmazonLogoutErrorCallback;
};

// The state is built on first use, so it exists for whichever caller or static initialiser reaches
// it first.
BridgeState& S() {
  static BridgeState state;
  return state;
}

// A reset replaces the whole state, so waiting callbacks are dropped without being called and Init
// fails until an Awake registers an instance again.
engine::ProcessState::Registrar reset("Pipwick::AmazonLoginBridge", [] { S() = BridgeState{}; }, 100);

void ClearLogin() {
  S().OnAmazonLoginSuccessCallback = nullptr;
  S().OnAmazonLoginCancelCallback = nullptr;
  S().OnAmazonLoginErrorCallback = nullptr;
}

void ClearLogout() {
  S().OnAmazonLogoutSuccessCallback = nullptr;
  S().OnAmazonLogoutErrorCallback = nullptr;
}

// Falls back to a record with default fields, so a cancel or error with damaged text still reaches
// its caller. Read has written the log line by then.
template <class T>
T ReadOrEmpty(const std::string& data, const char* where) {
  return AccountReplies::Read<T>(data, where).value_or(T{});
}

// The class lookup sits inside the try block together with the call, so a missing class and a
// throwing method both come back as false. Exceptions of other types pass through to the caller.
bool CallNative(const char* what, const std::function<void(const AndroidJavaClass&)>& call) {
  try {
    AndroidJavaClass bridge(AmazonLoginBridge::ANDROID_NATIVE_BRIDGE_CLASS);
    call(bridge);
    return true;
  } catch (const JavaException& e) {
    engine::Log::Error(std::string("AmazonLoginBridge::") + what + " exception: " + e.what());
    return false;
  }
}

}  // namespace

AmazonLoginBridge* AmazonLoginBridge::instance() { return S().instance.get(); }

// The first copy takes the slot. A later one destroys only its own component, not the game object
// it sits on, and returns before it can change the registered instance.
void AmazonLoginBridge::Awake() {
  if (S().instance && S().instance.get() != this) {
    engine::Destroy(this);
    return;
  }
  S().instance = this;
  transform()->SetParent(nullptr);
  engine::DontDestroyOnLoad(gameObject());
}

bool AmazonLoginBridge::Init() {
  if (!S().instance) {
    engine::Log::Error("AmazonLoginBridge::Init: there is no bridge object");
    return false;
  }
  // Answers are addressed to the object by this name, which is read once here; renaming the object
  // afterwards calls for another Init.
  std::string objectName = S().instance->gameObject()->name();
  try {
    AndroidJavaClass player(platform::SimulatedDevice::ENGINE_PLAYER_CLASS);
    AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
    if (activity.IsNull()) {
      engine::Log::Error("AmazonLoginBridge::Init: there is no current activity");
      return false;
    }
    AndroidJavaObject context = activity.Call<AndroidJavaObject>("getApplicationContext");
    AndroidJavaClass bridge(ANDROID_NATIVE_BRIDGE_CLASS);
    bridge.CallStatic("initWrapper", context, objectName);
    // These strings must match the names that ReceiveMessage compares, letter for letter. A name
    // changed on one side only makes ReceiveMessage return false, and the caller's callbacks stay
    // waiting.
    bridge.CallStatic("setLoginCallbackNames", "OnAmazonLoginSuccess", "OnAmazonLoginCancel", "OnAmazonLoginError");
    bridge.CallStatic("setLogoutCallbackNames", "OnAmazonLogoutSuccess", "OnAmazonLogoutError");
    return true;
  } catch (const JavaException& e) {
    engine::Log::Error(std::string("AmazonLoginBridge::Init exception: ") + e.what());
    return false;
  }
}

void AmazonLoginBridge::Login(std::function<void(const AuthorizationResult&)> on_success,
                              std::function<void(const AuthCancellation&)> on_cancel,
                              std::function<void(const AuthError&)> on_error) {
  // The callbacks are stored before the native call so that they are in place however soon the
  // answer comes. They replace whatever an earlier login left there.
  S().OnAmazonLoginSuccessCallback = std::move(on_success);
  S().OnAmazonLoginCancelCallback = std::move(on_cancel);
  S().OnAmazonLoginErrorCallback = std::move(on_error);
  if (!CallNative("Login", [](const AndroidJavaClass& bridge) { bridge.CallStatic("login"); })) {
    // The callback is moved out and the group cleared before it runs. It may therefore start a new
    // login at once; clearing afterwards would wipe the callbacks that new login had just stored.
    auto on_failed = std::move(S().OnAmazonLoginErrorCallback);
    ClearLogin();
    if (on_failed) on_failed(AuthError{"ERROR_NATIVE_CALL", "ERROR_CATEGORY_UNKNOWN"});
  }
}

void AmazonLoginBridge::Logout(std::function<void()> on_success, std::function<void(const AuthError&)> on_error) {
  S().OnAmazonLogoutSuccessCallback = std::move(on_success);
  S().OnAmazonLogoutErrorCallback = std::move(on_error);
  if (!CallNative("Logout", [](const AndroidJavaClass& bridge) { bridge.CallStatic("logout"); })) {
    auto on_failed = std::move(S().OnAmazonLogoutErrorCallback);
    ClearLogout();
    if (on_failed) on_failed(AuthError{"ERROR_NATIVE_CALL", "ERROR_CATEGORY_UNKNOWN"});
  }
}

// Takes the error callback as well as the success one, because a success that cannot be used is
// reported as an error and ClearLogin would otherwise discard the way to report it.
void AmazonLoginBridge::OnAmazonLoginSuccess(const std::string& data) {
  auto on_success = std::move(S().OnAmazonLoginSuccessCallback);
  auto on_error = std::move(S().OnAmazonLoginErrorCallback);
  ClearLogin();
  auto result = AccountReplies::Read<AuthorizationResult>(data, "AmazonLoginBridge::OnAmazonLoginSuccess");
  // A missing member reads as its default, so the text {} gives a record with an empty token and
  // no user. It passes Read and is refused here. Read logs its own failures, so either path writes
  // one line.
  if (result && (result->access_token.empty() || !result->user)) {
    engine::Log::Error("AmazonLoginBridge::OnAmazonLoginSuccess: the answer has no access token or no user");
    result.reset();
  }
  if (!result) {
    if (on_error) on_error(AuthError{"UNREADABLE_ANSWER", "ERROR_CATEGORY_UNKNOWN"});
    return;
  }
  if (on_success) on_success(*result);
}

// Clearing comes before reading and calling, as in the other handlers, so a repeated cancel finds
// an empty callback and ends without effect.
void AmazonLoginBridge::OnAmazonLoginCancel(const std::string& data) {
  auto on_cancel = std::move(S().OnAmazonLoginCancelCallback);
  ClearLogin();
  AuthCancellation cancellation = ReadOrEmpty<AuthCancellation>(data, "AmazonLoginBridge::OnAmazonLoginCancel");
  if (on_cancel) on_cancel(cancellation);
}

void AmazonLoginBridge::OnAmazonLoginError(const std::string& data) {
  auto on_error = std::move(S().OnAmazonLoginErrorCallback);
  ClearLogin();
  AuthError error = ReadOrEmpty<AuthError>(data, "AmazonLoginBridge::OnAmazonLoginError");
  if (on_error) on_error(error);
}

// The text is ignored, so a logout success has no unreadable form and writes no log line.
void AmazonLoginBridge::OnAmazonLogoutSuccess(const std::string&) {
  auto on_success = std::move(S().OnAmazonLogoutSuccessCallback);
  ClearLogout();
  if (on_success) on_success();
}

void AmazonLoginBridge::OnAmazonLogoutError(const std::string& data) {
  auto on_error = std::move(S().OnAmazonLogoutErrorCallback);
  ClearLogout();
  AuthError error = ReadOrEmpty<AuthError>(data, "AmazonLoginBridge::OnAmazonLogoutError");
  if (on_error) on_error(error);
}

// The result tells whether the method name is known, not whether the text could be read: a damaged
// answer to a known name still returns true.
bool AmazonLoginBridge::ReceiveMessage(const std::string& method, const std::string& argument) {
  if (method == "OnAmazonLoginSuccess") {
    OnAmazonLoginSuccess(argument);
  } else if (method == "OnAmazonLoginCancel") {
    OnAmazonLoginCancel(argument);
  } else if (method == "OnAmazonLoginError") {
    OnAmazonLoginError(argument);
  } else if (method == "OnAmazonLogoutSuccess") {
    OnAmazonLogoutSuccess(argument);
  } else if (method == "OnAmazonLogoutError") {
    OnAmazonLogoutError(argument);
  } else {
    return false;
  }
  return true;
}

}  // namespace Pipwick
