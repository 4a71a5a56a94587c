#pragma once

#include <functional>
#include <memory>

namespace platform::superawesome {

/// What the SuperAwesome SDK reports about one placement.
enum class SAEvent {
  AdLoaded,
  AdEmpty,
  AdFailedToLoad,
  AdAlreadyLoaded,
  AdShown,
  AdFailedToShow,
  AdClicked,
  AdEnded,
  AdClosed,
};

/// One event callback per format: (placement id, event), called on the main thread.
using SACallback = std::function<void(int placementId, SAEvent event)>;

/// One full-screen format of the SDK (interstitials or videos): its configuration, its callback, and
/// load, availability and play by placement id. Any call may throw when the SDK's native side is missing.
class SAFormat {
 public:
  virtual ~SAFormat() = default;
  virtual void SetConfigurationProduction() = 0;
  virtual void SetConfigurationStaging() = 0;
  virtual void EnableTestMode() = 0;
  virtual void DisableTestMode() = 0;
  virtual void SetOrientationAny() = 0;
  virtual void SetOrientationPortrait() = 0;
  virtual void SetOrientationLandscape() = 0;
  virtual void SetCallback(SACallback callback) = 0;
  virtual void Load(int placementId) = 0;
  virtual bool HasAdAvailable(int placementId) = 0;
  virtual void Play(int placementId) = 0;
};

/// Videos also have a close button: shown at once, shown with a warning that the reward is lost, or not
/// shown (the video plays to its end).
class SAVideoFormat : public virtual SAFormat {
 public:
  virtual void EnableCloseButton() = 0;
  virtual void EnableCloseButtonWithWarning() = 0;
  virtual void DisableCloseButton() = 0;
};

/// The SuperAwesome SDK as the game reaches it.
class SuperAwesomeSdk {
 public:
  virtual ~SuperAwesomeSdk() = default;
  /// Starts the SDK; `loggingEnabled` makes it write its own log.
  virtual void Init(bool loggingEnabled) = 0;
  virtual SAFormat& Interstitials() = 0;
  virtual SAVideoFormat& Videos() = 0;
};

/// The SuperAwesome SDK of this device: the simulated one (SimulatedSuperAwesome) unless another was
/// installed.
SuperAwesomeSdk& Sdk();
/// The same SDK object, shared: who keeps a weak reference to it knows whether it still lives.
std::shared_ptr<SuperAwesomeSdk> SdkHandle();
/// Puts another implementation in place (nullptr: back to the simulated SDK). A process reset returns to
/// the simulated SDK.
void InstallSdk(std::shared_ptr<SuperAwesomeSdk> sdk);

}  // namespace platform::superawesome
