#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

/// The way a simulated SDK's events reach the game: on the main thread, at the start of a frame (before
/// the components' frame steps), once their device time has come. Events raised while a full-screen
/// activity covers the game wait for the first frame after it closes, as they do on a phone. An event may
/// also hold back a number of frames after its time has come, without holding back the events behind it.
///
/// Device time is the engine's real time plus the time spent under an activity that no frame has carried
/// yet (`FullScreenActivity`).
///
/// The queue hooks into the engine's frame on its first `Post`. The engine drops its hooks when the
/// process is reset, so a queue belongs to state that the reset renews.
class SdkEventQueue {
 public:
  /// `name` prefixes the queue's log lines.
  explicit SdkEventQueue(std::string name);
  ~SdkEventQueue();
  SdkEventQueue(const SdkEventQueue&) = delete;
  SdkEventQueue& operator=(const SdkEventQueue&) = delete;

  /// Raises `event` at device time now + `delaySeconds`, then `delayFrames` frames later.
  void Post(std::function<void()> event, double delaySeconds = 0, int delayFrames = 0);
  /// Drops every event not raised yet.
  void Clear();
  size_t Pending() const;

  /// The device clock of the simulated SDKs, in seconds.
  static double DeviceNow();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform
