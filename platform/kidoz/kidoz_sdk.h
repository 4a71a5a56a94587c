#pragma once

#include <memory>
#include <string>

#include "engine/event.h"

namespace platform::kidoz {

/// The events the Kidoz SDK reports for its two full-screen formats. Each carries the SDK's message
/// text (often empty).
enum class KidozEvent {
  InterstitialOpened,
  InterstitialClosed,
  InterstitialReady,
  InterstitialLoadFailed,
  InterstitialNoOffers,
  RewardedDone,
  RewardedVideoStarted,
  RewardedOpened,
  RewardedClosed,
  RewardedReady,
  RewardedLoadFailed,
  RewardedNoOffers,
};
constexpr int KIDOZ_EVENT_COUNT = 12;

/// The Kidoz SDK as the game reaches it: start it with the developer id and token of the app, subscribe
/// to its events, ask it to load an interstitial or a rewarded video (without showing it at once), ask
/// whether one is loaded and show it. Events are delivered on the main thread. Any call may throw when
/// the SDK's native side is missing (`std::exception` with the SDK's message).
class KidozSdk {
 public:
  virtual ~KidozSdk() = default;

  virtual void Init(const std::string& developerId, const std::string& token) = 0;
  virtual engine::Event<std::string>& On(KidozEvent event) = 0;

  /// `autoShow` true shows the ad as soon as it is ready.
  virtual void LoadInterstitialAd(bool autoShow) = 0;
  virtual void LoadRewardedAd(bool autoShow) = 0;
  virtual bool GetIsInterstitialLoaded() = 0;
  virtual bool GetIsRewardedLoaded() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewarded() = 0;
};

/// The Kidoz SDK of this device: the simulated one (SimulatedKidoz) unless another was installed.
KidozSdk& Sdk();
/// The same SDK object, shared: who keeps a weak reference to it knows whether its events still live.
std::shared_ptr<KidozSdk> SdkHandle();
/// Puts another implementation in place (nullptr: back to the simulated SDK). A process reset returns to
/// the simulated SDK.
void InstallSdk(std::shared_ptr<KidozSdk> sdk);

}  // namespace platform::kidoz
