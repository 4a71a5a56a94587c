#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/sdk_event_queue.h"
#include "platform/serial_worker.h"
#include "platform/soomla/ad_quality.h"

namespace platform::adquality {

/// The ad-quality SDK as it behaves on a phone: `Initialize` answers once, after a delay of device time
/// (1 s unless set), on the SDK's own thread. After the same delay it fails for an empty app key
/// (ILLEGAL_APP_KEY), an empty user id (ILLEGAL_USER_ID) or a device without network
/// (NO_NETWORK_CONNECTION); otherwise it answers as the test or host chose: success, a failure, or no
/// answer at all. A second `Initialize` is ignored.
class SimulatedAdQuality : public AdQualitySdk {
 public:
  enum class Answer { Success, Failure, Never };

  /// The simulated SDK of this process (the default SDK).
  static SimulatedAdQuality& Get();

  void SetAnswer(Answer answer, ISAdQualityInitError error = ISAdQualityInitError::CONFIG_LOAD_TIMEOUT,
                 std::string message = "config request timed out");
  void SetAnswerDelay(double seconds) { delay_ = seconds; }

  /// What the app handed the SDK.
  struct Observed {
    std::optional<bool> consent;
    int initializeCalls = 0;
    std::string appKey;
    std::string userId;
    bool testMode = false;
    bool hasCallback = false;
  };
  const Observed& Seen() const { return seen_; }
  bool Answered() const { return answered_; }

  /// Blocks until the SDK's thread has delivered every answer that is due.
  void WaitIdle() { worker_.WaitIdle(); }

  void SetUserConsent(bool consent) override;
  void Initialize(const std::string& appKey, const ISAdQualityConfig& config) override;

 private:
  Observed seen_;
  Answer answer_ = Answer::Success;
  ISAdQualityInitError error_ = ISAdQualityInitError::CONFIG_LOAD_TIMEOUT;
  std::string message_ = "config request timed out";
  double delay_ = 1.0;
  bool answered_ = false;
  SdkEventQueue due_{"SimulatedAdQuality"};
  SerialWorker worker_;
};

}  // namespace platform::adquality
