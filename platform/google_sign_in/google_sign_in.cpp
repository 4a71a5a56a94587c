/*
 * Simulates Google sign-in from one process-wide state holding the configuration, the queued
 * answers, the call counts and the latency. A sign-in counts the call, then takes the next queued
 * answer or makes up a successful one, and wraps it in a task stamped with its completion time.
 * Nothing runs in the background: a task compares that time with the real-time clock whenever it
 * is polled. A configuration must be set before the first sign-in.
 */
#include "platform/google_sign_in/google_sign_in.h"

#include <stdexcept>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace platform {
namespace {

struct SimulatorState {
  std::optional<GoogleSignInConfiguration> configuration;
  std::deque<GoogleSignInSimulator::Answer> signIns, silentSignIns;
  GoogleSignInSimulator::Record record;
  double latency = 0.25;
  int codes = 0;
};

SimulatorState& S() {
  static SimulatorState state;
  return state;
}

engine::ProcessState::Registrar reset("platform::GoogleSignIn", [] { S() = SimulatorState{}; }, 100);

double Now() { return engine::Time::realtimeSinceStartup(); }

// The configuration is checked first, so a call that fails for lack of one leaves the queued
// answers in place. A queued answer that throws is used up. The code counter rises only for
// made-up answers.
std::shared_ptr<GoogleSignInTask> Answer(std::deque<GoogleSignInSimulator::Answer>& queue, const char* what) {
  if (!S().configuration) throw std::runtime_error(std::string(what) + ": the plug-in is not configured");
  GoogleSignInSimulator::Answer answer;
  if (!queue.empty()) {
    answer = queue.front();
    queue.pop_front();
  } else {
    answer.user = {"simulated-auth-code-" + std::to_string(++S().codes), "player@example.invalid", "Player"};
  }
  if (answer.throws) throw std::runtime_error(std::string(what) + ": the plug-in failed");
  std::optional<GoogleSignInUser> user;
  if (answer.outcome == GoogleSignInTask::Outcome::Success) user = answer.user;
  engine::Log::Info(std::string("Google sign-in (simulated): ") + what);
  // The latency is fixed into the task here: a call at 10 s with 0.25 s completes at 10.25 s, and
  // a later `SetLatency` does not move it.
  return std::make_shared<GoogleSignInTask>(answer.outcome, user, Now() + S().latency);
}

}  // namespace

bool GoogleSignInTask::IsCompleted() const { return Now() >= completes_at_; }

std::optional<GoogleSignInUser> GoogleSignInTask::Result() const {
  if (!IsCompleted() || outcome_ != Outcome::Success) return std::nullopt;
  return user_;
}

GoogleSignIn& GoogleSignIn::DefaultInstance() {
  static GoogleSignIn instance;  // stateless: its state lives in the simulator
  return instance;
}

void GoogleSignIn::SetConfiguration(const GoogleSignInConfiguration& configuration) {
  S().configuration = configuration;
  S().record.configureCalls++;
}

std::optional<GoogleSignInConfiguration> GoogleSignIn::Configuration() { return S().configuration; }

std::shared_ptr<GoogleSignInTask> GoogleSignIn::SignIn() {
  // Counted before `Answer` can throw, so failed calls show in the record too.
  S().record.signInCalls++;
  return Answer(S().signIns, "sign in");
}

std::shared_ptr<GoogleSignInTask> GoogleSignIn::SignInSilently() {
  S().record.silentSignInCalls++;
  return Answer(S().silentSignIns, "silent sign in");
}

void GoogleSignIn::SignOut() {
  S().record.signOutCalls++;
  engine::Log::Info("Google sign-in (simulated): sign out");
}

void GoogleSignInSimulator::QueueSignIn(Answer answer) { S().signIns.push_back(std::move(answer)); }
void GoogleSignInSimulator::QueueSilentSignIn(Answer answer) { S().silentSignIns.push_back(std::move(answer)); }
void GoogleSignInSimulator::SetLatency(double seconds) { S().latency = seconds; }
const GoogleSignInSimulator::Record& GoogleSignInSimulator::record() { return S().record; }

}  // namespace platform
