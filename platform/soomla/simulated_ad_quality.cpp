/*
 * Simulates the start of an ad-quality SDK and decides which SDK the app reaches. Calls go to an
 * installed replacement if there is one, otherwise to the process's simulated instance. Its
 * Initialize settles the answer at once, waits out the delay on the event queue, then calls the
 * listener from a worker thread. Resetting the process state swaps in a fresh instance and removes
 * the replacement.
 */
#include "platform/soomla/simulated_ad_quality.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace platform::adquality {
namespace {

struct Sdk {
  std::unique_ptr<SimulatedAdQuality> simulated = std::make_unique<SimulatedAdQuality>();
  std::shared_ptr<AdQualitySdk> installed;
};
Sdk& S() {
  // Never destroyed: its event queue is hooked to the engine's frame, which static destruction may have
  // taken first. A process-state reset renews what it holds.
  static auto* sdk = new Sdk();
  return *sdk;
}
engine::ProcessState::Registrar reset("platform::adquality::IronSourceAdQuality", [] {
  // Answers already handed to the worker finish first, since the next line destroys the instance
  // that owns that worker.
  S().simulated->WaitIdle();
  S().simulated = std::make_unique<SimulatedAdQuality>();
  S().installed = nullptr;
}, 100);

}  // namespace

const char* ToString(ISAdQualityInitError error) {
  switch (error) {
    case ISAdQualityInitError::ILLEGAL_APP_KEY: return "ILLEGAL_APP_KEY";
    case ISAdQualityInitError::ILLEGAL_USER_ID: return "ILLEGAL_USER_ID";
    case ISAdQualityInitError::NO_NETWORK_CONNECTION: return "NO_NETWORK_CONNECTION";
    case ISAdQualityInitError::CONFIG_LOAD_TIMEOUT: return "CONFIG_LOAD_TIMEOUT";
    case ISAdQualityInitError::EXCEPTION_ON_INIT: return "EXCEPTION_ON_INIT";
  }
  return "UNKNOWN";
}

AdQualitySdk& IronSourceAdQuality::Sdk() {
  if (S().installed) return *S().installed;
  return *S().simulated;
}

void IronSourceAdQuality::SetSdk(std::shared_ptr<AdQualitySdk> sdk) { S().installed = std::move(sdk); }

SimulatedAdQuality& SimulatedAdQuality::Get() { return *S().simulated; }

void SimulatedAdQuality::SetAnswer(Answer answer, ISAdQualityInitError error, std::string message) {
  answer_ = answer;
  error_ = error;
  message_ = std::move(message);
}

void SimulatedAdQuality::SetUserConsent(bool consent) { seen_.consent = consent; }

void SimulatedAdQuality::Initialize(const std::string& appKey, const ISAdQualityConfig& config) {
  seen_.initializeCalls++;
  // The count includes ignored calls, so two starts read as 2, while the key, user id and flags
  // stay those of the first.
  if (seen_.initializeCalls > 1) {
    engine::Log::Warning("IronSourceAdQuality: already initialized; ignored");
    return;
  }
  seen_.appKey = appKey;
  seen_.userId = config.userId;
  seen_.testMode = config.testMode;
  seen_.hasCallback = config.adQualityInitCallback != nullptr;

  // The answer is copied now, so a SetAnswer made during the delay does not change a start already
  // under way.
  Answer answer = answer_;
  ISAdQualityInitError error = error_;
  std::string message = message_;
  // The first match wins: an empty key on an offline device gives ILLEGAL_APP_KEY. These failures
  // also override a chosen Success or Never.
  if (appKey.empty()) {
    answer = Answer::Failure, error = ISAdQualityInitError::ILLEGAL_APP_KEY, message = "app key is empty";
  } else if (config.userId.empty()) {
    answer = Answer::Failure, error = ISAdQualityInitError::ILLEGAL_USER_ID, message = "user id is empty";
  } else if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    answer = Answer::Failure, error = ISAdQualityInitError::NO_NETWORK_CONNECTION, message = "no network connection";
  }
  if (answer == Answer::Never) return;
  std::shared_ptr<ISAdQualityInitCallback> callback = config.adQualityInitCallback;
  // Two hops: the queue supplies the delay, the worker supplies the foreign thread. Answered()
  // turns true at the first hop, so the listener may not have run yet; WaitIdle closes that gap.
  // The shared pointer keeps the listener alive until then.
  due_.Post([this, callback, answer, error, message] {
    answered_ = true;
    if (!callback) return;
    worker_.Post([callback, answer, error, message] {
      if (answer == Answer::Success) {
        callback->adQualitySdkInitSuccess();
      } else {
        callback->adQualitySdkInitFailed(error, message);
      }
    });
  }, delay_);
}

}  // namespace platform::adquality
