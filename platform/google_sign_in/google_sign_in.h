#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// What the app asks of the Google sign-in plug-in.
struct GoogleSignInConfiguration {
  bool RequestEmail = false;
  bool RequestIdToken = false;
  bool RequestAuthCode = false;
  bool UseGameSignIn = false;
  std::string WebClientId;
};

/// The signed-in Google user as the plug-in reports it.
struct GoogleSignInUser {
  std::string AuthCode;  // the one-time server auth code
  std::string Email;
  std::string DisplayName;
};

/// A sign-in in progress, polled by the caller once per frame.
class GoogleSignInTask {
 public:
  enum class Outcome { Success, Faulted, Canceled, NoUser };
  GoogleSignInTask(Outcome outcome, std::optional<GoogleSignInUser> user, double completes_at)
      : outcome_(outcome), user_(std::move(user)), completes_at_(completes_at) {}

  /// True once the answer has come (the simulation's latency has passed on the real-time clock).
  bool IsCompleted() const;
  bool IsFaulted() const { return IsCompleted() && outcome_ == Outcome::Faulted; }
  bool IsCanceled() const { return IsCompleted() && outcome_ == Outcome::Canceled; }
  /// The user once completed successfully; nullopt otherwise (also for a success without a user).
  std::optional<GoogleSignInUser> Result() const;

 private:
  Outcome outcome_;
  std::optional<GoogleSignInUser> user_;
  double completes_at_;
};

/// The Google sign-in plug-in as the game reaches it: one default instance with a configuration, an
/// interactive and a silent sign-in that answer as pollable tasks, and a sign-out. A sign-in started before
/// a configuration was given, or whose answer says so, throws `std::runtime_error`.
///
/// On this machine `GoogleSignInSimulator` stands behind it.
class GoogleSignIn {
 public:
  static GoogleSignIn& DefaultInstance();
  static void SetConfiguration(const GoogleSignInConfiguration& configuration);
  static std::optional<GoogleSignInConfiguration> Configuration();

  std::shared_ptr<GoogleSignInTask> SignIn();
  std::shared_ptr<GoogleSignInTask> SignInSilently();
  void SignOut();
};

/// The simulation behind `GoogleSignIn`. Tests queue the answers of the interactive and of the silent
/// sign-in, one per call, in order; without a queued answer a sign-in succeeds with a fresh auth code
/// ("simulated-auth-code-<n>") and the e-mail "player@example.invalid". Answers complete `latencySeconds`
/// of real time after the call.
class GoogleSignInSimulator {
 public:
  struct Answer {
    GoogleSignInTask::Outcome outcome = GoogleSignInTask::Outcome::Success;
    GoogleSignInUser user;
    bool throws = false;  // the plug-in call itself throws
  };
  struct Record {
    int configureCalls = 0;
    int signInCalls = 0;
    int silentSignInCalls = 0;
    int signOutCalls = 0;
  };
  static void QueueSignIn(Answer answer);
  static void QueueSilentSignIn(Answer answer);
  static void SetLatency(double seconds);
  static const Record& record();
};

}  // namespace platform
