/*
 * Runs the ads of all networks: it builds services, placements and slots from the configuration,
 * keeps the slots loaded and picks the slot to show. Control comes from `Update`, which waits for
 * the configuration (and, if asked, the privacy answers), reads it once and from then on preloads
 * in every enabled frame. `ShowAd` hands a loaded slot to its service and returns at once; a later
 * `Update` notices that the service has left its showing state and calls the caller's callback.
 * Everything lives in static members: `ad_services` owns the services, while slots and
 * `active_service` hold plain pointers to them. Placements may share a slot, so one loaded ad can
 * serve several locations.
 */
#include "ads/ad_services.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/services.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/app_config.h"
#include "foundation/pipwick.h"
#include "foundation/quillog_wrapper.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_services.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

struct ManagerState {
  std::map<std::string, AdServices::ServiceFactory> classes;
};
// Built at the first call, so a network can register its factory during static initialization,
// whatever the order in which source files are initialized.
ManagerState& State() {
  static ManagerState s;
  return s;
}

// A waiting finish callback is dropped without being called. The registered factories go too, so
// networks must register again before `CreateService` can find them.
void Reset() {
  AdServices::state = AdServices::STATE_DISABLED;
  AdServices::active_service = nullptr;
  AdServices::ad_locations.clear();
  AdServices::unique_ads.clear();
  AdServices::ad_services.clear();
  AdServices::ad_priorities.clear();
  AdServices::ad_load_preferences.reset();
  AdServices::forced_ads_timeout = 0;
  AdServices::forced_location_branch_end_timeout = 0;
  AdServices::next_ad_delay = 90;
  AdServices::forced_location_delay = 600;
  AdServices::ad_completed = false;
  AdServices::interstitials_shown = 0;
  AdServices::interstitial_videos_shown = 0;
  AdServices::rewarded_videos_shown = 0;
  AdServices::total_shown = 0;
  AdServices::age_over_kids_protection_limit = false;
  AdServices::consent_to_collect_data = false;
  AdServices::user_age = 1;
  AdServices::ad_services_initialized = false;
  AdServices::allow_to_change_privacy_settings = false;
  AdServices::is_privacy_settings_collected = false;
  AdServices::is_privacy_init_locked = false;
  AdServices::adShowingStateTimer = 0;
  AdServices::start_show_ad = {};
  AdServices::m_onAdFinishedCallback = nullptr;
  State() = ManagerState{};
}
// Before the networks' clients and SDKs (100): the services it owns still hold on to them when they go.
engine::ProcessState::Registrar reset("Pipwick::AdServices", Reset, 90);

const char* Flag(bool value) { return value ? "True" : "False"; }

std::string Object(const AdService& service) { return QuillogWrapper::GetAdNetworkObjectByServiceID(service.service_id); }

// Recovers the text of a caught exception by throwing it again. `error` must not be null; the
// callers pass `std::current_exception()` from inside a catch block. Something thrown that is not
// a `std::exception` gives "unknown error".
std::string What(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

// Null while the configuration has no settings, and each caller decides what that means. The
// pointer leads into `AppConfig::settings`, so fetch it anew instead of keeping it.
const AppConfigSettings* Settings() { return AppConfig::settings ? &*AppConfig::settings : nullptr; }

// The per-type switches of the configuration: interstitial kinds and rewarded videos can be turned off.
bool TypeSwitchedOff(const std::string& type) {
  const AppConfigSettings* s = Settings();
  // Without settings nothing is switched off. Static ads follow the interstitial switch, and types
  // without a switch of their own, such as panels, fall through to false.
  if (!s) return false;
  if (type == AdData::TYPE_INTERSTITIAL || type == AdData::TYPE_INTERSTITIAL_VIDEO || type == AdData::TYPE_STATIC)
    return !s->interstitial_ads_enabled;
  if (type == AdData::TYPE_VIDEO) return !s->rewarded_ads_enabled;
  return false;
}

// A placement that could show now: its slot is loaded and its service started.
bool Ready(const AdLocation& placement) {
  const AdData* slot = placement.ad.get();
  // The service pointer is checked because a placement keeps its slot even when `BindSlots` found
  // no service for it. A service that is showing an ad is not ready either.
  return slot && slot->state == AdData::STATE_LOADED && slot->ad_service &&
         slot->ad_service->state == AdService::STATE_ENABLED;
}

// The network names by id; a network's service registers as "Pipwick." + name + "Wrapper".
struct NamedNetwork {
  int id;
  const char* name;
};
// An id missing here has no class name, so a configuration record that uses it creates no service.
constexpr NamedNetwork NETWORK_NAMES[] = {
    {1, "Chartboost"},  {3, "SuperAwesome"},     {4, "Kidoz"},     {5, "AdMob"},        {6, "ApplovinMax"},
    {7, "IronSource"},  {16, "EngineMediation"}, {17, "PipAds"},   {20, "StartApp"},    {22, "AddApptrMediation"},
    {23, "Mintegral"},  {24, "OdeeoPlayOn"},     {25, "Playwire"},
};

}  // namespace

// --- Registry -----------------------------------------------------------------------------------------

const char* AdServices::GetServiceName(int ad_network_id) {
  for (const auto& n : NETWORK_NAMES)
    if (n.id == ad_network_id) return n.name;
  return nullptr;
}

// Network 7 gives "Pipwick.IronSourceWrapper"; an id without a name, such as 2, gives an empty
// string, which the callers take as "no such service".
std::string AdServices::GetServiceClassName(int ad_network_id) {
  const char* name = GetServiceName(ad_network_id);
  return name ? std::string("Pipwick.") + name + "Wrapper" : std::string();
}

// A second registration under the same name replaces the first. It affects services created later,
// not those that already run.
void AdServices::RegisterServiceClass(const std::string& class_name, ServiceFactory factory) {
  State().classes[class_name] = std::move(factory);
}

bool AdServices::HasServiceClass(int ad_network_id) {
  const std::string name = GetServiceClassName(ad_network_id);
  return !name.empty() && State().classes.count(name) > 0;
}

// Null when the id has no name, the class is not registered or its factory is empty;
// `ReadServices` then passes over the record. The new service is neither configured nor started
// yet.
std::unique_ptr<AdService> AdServices::CreateService(int ad_network_id) {
  const std::string name = GetServiceClassName(ad_network_id);
  if (name.empty()) return nullptr;
  auto it = State().classes.find(name);
  if (it == State().classes.end() || !it->second) return nullptr;
  return it->second();
}


// --- Root ---------------------------------------------------------------------------------------------

namespace {
// The number of ads shown in this run, for the play-time analytics.
class ShownCount : public IAdsShownCount {
 public:
  int TotalShown() const override { return AdServices::total_shown; }
};
}  // namespace

void AdServices::RegisterWithRoot() {
  auto& root = Pipwick::services();
  root.ad_services_init = [] { AdServices::Init(); };
  root.ad_services_update = [] { AdServices::Update(); };
  // Reads the manager's state, not the service's, so it stays true after the network has closed
  // its ad until `Update` has ended the show.
  root.is_ad_showing = [] { return AdServices::state == AdServices::STATE_SHOWING_AD; };
  root.ad_services_pause = [](bool paused) { AdServices::OnApllicationPause(paused); };
  engine::Services::Provide<IAdsShownCount>(std::make_shared<ShownCount>());
}

// Restores the privacy answers of earlier runs; a key that was not saved leaves the current value
// as it is. The configuration itself is read later, from `Update`.
void AdServices::Init() {
  forced_ads_timeout = 0;
  forced_location_branch_end_timeout = 0;
  next_ad_delay = 90;
  forced_location_delay = 600;
  if (SavedData::HasKey(KEY_AGE_OVER_KIDS_PROTECTION_LIMIT))
    age_over_kids_protection_limit = SavedData::GetInt(KEY_AGE_OVER_KIDS_PROTECTION_LIMIT) > 0;
  if (SavedData::HasKey(KEY_GAVE_CONSENT_TO_COLLECT_DATA))
    consent_to_collect_data = SavedData::GetInt(KEY_GAVE_CONSENT_TO_COLLECT_DATA) > 0;
  if (SavedData::HasKey(KEY_AGE_PRIVACY)) user_age = SavedData::GetInt(KEY_AGE_PRIVACY);
  if (SavedData::HasKey(KEY_PRIVACY_SETTINGS_COLLECTED))
    is_privacy_settings_collected = SavedData::GetInt(KEY_PRIVACY_SETTINGS_COLLECTED) > 0;
  // A wait for privacy settings survives this call. `WaitForPrivacySettings` therefore has to come
  // before `Init`: afterwards the state is no longer `STATE_DISABLED` and the request is turned
  // down.
  if (state != STATE_WAITING_FOR_PRIVACY_SETTINGS) state = STATE_LOADING_CONFIG;
}

void AdServices::OnApllicationPause(bool _paused) {
  for (auto& service : ad_services) service->OnApplicationPause(_paused);
  // Logged when the application goes to the background with an ad open, not when it comes back.
  if (_paused && active_service && active_service->state == AdService::STATE_SHOWING_AD) {
    QuillogWrapper::Log(QuillogWrapper::LOG_CATEGORY_ADS, Object(*active_service), QuillogWrapper::LOG_TYPE_AD_QUIT,
                        "none", 0);
  }
}

// --- Reading the configuration ------------------------------------------------------------------------

void AdServices::ReadAppConfig() {
  // From here on `WaitForPrivacySettings` refuses, even if the reading below ends in
  // `STATE_DISABLED`.
  ad_services_initialized = true;
  const AppConfigSettings* settings = Settings();
  // The overrides change the values used in this run; the answers in the saved data stay as the
  // user gave them.
  if (settings && settings->override_privacy_comp) {
    if (settings->override_age_settings) {
      age_over_kids_protection_limit = false;
      user_age = 1;
    }
    if (settings->override_data_settings) consent_to_collect_data = false;
  }
  // Consent counts only from users over the kids-protection limit.
  if (!age_over_kids_protection_limit && consent_to_collect_data) {
    // Cleared directly as well, because `SetDataCollectionConsent` returns without doing anything
    // while privacy settings may not be changed, and leaves the value alone under an override.
    consent_to_collect_data = false;
    SetDataCollectionConsent(false);
  }
  engine::Log::Info(std::string("Initializing AdServices with age over ") + Flag(age_over_kids_protection_limit) +
                    ", age " + std::to_string(user_age) + ", data " + Flag(consent_to_collect_data));
  if (!settings || !settings->ads_enabled) {
    state = STATE_DISABLED;
    return;
  }
  // One list per ad type; if a type appears twice, the later entry wins. `SelectLocations` uses
  // these lists up while the game runs.
  if (settings->ad_priorities) {
    for (const auto& entry : *settings->ad_priorities)
      ad_priorities[entry.type.value_or("")] = entry.ad_networks.value_or(std::vector<int>{});
  }
  // The order matters: `BindSlots` joins the slots made by `ReadPlacements` to the services made
  // by `ReadServices`.
  ReadServices();
  ReadPlacements();
  BindSlots();

  // The first forced ad waits for its own delay, and later ones for `next_ad_delay`. The
  // branch-end countdown starts at its full interval, so that location also waits at the beginning
  // of a run.
  forced_ads_timeout = settings->first_ad_delay;
  next_ad_delay = settings->next_ad_delay;
  forced_location_delay = settings->forced_video_ad_interval;
  forced_location_branch_end_timeout = settings->forced_video_ad_interval;

  // By now `unique_ads` holds bound slots alone, so this asks for at least one service with
  // something to load.
  if (!ad_services.empty() && !unique_ads.empty()) {
    if (state != STATE_DISABLED) {
      state = STATE_ENABLED;
      engine::Log::Info("AdServices.ReadAppConfig 3");
    }
  } else {
    state = STATE_DISABLED;
  }
}

// A service that exists already takes the new record through `SetData` and is not started again,
// so a second reading does not initialize its SDK twice.
void AdServices::ReadServices() {
  for (const AppConfigAdNetwork& record : AppConfig::ad_networks) {
    // A record without settings counts as enabled here, yet the next check leaves it out for users
    // over the limit, since it cannot say `allow_no_comp`.
    if (record.settings && !record.settings->enabled) continue;
    // Users over the kids-protection limit only get networks that allow them. Decided before a service
    // is created, so a network left out never starts anything.
    if (age_over_kids_protection_limit && !(record.settings && record.settings->allow_no_comp)) continue;
    AdService* known = nullptr;
    for (auto& service : ad_services)
      if (service->service_id == record.ad_network_id) known = service.get();
    if (known) {
      known->SetData(record);
      continue;
    }
    std::unique_ptr<AdService> created = CreateService(record.ad_network_id);
    if (!created) continue;
    // A network that throws here is logged and destroyed at the end of its turn, and the remaining
    // records are still read. It joins `ad_services` after `Init` has returned, so the frame step
    // does not meet a half-started service.
    try {
      created->SetData(record);
      created->Init();
    } catch (...) {
      const std::string message = What(std::current_exception());
      QuillogWrapper::LogError(QuillogWrapper::LOG_CATEGORY_ADS, Object(*created),
                               QuillogWrapper::LOG_TYPE_ADS_FAILED_INIT, message);
      engine::Log::Error("Failed to add ad service ID: " + record.title.value_or("") + " with error: " + message);
      continue;
    }
    ad_services.push_back(std::move(created));
  }
}

void AdServices::ReadPlacements() {
  // The placements are the configuration's: a second reading replaces them rather than adding copies.
  ad_locations.clear();
  // Every enabled record makes its own placement, but records with the same network, key and type
  // share one slot. Two locations that both name network 7, key "a" and type "video" give two
  // placements and one slot, which is loaded once and serves both.
  for (const AppConfigLocation& location : AppConfig::ads) {
    if (!location.ad) continue;
    for (const AppConfigAd& record : *location.ad) {
      if (!record.enabled) continue;
      auto placement = std::make_shared<AdLocation>();
      placement->keyword = AdLocationKeyword(location.keyword.value_or(""));
      placement->location_id = location.location_id;
      placement->campaign_id = record.campaign_id;
      placement->ad_id = record.ad_id;
      placement->fill_rate = static_cast<double>(record.fill_rate);
      placement->priority = record.priority;
      ad_locations.push_back(placement);

      const std::string key = record.key.value_or("");
      const std::string type = record.type.value_or("");
      std::shared_ptr<AdData> slot;
      for (auto& candidate : unique_ads) {
        // `key_no_comp` is not part of the comparison: a shared slot keeps the one from the record
        // that created it.
        if (candidate->ad_network_id == record.ad_network_id && candidate->key == key && candidate->type == type) {
          slot = candidate;
          break;
        }
      }
      if (slot) {
        // The slot remembers the placement read last; `ShowAd` points it at the right one before a
        // show.
        slot->ad_location = placement;
      } else {
        slot = std::make_shared<AdData>(record.ad_network_id, key, record.key_no_comp.value_or(""), type, placement);
        unique_ads.push_back(slot);
      }
      placement->ad = slot;
    }
  }
}

void AdServices::BindSlots() {
  // Emptied first, so that binding again after a second reading does not list a slot twice.
  for (auto& service : ad_services) service->ads.clear();
  std::vector<std::shared_ptr<AdData>> bound;
  for (auto& slot : unique_ads) {
    AdService* owner = nullptr;
    for (auto& service : ad_services) {
      if (service->service_id == slot->ad_network_id) {
        owner = service.get();
        break;
      }
    }
    if (!owner) continue;  // no service: the slot is dropped, its placements never load
    slot->ad_service = owner;
    slot->SetMaxAttempts();
    owner->ads.push_back(slot);
    bound.push_back(slot);
  }
  // Unbound slots leave the list here, so `Preload` does not walk over slots that nobody can load.
  unique_ads = std::move(bound);
}

// --- Frame step ---------------------------------------------------------------------------------------

void AdServices::Update() {
  // Both countdowns run in every state and go on below zero; `CanShowForcedAd` asks for a negative
  // value.
  const double dt = TimeUtils::capped_unscaled_delta_time();
  forced_ads_timeout -= dt;
  forced_location_branch_end_timeout -= dt;

  // The volume is written every frame, so a value that other code gives the listener lasts until
  // the next `Update`.
  const bool showing = active_service && active_service->state == AdService::STATE_SHOWING_AD;
  engine::AudioListener::SetVolume(showing ? 0.0f : 1.0f);

  if (state != STATE_DISABLED && state != STATE_LOADING_CONFIG) {
    // Services step before the state switch below, so a show that a service's show lock ends in
    // this frame is finished by the manager in the same frame.
    for (auto& service : ad_services) service->Update();
  }

  if (state == STATE_SHOWING_AD) {
    // Zero means "not armed": the first frame of a show sets the full time and later frames run it
    // down. Outside a show it goes back to zero, so the next show starts with the full time.
    if (adShowingStateTimer <= 0) {
      adShowingStateTimer = SHOWING_STATE_TIMEOUT;
    } else {
      adShowingStateTimer -= static_cast<float>(dt);
      // A show whose end never came is released like any other end: the caller hears of it once.
      if (adShowingStateTimer <= 0) EndShow();
    }
  } else {
    adShowingStateTimer = 0;
  }

  // The state is read again here, since `EndShow` above may have changed it; preloading then
  // resumes in this very frame.
  switch (state) {
    case STATE_DISABLED:
      if (m_onAdFinishedCallback) {
        // Taken out of the member before the call, so a caller waiting when the manager is
        // disabled hears of the end once.
        OnAdFinished callback = std::exchange(m_onAdFinishedCallback, nullptr);
        callback(ad_completed);
      }
      break;
    case STATE_LOADING_CONFIG:
      if (AppConfig::state == AppConfig::STATE_LOADED) ReadAppConfig();
      break;
    case STATE_WAITING_FOR_PRIVACY_SETTINGS:
      // Three conditions must hold: the configuration is loaded, the answers are collected and the
      // start is not locked. Services created earlier would start their SDKs before the user's
      // answers are known.
      if (AppConfig::state == AppConfig::STATE_LOADED && is_privacy_settings_collected && !is_privacy_init_locked)
        ReadAppConfig();
      break;
    case STATE_ENABLED:
      Preload(dt);
      break;
    case STATE_SHOWING_AD:
      // A service leaves its showing state in `AdCompleted`. The end is acted on here, so the
      // caller's callback runs inside the frame step and not inside the SDK's event.
      if (!active_service || active_service->state != AdService::STATE_SHOWING_AD) EndShow();
      break;
    default:
      break;
  }
}

void AdServices::Preload(double dt) {
  for (size_t i = 0; i < unique_ads.size(); ++i) {
    // The copy keeps the slot alive while the service's code runs, whatever happens to the list
    // meanwhile.
    std::shared_ptr<AdData> slot = unique_ads[i];
    // One timer with two meanings: for a loading slot it is the deadline for the SDK's answer, for
    // an empty one the back-off before the next request. A first failure sets it to 3, so the slot
    // is asked again after about 3 seconds of enabled frames.
    slot->preload_timeout -= dt;
    if (slot->preload_timeout > 0) continue;
    if (slot->state == AdData::STATE_LOADING) {
      // No answer within the load time-out: a failed load.
      slot->SetFailedToLoad();
      continue;
    }
    if (!slot->CanLoadAd() || !slot->ad_service) continue;
    try {
      const AdPreferences* preferences = ad_load_preferences ? &*ad_load_preferences : nullptr;
      const AdService::LoadResult result = slot->ad_service->LoadAd(slot, preferences);
      // A refused or failed request is one failed attempt: the slot is asked again after its back-off,
      // not on the next frame. The service says which it was; it never counts the attempt itself.
      if (result == AdService::LoadResult::REFUSED || result == AdService::LoadResult::FAILED) slot->SetFailedToLoad();
    } catch (...) {
      const std::string message = What(std::current_exception());
      QuillogWrapper::LogError(QuillogWrapper::LOG_CATEGORY_ADS, Object(*slot->ad_service),
                               QuillogWrapper::LOG_TYPE_ADS_FAILED_LOAD, message);
      engine::Log::Error("Failed to load ad from ad service ID: " + slot->ad_service->title + " with error: " + message);
      // If the SDK delivered the ad before the exception, the ad is kept and no failed attempt is
      // counted.
      if (slot->state != AdData::STATE_LOADED) slot->SetFailedToLoad();
    }
  }
}

// Finishes the manager's side of a show. The result is copied from the service before
// `active_service` is cleared, and the forced-ad delay is counted from the end of the ad, not from
// its start.
void AdServices::EndShow() {
  const double seconds = engine::WallClock::UtcNow().SecondsSince(start_show_ad);
  ad_completed = active_service ? active_service->ad_completed : false;
  ResetForcedAdTimeout();
  QuillogWrapper::Log(QuillogWrapper::LOG_CATEGORY_ADS,
                      active_service ? Object(*active_service) : std::string(QuillogWrapper::LOG_OBJECT_NONE),
                      QuillogWrapper::LOG_TYPE_AD_SHOWN, std::string("completed ") + Flag(ad_completed), seconds);
  if (m_onAdFinishedCallback) {
    // The callback runs while the state is still `STATE_SHOWING_AD`, so a `ShowAd` from inside it
    // returns false. The lines after it would otherwise wipe out the new show's service and state.
    OnAdFinished callback = std::exchange(m_onAdFinishedCallback, nullptr);
    callback(ad_completed);
  }
  active_service = nullptr;
  state = STATE_ENABLED;
  adShowingStateTimer = 0;
}

// --- Showing ------------------------------------------------------------------------------------------

bool AdServices::CanShowForcedAd(const std::string& _location) {
  // False for a location that is not forced; `CanShowAd` therefore asks this for forced ones
  // alone. The branch end has to wait for both countdowns, other forced locations for the general
  // one.
  if (!AdLocation::IsLocationForced(_location)) return false;
  if (_location == AdLocation::KEYWORD_BRANCH_END.keyword())
    return forced_location_branch_end_timeout < 0 && forced_ads_timeout < 0;
  return forced_ads_timeout < 0;
}

void AdServices::ResetForcedAdTimeout() {
  // Raises the countdown but does not shorten it: with a delay of 90, a remaining 20 becomes 90
  // and a remaining 120 stays. A long first delay thus survives an ad that the player asked for.
  if (forced_ads_timeout < next_ad_delay) forced_ads_timeout = next_ad_delay;
}

void AdServices::ResetForcedLocationBranchEndTimeout() {
  if (forced_location_branch_end_timeout < forced_location_delay)
    forced_location_branch_end_timeout = forced_location_delay;
}

bool AdServices::CanShowAd(const AdLocationKeyword& _location) {
  if (state != STATE_ENABLED) return false;
  const std::string& keyword = _location.keyword();
  const bool forced = AdLocation::IsLocationForced(keyword);
  if (forced && !CanShowForcedAd(keyword)) return false;
  for (const auto& placement : ad_locations) {
    // The same tests as in `SelectLocations`, so a true answer means that it finds at least one
    // candidate. Keep the two in step.
    if (!placement->ad || TypeSwitchedOff(placement->ad->type)) continue;
    if (placement->keyword.keyword() == keyword && Ready(*placement)) return !forced || CanShowForcedAd(keyword);
  }
  return false;
}

// Returns the ready placements in the order `ShowAd` tries them. Three steps follow one another,
// and each may put another candidate first, so the later step wins: priority, fill-rate draw,
// network list. Not a mere query: the last step removes an entry from `ad_priorities`, so a call
// without a show still uses one up.
std::vector<std::shared_ptr<AdLocation>> AdServices::SelectLocations(const AdLocationKeyword& _location) {
  std::vector<std::shared_ptr<AdLocation>> candidates;
  for (const auto& placement : ad_locations) {
    if (placement->keyword.keyword() != _location.keyword() || !Ready(*placement)) continue;
    // The per-type switches hold here too, so a switched-off type is never the one shown.
    if (TypeSwitchedOff(placement->ad->type)) continue;
    candidates.push_back(placement);
  }
  // A single candidate needs no ordering, and returning here also leaves the network list
  // untouched.
  if (candidates.size() < 2) return candidates;

  // By priority, lowest first; equal priorities keep their order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t i = 0; i + 1 < candidates.size(); ++i) {
      // A strict comparison: with >= two equal neighbours would swap for ever and the loop would
      // not end.
      if (candidates[i]->priority > candidates[i + 1]->priority) {
        std::swap(candidates[i], candidates[i + 1]);
        swapped = true;
      }
    }
  }

  // The fill-rate draw: the drawn candidate goes first.
  double sum = 0;
  for (const auto& c : candidates) sum += c->fill_rate;
  const int n = engine::Random::Range(0, 65535);
  // Each candidate owns a stretch of the sum as long as its fill rate. With rates 30 and 70 and n
  // = 32768, r is 50: the running sum 30 is too small, 100 is enough, so the second is drawn. If
  // all rates are 0, r is 0 and the first stays in front.
  const double r = sum * n / 65536.0;
  double running = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    running += candidates[i]->fill_rate;
    if (r <= running) {
      // Exchanges two places instead of shifting the rest: when C is drawn from A, B, C the order
      // becomes C, B, A.
      if (i != 0) std::swap(candidates[0], candidates[i]);
      break;
    }
  }

  // The network priority list of the first candidate's type: its first entry that names a candidate's
  // network is used up, and that candidate goes first.
  auto list = ad_priorities.find(candidates[0]->ad->type);
  if (list != ad_priorities.end()) {
    std::vector<int>& networks = list->second;
    for (auto entry = networks.begin(); entry != networks.end(); ++entry) {
      auto match = std::find_if(candidates.begin(), candidates.end(),
                                [&](const auto& c) { return c->ad->ad_network_id == *entry; });
      if (match == candidates.end()) continue;
      // Take the list 5, 7 and candidates of networks 6 and 7: entry 5 matches nobody and stays,
      // entry 7 is removed and its candidate moves to the front. Erasing invalidates `entry`, so
      // the loop must stop after it.
      networks.erase(entry);
      if (match != candidates.begin()) std::iter_swap(candidates.begin(), match);
      break;
    }
  }
  return candidates;
}

// True once a service has started an ad; the callback is then called when the show ends. On false
// the callback is not kept, so the caller must go on by itself.
bool AdServices::ShowAd(const AdLocationKeyword& _location, OnAdFinished _onAdFinishedCallback) {
  if (state != STATE_ENABLED || !CanShowAd(_location)) return false;
  const std::vector<std::shared_ptr<AdLocation>> candidates = SelectLocations(_location);
  for (const auto& candidate : candidates) {
    std::shared_ptr<AdData> slot = candidate->ad;
    AdService* service = slot->ad_service;
    // Placements can share a slot, so it is told which one it is shown for before the service
    // starts.
    slot->ad_location = candidate;
    bool started = false;
    try {
      started = service->ShowAd(slot);
    } catch (...) {
      const std::string message = What(std::current_exception());
      QuillogWrapper::LogError(QuillogWrapper::LOG_CATEGORY_ADS, Object(*service),
                               QuillogWrapper::LOG_TYPE_ADS_FAILED_SHOW, message);
      engine::Log::Error("Failed to show ad from ad service ID: " + service->title + " with error: " + message);
      // A service that throws or declines does not end the attempt; the next candidate gets its
      // turn.
      continue;
    }
    if (!started) continue;
    start_show_ad = engine::WallClock::UtcNow();
    engine::Log::Info("AdServices.ShowAd, service: " + std::to_string(service->service_id) +
                      ", no_comp: " + Flag(age_over_kids_protection_limit) + ", data: " + Flag(consent_to_collect_data));
    active_service = service;
    // The branch-end interval restarts when its ad starts, while the general forced-ad delay
    // restarts in `EndShow`.
    if (_location.keyword() == AdLocation::KEYWORD_BRANCH_END.keyword()) ResetForcedLocationBranchEndTimeout();
    m_onAdFinishedCallback = std::move(_onAdFinishedCallback);
    ad_completed = false;
    state = STATE_SHOWING_AD;
    return true;
  }
  return false;
}

bool AdServices::RewardedAdsEnabled() {
  const AppConfigSettings* settings = Settings();
  // Without settings the rewarded switch counts as on, and a missing hub does not turn the offer
  // off either.
  if (settings && !settings->rewarded_ads_enabled) return false;
  if (state == STATE_DISABLED) return false;
  auto* hub = engine::Services::Get<IGamesHub>("AdServices::RewardedAdsEnabled");
  if (hub && hub->RewardedAdsOff()) return false;
  // A watch-ad button is offered only when some network has started and could show it.
  return std::any_of(ad_services.begin(), ad_services.end(),
                     [](const auto& s) { return s->state != AdService::STATE_DISABLED; });
}

void AdServices::HidePanelAd(bool show_animation) {
  for (auto& service : ad_services) service->HidePanelAd(show_animation);
}

void AdServices::HideBannerAd() {
  for (auto& service : ad_services) service->HideBannerAd();
}

void AdServices::SetAdLoadPreferences(const AdPreferences& _ad_load_preferences) {
  // Kept as a copy, and `Preload` passes its address with each request. Until the first call
  // services get null and must cope with it.
  ad_load_preferences = _ad_load_preferences;
}

std::string AdServices::GetAdsLog() {
  return GetAdsLogForLocation(AdLocation::KEYWORD_BETWEEN_SCENES.keyword()) +
         GetAdsLogForLocation(AdLocation::KEYWORD_MOVIE_THEATER.keyword());
}

std::string AdServices::GetAdsLogForLocation(const std::string& _location) {
  std::string text;
  for (const auto& placement : ad_locations) {
    // Placements whose slot has no service are left out, as there is no title to print for them.
    if (placement->keyword.keyword() != _location || !placement->ad || !placement->ad->ad_service) continue;
    const AdData& slot = *placement->ad;
    const char* mark = slot.state == AdData::STATE_LOADING  ? "?"
                       : slot.state == AdData::STATE_LOADED ? "<color=green>+</color>"
                                                            : "<color=red>-</color>";
    text += _location + ": " + slot.ad_service->title + " " + slot.type + " (<b>" + mark + "</b>)\n";
  }
  return text;
}

// --- Privacy settings ---------------------------------------------------------------------------------

void AdServices::WaitForPrivacySettings(bool _lock_privacy_init) {
  // Works before `Init` and before the configuration has been read; otherwise it logs and changes
  // nothing. It also opens the four setters below, which return at once while
  // `allow_to_change_privacy_settings` is false. With the lock set, even complete answers do not
  // start the services until `is_privacy_init_locked` is false again.
  if (state == STATE_DISABLED && !ad_services_initialized) {
    is_privacy_init_locked = _lock_privacy_init;
    allow_to_change_privacy_settings = true;
    state = STATE_WAITING_FOR_PRIVACY_SETTINGS;
    engine::Log::Info("AdServices.WaitForPrivacySettings: Initialized successfully!");
  } else {
    engine::Log::Info("AdServices.WaitForPrivacySettings: Failed to initialize.");
  }
}

namespace {
// The general override switch and the one named by `which` must both be on. Before the settings
// exist nothing is overridden, and `ReadAppConfig` applies the overrides later.
bool Overridden(bool AppConfigSettings::*which) {
  const AppConfigSettings* s = Settings();
  return s && s->override_privacy_comp && s->*which;
}
}  // namespace

void AdServices::SetAgeOverKidsProtectionLimit(bool _value) {
  if (!allow_to_change_privacy_settings) return;
  if (!Overridden(&AppConfigSettings::override_age_settings)) age_over_kids_protection_limit = _value;
  // Saved even under an override, so the user's real answer is there for a later run in which the
  // override is gone.
  SavedData::SetInt(KEY_AGE_OVER_KIDS_PROTECTION_LIMIT, _value ? 1 : 0);
}

// Also called by `ReadAppConfig`, to store the withdrawal of a consent that the age answer does
// not allow.
void AdServices::SetDataCollectionConsent(bool _value) {
  if (!allow_to_change_privacy_settings) return;
  if (!Overridden(&AppConfigSettings::override_data_settings)) consent_to_collect_data = _value;
  SavedData::SetInt(KEY_GAVE_CONSENT_TO_COLLECT_DATA, _value ? 1 : 0);
  if (auto* console = engine::Services::Get<IAdsConsole>("AdServices::SetDataCollectionConsent"))
    console->RefreshAdsInfo();
}

void AdServices::SetUserAge(int _age) {
  if (!allow_to_change_privacy_settings) return;
  if (!Overridden(&AppConfigSettings::override_age_settings)) user_age = _age;
  SavedData::SetInt(KEY_AGE_PRIVACY, _age);
  if (auto* console = engine::Services::Get<IAdsConsole>("AdServices::SetUserAge")) console->RefreshAdsInfo();
}

// Call this after the other answers are set: the next `Update` may read the configuration and
// start the networks with the values of that moment. The saved flag lets a later run skip the wait
// for the answers.
void AdServices::PrivacySettingsCollected() {
  if (!allow_to_change_privacy_settings) return;
  is_privacy_settings_collected = true;
  SavedData::SetInt(KEY_PRIVACY_SETTINGS_COLLECTED, 1);
}

}  // namespace Pipwick
