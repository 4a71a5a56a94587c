/*
 * Plays the Java side of the login wrapper: calls arriving through the interop layer are checked,
 * recorded and answered from queues filled beforehand. One process-wide state, guarded by one
 * mutex, links the static functions that queue and observe with the registered Java class that
 * consumes the answers. Initialisation must come before a login or logout, and the callback names
 * must be set by then too, since they are read at the moment of the call and an unset name gets no
 * message.
 */
#include "platform/amazon_login/simulated_amazon_login.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/messages.h"
#include "engine/process_state.h"
#include "platform/android/java_interop.h"

namespace platform {
namespace {

using android::Arg;
using android::JavaArgs;
using android::JavaException;
using android::JavaValue;
using Outcome = SimulatedAmazonLogin::Outcome;

struct Answer {
  Outcome outcome;
  std::string message;
};

struct Wrapper {
  std::mutex mutex;
  bool initialized = false;
  std::deque<Answer> logins, logouts;
  SimulatedAmazonLogin::Observed seen;
};

Wrapper& W() {
  static auto* wrapper = new Wrapper();  // never destroyed; a process reset empties it
  return *wrapper;
}

// Queued answers and recorded calls are dropped along with the initialised flag, so nothing
// carries over into the next simulated process.
engine::ProcessState::Registrar reset("platform::SimulatedAmazonLogin", [] {
  std::lock_guard lock(W().mutex);
  W().initialized = false;
  W().logins.clear();
  W().logouts.clear();
  W().seen = {};
}, 100);

const char* const DEFAULT_LOGIN =
    R"({"access_token":"simulated-amazon-token","user":{"email":"player@example.invalid","user_id":"amzn1.account.1","user_name":"Player"}})";

std::string CallbackName(const std::vector<std::string>& names, size_t index) {
  return index < names.size() ? names[index] : std::string();
}

class WrapperClass : public android::JavaClass {
 public:
  JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
    std::lock_guard lock(W().mutex);
    auto& seen = W().seen;
    if (method == "initWrapper") {
      if (!Arg<android::AndroidJavaObject>(args, 0, method))
        throw JavaException("java.lang.NullPointerException", "initWrapper: context is null");
      // Recorded before the second argument is read, so a call with a bad object name is listed
      // yet does not set the initialised flag.
      seen.calls.push_back(method);
      seen.objectName = Arg<std::string>(args, 1, method);
      W().initialized = true;
      return {};
    }
    if (method == "setLoginCallbackNames") {
      seen.calls.push_back(method);
      seen.loginCallbackNames = {Arg<std::string>(args, 0, method), Arg<std::string>(args, 1, method),
                                 Arg<std::string>(args, 2, method)};
      return {};
    }
    if (method == "setLogoutCallbackNames") {
      seen.calls.push_back(method);
      seen.logoutCallbackNames = {Arg<std::string>(args, 0, method), Arg<std::string>(args, 1, method)};
      return {};
    }
    if (method != "login" && method != "logout") android::ThrowNoSuchMethod(SimulatedAmazonLogin::BRIDGE_CLASS, method);
    // A refused call throws before it is recorded and before a queued answer is taken.
    if (!W().initialized) throw JavaException("java.lang.IllegalStateException", method + ": the wrapper is not initialised");
    seen.calls.push_back(method);
    bool login = method == "login";
    auto& queue = login ? W().logins : W().logouts;
    Answer answer{Outcome::Success, login ? DEFAULT_LOGIN : "{}"};
    if (!queue.empty()) {
      answer = std::move(queue.front());
      queue.pop_front();
    }
    size_t index = answer.outcome == Outcome::Success ? 0 : answer.outcome == Outcome::Cancel ? 1 : 2;
    // An Error outcome starts at 2 and becomes 1, the place a Cancel already has, so both reach
    // the logout error callback.
    if (!login && index == 2) index = 1;  // logout has success and error only
    std::string name = CallbackName(login ? seen.loginCallbackNames : seen.logoutCallbackNames, index);
    // The answer has left its queue even when no name is set. Posting happens under the lock, so
    // it must not call back into this class on the same thread.
    if (!name.empty()) engine::Messages::Post(seen.objectName, name, answer.message);
    return {};
  }
};

}  // namespace

void SimulatedAmazonLogin::Install() {
  android::JavaRuntime::RegisterClass(BRIDGE_CLASS, std::make_shared<WrapperClass>());
}

void SimulatedAmazonLogin::QueueLogin(Outcome outcome, std::string message) {
  std::lock_guard lock(W().mutex);
  W().logins.push_back({outcome, std::move(message)});
}

void SimulatedAmazonLogin::QueueLogout(Outcome outcome, std::string message) {
  std::lock_guard lock(W().mutex);
  W().logouts.push_back({outcome, std::move(message)});
}

SimulatedAmazonLogin::Observed SimulatedAmazonLogin::Seen() {
  std::lock_guard lock(W().mutex);
  return W().seen;
}

}  // namespace platform
