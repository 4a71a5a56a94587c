#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_service.h"

namespace Pipwick::testing {

/// What a test network does; shared by the test and every service the manager makes of it.
struct TestAdBehaviour {
  enum class Load {
    Pending,  // the load starts and waits for the test to answer it
    Fill,     // the load starts and the ad arrives at once
    Refuse,   // the request is turned down without a load (`REFUSED`)
    Throw,    // the request throws
  };
  bool start = true;         // Init enables the service
  bool init_throws = false;  // Init throws
  Load load = Load::Fill;
  bool show_fills = true;    // ShowAd starts an ad
  bool show_throws = false;  // ShowAd throws
  bool show_lock = true;     // Update runs the base's show lock

  // What happened.
  int constructed = 0;
  int init_calls = 0;
  int set_data_calls = 0;
  std::vector<std::string> load_requests;  // key + "/" + type of every request for an empty slot
  std::vector<std::string> shows;          // key + "/" + type of every show started
  std::vector<bool> pauses;
  std::string last_title;
};

/// A network that a test scripts: what it does with each operation is read from its behaviour. It makes
/// no calls of its own beyond what the base does, like a network service of this build would.
class TestAdService : public AdService {
 public:
  TestAdService(int id, std::shared_ptr<TestAdBehaviour> behaviour) : behaviour_(std::move(behaviour)) {
    service_id = id;
    behaviour_->constructed++;
  }

  TestAdBehaviour& behaviour() { return *behaviour_; }

  void SetData(const AppConfigAdNetwork& data) override {
    AdService::SetData(data);
    behaviour_->set_data_calls++;
    behaviour_->last_title = title;
  }
  void Init() override {
    behaviour_->init_calls++;
    if (behaviour_->init_throws) throw std::runtime_error("no SDK on this device");
    if (behaviour_->start) state = STATE_ENABLED;
  }
  void OnApplicationPause(bool paused) override { behaviour_->pauses.push_back(paused); }
  LoadResult LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences*) override {
    if (ad->state != AdData::STATE_EMPTY) return LoadResult::NOT_EMPTY;
    behaviour_->load_requests.push_back(ad->key + "/" + ad->type);
    switch (behaviour_->load) {
      case TestAdBehaviour::Load::Refuse:
        return LoadResult::REFUSED;
      case TestAdBehaviour::Load::Throw:
        throw std::runtime_error("load exploded");
      case TestAdBehaviour::Load::Pending:
        ad->SetStartedLoading();
        return LoadResult::REQUESTED;
      case TestAdBehaviour::Load::Fill:
        ad->SetStartedLoading();
        SetAdLoaded(ad->key, ad->type);
        TrackEvent(EVENT_LOADED, ad->ad_location.lock().get(), ad->type);
        return LoadResult::REQUESTED;
    }
    return LoadResult::REFUSED;
  }
  bool ShowAd(const std::shared_ptr<AdData>& ad) override {
    AdService::ShowAd(ad);
    if (behaviour_->show_throws) throw std::runtime_error("show exploded");
    if (!behaviour_->show_fills) return false;
    behaviour_->shows.push_back(ad->key + "/" + ad->type);
    state = STATE_SHOWING_AD;
    AdStarted();
    TrackEvent(EVENT_SHOW, location_showing.get(), ad->type);
    return true;
  }

  void Update() override {
    if (behaviour_->show_lock) AdService::Update();
  }

  /// The network reports that the ad closed: the show ends and the used slot empties.
  void Close(bool completed) {
    AdCompleted(completed);
    if (ad_showing) {
      TrackEvent(EVENT_FINISHED, location_showing.get(), ad_showing->type);
      SetAdEmpty(ad_showing->key, ad_showing->type);
    }
  }

 private:
  std::shared_ptr<TestAdBehaviour> behaviour_;
};

}  // namespace Pipwick::testing
