/*
 * Turns a slot's load and show requests into SDK calls for one of its placement ids, and SDK
 * events into the base service's state, completion and tracking. `app_key` must be set before
 * `Init`, which stops on an empty one; otherwise it configures both formats and hooks their
 * callbacks. A load and a show choose their ids independently, so the id shown need not be the one
 * last asked for. Both callbacks lead to `OnEvent`, which relies on the showing state that
 * `ShowAd` sets and on `completed`, kept from one event to the next.
 */
#include "ads/superawesome/super_awesome_wrapper.h"

#include <charconv>
#include <exception>

#include "ads/ad_services.h"
#include "engine/log.h"
#include "engine/random.h"
#include "foundation/app_config.h"
#include "foundation/sdk_debug.h"

namespace Pipwick {
namespace {

using platform::superawesome::SAEvent;

void DebugLog(const std::string& text) { SDKDebug::Log(SDKDebug::ServiceName::SuperAwesome, text); }

// The words used in the debug line of an event. A value outside the listed ones gives empty text.
const char* Words(SAEvent event) {
  switch (event) {
    case SAEvent::AdLoaded: return "loaded";
    case SAEvent::AdEmpty: return "empty";
    case SAEvent::AdFailedToLoad: return "failed to load";
    case SAEvent::AdAlreadyLoaded: return "already loaded";
    case SAEvent::AdShown: return "shown";
    case SAEvent::AdFailedToShow: return "failed to show";
    case SAEvent::AdClicked: return "clicked";
    case SAEvent::AdEnded: return "ended";
    case SAEvent::AdClosed: return "closed";
  }
  return "";
}

// Empty parts are kept: "31;;33" gives "31", "" and "33", and an empty text gives one empty part,
// so the result is never empty.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    // May equal the text's length, which `find` and `substr` both accept: "31;" ends with an empty
    // part.
    start = end + 1;
  }
}

// An integer as the usual integer parser reads it: optional white space around an optional sign and
// decimal digits, within the range of an int; nothing else.
bool ParseInt(const std::string& text, int& out) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  size_t end = text.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) return false;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  // `std::from_chars` takes a minus sign but no plus, so the plus is skipped here. A lone "+" is
  // refused, and so is "+-3", which would otherwise be read as -3.
  if (*first == '+') {
    ++first;
    if (first == last || *first == '-') return false;
  }
  auto [ptr, ec] = std::from_chars(first, last, out);
  // The whole text must have been used: "8x" and "1.5" stop early and are refused. A number too
  // large for an int is refused through `ec`.
  return ec == std::errc() && ptr == last;
}

}  // namespace

SuperAwesomeWrapper::SuperAwesomeWrapper() { service_id = SERVICE_SUPER_AWESOME; }

// The callbacks capture `this`, so they are silenced at the start of destruction, before any part
// of the service is gone.
SuperAwesomeWrapper::~SuperAwesomeWrapper() { subscriptions_.Clear(); }

void SuperAwesomeWrapper::SetData(const AppConfigAdNetwork& _data) {
  AdService::SetData(_data);
  // Cleared first, so that data without settings does not leave the key of an earlier call in
  // place.
  app_key.clear();
  if (!_data.settings) return;
  const AppConfigAdNetworkSettings& s = *_data.settings;
  // There is no falling back from one key to the other: if the chosen one is missing, the key is
  // empty and `Init` leaves the service off.
  app_key = (AdServices::age_over_kids_protection_limit ? s.key1_no_comp : s.key1).value_or("");
}

void SuperAwesomeWrapper::Init() {
  SDKDebug::InitDebugService(SDKDebug::ServiceName::SuperAwesome);
  DebugLog("SuperAwesome: Init");
  // Returns before the SDK is touched, with `state` as it was.
  if (app_key.empty()) return;
  std::shared_ptr<platform::superawesome::SuperAwesomeSdk> handle = platform::superawesome::SdkHandle();
  platform::superawesome::SuperAwesomeSdk& sdk = *handle;
  sdk.Init(true);

  // The callbacks are this service's: they go quiet when it goes, and are taken back from the SDK while
  // the SDK lives.
  subscriptions_.Clear();
  // A weak reference, so that the kept removal does not itself hold the SDK alive.
  std::weak_ptr<platform::superawesome::SuperAwesomeSdk> life = handle;
  // Kept before the callbacks are set, so the removal is already in place if one of the calls
  // below throws.
  subscriptions_.Keep([life] {
    auto sdk = life.lock();
    if (!sdk) return;
    // This also runs from the destructor, where an escaping exception would end the program, so it
    // is caught and logged.
    try {
      sdk->Interstitials().SetCallback(nullptr);
      sdk->Videos().SetCallback(nullptr);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("SuperAwesomeWrapper: the SDK callbacks stay set: ") + e.what());
    }
  });
  platform::superawesome::SAFormat& interstitials = sdk.Interstitials();
  interstitials.SetConfigurationProduction();
  interstitials.DisableTestMode();
  interstitials.SetOrientationLandscape();
  interstitials.SetCallback(subscriptions_.Guard([this](int id, SAEvent event) { OnInterstitialEvent(id, event); }));

  platform::superawesome::SAVideoFormat& videos = sdk.Videos();
  videos.SetConfigurationProduction();
  videos.DisableTestMode();
  videos.SetOrientationLandscape();
  // Without settings a video gets no close button, the same as with the flag off.
  if (AppConfig::settings && AppConfig::settings->super_awesome_skipable_ads) {
    videos.EnableCloseButtonWithWarning();
  } else {
    videos.DisableCloseButton();
  }
  videos.SetCallback(subscriptions_.Guard([this](int id, SAEvent event) { OnVideoEvent(id, event); }));

  // Reached after both formats are set up; an exception from the SDK above leaves the service not
  // enabled.
  state = STATE_ENABLED;
}

std::vector<int> SuperAwesomeWrapper::ParseStringArrToIntArr(const std::vector<std::string>& _values) {
  std::vector<int> ids;
  ids.reserve(_values.size());
  for (const std::string& value : _values) {
    int id = 0;
    // A refused text may already have written to `id` ("8x" leaves 8), so it is set back to 0.
    // Each text yields one number, so positions in the list are kept.
    if (!ParseInt(value, id)) id = 0;
    ids.push_back(id);
  }
  return ids;
}

// Uses the same age flag as `SetData`, read anew at each call. An empty key splits into one empty
// part and so gives the single id 0.
std::vector<int> SuperAwesomeWrapper::PlacementIds(const AdData& _ad) const {
  const std::string& key = AdServices::age_over_kids_protection_limit ? _ad.key_no_comp : _ad.key;
  return ParseStringArrToIntArr(Split(key, ';'));
}

int SuperAwesomeWrapper::SelectKeyForLoad(const AdData& _ad) const {
  std::vector<int> ids = PlacementIds(_ad);
  if (ids.empty()) return 0;
  // The upper bound is exclusive: three ids draw an index from 0 to 2.
  return ids[engine::Random::Range(0, static_cast<int>(ids.size()))];
}

int SuperAwesomeWrapper::SelectKeyForShow(const AdData& _ad) const {
  platform::superawesome::SuperAwesomeSdk& sdk = platform::superawesome::Sdk();
  platform::superawesome::SAFormat* format = nullptr;
  if (_ad.type == AdData::TYPE_INTERSTITIAL) format = &sdk.Interstitials();
  else if (_ad.type == AdData::TYPE_VIDEO) format = &sdk.Videos();
  if (!format) return 0;
  for (int id : PlacementIds(_ad))
    if (format->HasAdAvailable(id)) return id;
  // 0 also stands for "none"; `ShowAd` asks the SDK about it once more and so ends up emptying the
  // slot.
  return 0;
}

AdService::LoadResult SuperAwesomeWrapper::LoadAd(const std::shared_ptr<AdData>& _ad,
                                                  const AdPreferences* /*_ad_load_preferences*/) {
  if (!_ad) return LoadResult::REFUSED;
  if (_ad->state != AdData::STATE_EMPTY) return LoadResult::NOT_EMPTY;
  try {
    // Drawn before the type is looked at, so a slot of an unsupported type also uses up one random
    // number before it is refused.
    const int id = SelectKeyForLoad(*_ad);
    if (_ad->type == AdData::TYPE_INTERSTITIAL) {
      DebugLog("SuperAwesome: Load Interstitial ad with key: " + std::to_string(id));
      platform::superawesome::Sdk().Interstitials().Load(id);
    } else if (_ad->type == AdData::TYPE_VIDEO) {
      DebugLog("SuperAwesome: Load Video ad with key: " + std::to_string(id));
      platform::superawesome::Sdk().Videos().Load(id);
    } else {
      return LoadResult::REFUSED;
    }
    // Marked after the SDK call has returned. If `Load` throws, the slot stays empty and can be
    // asked for again.
    _ad->SetStartedLoading();
    return LoadResult::REQUESTED;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SuperAwesome: LoadAd exception: ") + e.what());
  }
  return LoadResult::FAILED;
}

bool SuperAwesomeWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  AdService::ShowAd(_ad);
  if (!_ad) return false;
  try {
    platform::superawesome::SuperAwesomeSdk& sdk = platform::superawesome::Sdk();
    // When no listed id has an ad this is 0, and the check below then normally fails, empties the
    // slot and refuses the show. A slot of another type is refused without being emptied.
    const int id = SelectKeyForShow(*_ad);
    if (_ad->type == AdData::TYPE_INTERSTITIAL) {
      if (!sdk.Interstitials().HasAdAvailable(id)) {
        _ad->SetEmpty();
        return false;
      }
      DebugLog("SuperAwesome: Show Interstitial ad with key: " + std::to_string(id));
      sdk.Interstitials().Play(id);
    } else if (_ad->type == AdData::TYPE_VIDEO) {
      if (!sdk.Videos().HasAdAvailable(id)) {
        _ad->SetEmpty();
        return false;
      }
      DebugLog("SuperAwesome: Show Video ad with key: " + std::to_string(id));
      sdk.Videos().Play(id);
    } else {
      return false;
    }
    // Set once `Play` has returned without throwing. `OnEvent` drops ended, closed and
    // failed-to-show events unless this state holds.
    state = STATE_SHOWING_AD;
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SuperAwesome: ShowAd exception: ") + e.what());
  }
  return false;
}

void SuperAwesomeWrapper::Update() { AdService::Update(); }

void SuperAwesomeWrapper::OnInterstitialEvent(int _placement_id, SAEvent _event) {
  OnEvent(AdData::TYPE_INTERSTITIAL, "Interstitial", _placement_id, _event);
}

void SuperAwesomeWrapper::OnVideoEvent(int _placement_id, SAEvent _event) {
  OnEvent(AdData::TYPE_VIDEO, "Video", _placement_id, _event);
}

void SuperAwesomeWrapper::OnEvent(const std::string& _type, const char* _label, int _placement_id, SAEvent _event) {
  // The base can end a show before the SDK reports its end. Such late events are dropped before
  // the log line, so they neither complete a show twice nor empty a slot that may have been loaded
  // again.
  const bool only_while_showing =
      _event == SAEvent::AdFailedToShow || _event == SAEvent::AdEnded || _event == SAEvent::AdClosed;
  if (only_while_showing && state != STATE_SHOWING_AD) return;
  DebugLog(std::string("SuperAwesome: Event ") + _label + " ad " + Words(_event) +
           " with placement id: " + std::to_string(_placement_id));
  const bool video = _type == AdData::TYPE_VIDEO;
  switch (_event) {
    case SAEvent::AdLoaded:
      // The placement id goes into the log line alone; the base is told the type, with an empty
      // key.
      SetAdLoaded("", _type);
      TrackEvent(EVENT_LOADED, location_showing.get(), _type);
      break;
    case SAEvent::AdEmpty:
    case SAEvent::AdFailedToLoad:
      SetAdEmpty("", _type);
      break;
    // Sets the slot loaded without tracking another load.
    case SAEvent::AdAlreadyLoaded:
      SetAdLoaded("", _type);
      break;
    case SAEvent::AdShown:
      AdStarted();
      // Must follow `AdStarted`, since the start of a show clears the flag. An interstitial counts
      // as watched from here on; a video has to wait for its ended event.
      completed = !video;
      TrackEvent(EVENT_SHOW, location_showing.get(), _type);
      break;
    case SAEvent::AdFailedToShow:
      AdCompleted(false);
      break;
    case SAEvent::AdClicked:
      TrackEvent(EVENT_CLICK, location_showing.get(), _type);
      break;
    case SAEvent::AdEnded:
      if (video) completed = true;
      break;
    case SAEvent::AdClosed:
      // Passes on what the earlier events left: a video that was shown, ended and closed reports
      // true, one closed without an ended event reports false.
      AdCompleted(completed);
      TrackEvent(EVENT_FINISHED, location_showing.get(), _type);
      SetAdEmpty("", _type);
      break;
  }
}

}  // namespace Pipwick
