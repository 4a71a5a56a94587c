#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "engine/subscriptions.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "platform/ironsource/iron_source.h"

namespace Pipwick {

/// The ad service of the IronSource mediation network (network id 7): starts the mediation SDK with the
/// ad manager's privacy settings, loads and shows interstitials, rewarded videos and banners, and turns
/// the SDK's events into slot states, show results and tracking, with the revenue of each impression.
///
/// Every show of an interstitial or rewarded video is tracked as "show" exactly once: with the SDK's
/// impression record when it arrives within a second of the ad's opening, otherwise without one a second
/// after the opening; a record that arrives later only reports its revenue. A rewarded video counts as
/// watched (the base's `completed`, cleared at every show start) once the SDK granted its reward. Main
/// thread.
class IronSourceWrapper : public AdService {
 public:
  /// Frames of waiting for the reward after a rewarded video closed, beyond which it is no longer awaited.
  static constexpr int WAIT_ITERATION_LIMIT = 3;
  /// Seconds after an ad opened that the show waits for its impression record before it is tracked
  /// without one.
  static constexpr double IMPRESSION_FALLBACK_SECONDS = 1.0;
  /// The metadata key under which the mediation SDK takes the COPPA flag of the engine maker's own ad
  /// network.
  static constexpr const char* ENGINE_ADS_COPPA_KEY = "EngineAds_coppa";

  /// The SDK app key picked by `SetData`: the key for older users while the user is over the
  /// kids-protection limit, else the children's key.
  std::string APP_KEY;
  /// A rewarded video has closed and the service waits a few frames for the reward event.
  bool wait_for_reward = false;
  int iteration_count = 0;
  /// "interstitial" or "video": the type of the current show.
  std::string last_shown_ad_type;
  /// The SDK delivered impression data for the current show.
  bool impression_success_event_called = false;

  IronSourceWrapper();
  ~IronSourceWrapper() override;

  void SetData(const AppConfigAdNetwork& _data) override;
  void OnApplicationPause(bool _paused) override;
  void Init() override;
  LoadResult LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
  void HideBannerAd() override;
  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;
  /// The show lock, then the wait for the reward of a closed rewarded video.
  void Update() override;

  /// Started by the "opened" events: tracks the show without impression data one second later, unless its
  /// impression record has come by then.
  void TrackAdShow(const std::string& _ad_type);

  // SDK events.
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const platform::ironsource::IronSourceError& error);
  void InterstitialAdOpenedEvent();
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const platform::ironsource::IronSourceError& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdClosedEvent();
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const platform::ironsource::IronSourcePlacement& placement);
  void RewardedVideoAdClickedEvent(const platform::ironsource::IronSourcePlacement& placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdShowFailedEvent(const platform::ironsource::IronSourceError& error);
  void RewardedVideoAdLoadFailedEvent(const platform::ironsource::IronSourceError& error);
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const platform::ironsource::IronSourceError& error);
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();
  void ImpressionSuccessEvent(const platform::ironsource::IronSourceImpressionData& _impression_data);
  void SegmentReceivedEvent(const std::string& segment);

 private:
  /// One full-screen show and whether its "show" has been tracked.
  struct Show {
    std::string type;
    std::shared_ptr<AdLocation> location;
    bool tracked = false;
  };
  void StartShow(const std::string& type);
  /// Runs on the service's routine object; it touches the service only while `life` says it is there.
  static engine::Routine TrackAdShowRoutine(IronSourceWrapper* self, std::weak_ptr<bool> life, std::shared_ptr<Show> show);
  void TrackShow(const std::shared_ptr<Show>& show, const ImpressionData* data);
  void Subscribe();
  void Unsubscribe();

  std::shared_ptr<Show> show_;
  engine::Ref<engine::GameObject> routines_;
  engine::Subscriptions subscriptions_;
  /// The life of what the service started with `this` besides its SDK subscriptions: its routines.
  engine::Subscriptions routines_life_;
};

}  // namespace Pipwick
