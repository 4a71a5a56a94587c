/*
 * Simulates the Java side of an ad library: calls arrive by method name and answers go back as
 * text messages to scene objects. BridgeClass and BridgeObject both pass a call to Handle, which
 * records it and then stores a setting, registers receivers, or starts Load or Show. Outcomes are
 * scheduled on SimulatedLatency and travel through Send, which picks the registration and the
 * slot, to PostTo and engine::Messages. The functions share the one Library behind Lib(). The app
 * has to register receivers before an event is due, and call init before a load or show can
 * succeed.
 */
#include "platform/pipwick_ads/simulated_ads_library.h"

#include <algorithm>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/messages.h"
#include "engine/process_state.h"
#include "platform/android/java_interop.h"
#include "platform/simulated_ad_plan.h"
#include "platform/simulated_full_screen_ad.h"
#include "platform/simulated_latency.h"

namespace platform {
namespace {

using android::AndroidJavaObject;
using android::Arg;
using android::JavaArgs;
using android::JavaException;
using android::JavaValue;
using Format = SimulatedAdsLibrary::Format;
using Fill = SimulatedAdsLibrary::Fill;
using Text = std::optional<std::string>;

// What the library keeps of each kind of ad.
enum class Kind { Static, Video, Playable, Panel };

// The events of a group, each at its place in the group's registration.
enum class Ev { Loaded, Opened, Clicked, Closed, Completed, NoFill, Error };

// One registration call: the scene object and its receiver names in argument order. The index into
// names is the number that Slot returns, so the order must be kept.
struct Group {
  std::string object;
  std::vector<std::string> names;
};

// The state behind the calls. The seen member is more than a record for tests: Handle also reads
// its panelVisible, filters, targetCampaign and cappingEnabled to decide or answer, so a change
// there changes behaviour.
struct Library {
  bool initialized = false;
  SimulatedAdsLibrary::Observed seen;
  std::map<Format, Fill> fills;
  // Counted per kind, not per format. Reading with [] adds a missing kind as 0, which means no ad.
  std::map<Kind, int> cache;
  // Holds the values as the app gave them; Limit raises them to at least 1 when they are read.
  std::map<Kind, int> limits;
  std::set<Kind> autoCache;
  std::map<std::string, Group> groups;  // registration method -> group
  Text conversionModel;
  // A multiset, so queueing the same method twice makes its next two calls fail.
  std::multiset<std::string> failNext;
  std::shared_ptr<android::JavaInstance> bridge;
};

Library& Lib() {
  // Never destroyed, so no destructor of its Java objects runs after the statics they reach; a process-state
  // reset renews it.
  static auto* lib = new Library();
  return *lib;
}

// Assigns a fresh Library into the existing object and leaves the pointer in Lib() alone, so
// references taken from Lib() still point at the live state after a reset.
engine::ProcessState::Registrar reset("platform::SimulatedAdsLibrary", [] { Lib() = Library(); }, 100);

// Maps both video formats to one kind, so they draw on the same cached ads: loadRewardedVideo
// brings cache[Video] to 1, and showInterstitialVideo can then take it back to 0.
Kind KindOf(Format f) {
  switch (f) {
    case Format::Interstitial: return Kind::Static;
    case Format::InterstitialVideo:
    case Format::RewardedVideo: return Kind::Video;
    case Format::Playable: return Kind::Playable;
    case Format::Panel: return Kind::Panel;
  }
  return Kind::Static;
}

const char* TypeName(Format f) {
  switch (f) {
    case Format::Interstitial: return "interstitial";
    case Format::InterstitialVideo: return "interstitial_video";
    case Format::RewardedVideo: return "video";
    case Format::Playable: return "playable";
    case Format::Panel: return "panel";
  }
  return "";
}

// These strings must equal the method names under which Register stores a group. If one differs,
// PostTo finds no group and the format's messages are dropped.
const char* GroupOf(Format f) {
  switch (f) {
    case Format::Interstitial: return "setStaticEvents";
    case Format::InterstitialVideo: return "setVideoInterstitialEvents";
    case Format::RewardedVideo: return "setVideoEvents";
    case Format::Playable: return "setPlayableEvents";
    case Format::Panel: return "setPanelEvents";
  }
  return "";
}

// The place of an event in its group's registration; -1 when the group has no such event.
int Slot(Format f, Ev e) {
  // The close comes before the two failures here, while the video order below has it at place 2.
  // With the names ILoaded, IOpened, IClicked, IClosed, INoFill, IError, a close goes to slot 3,
  // IClosed.
  if (f == Format::Interstitial) {
    switch (e) {
      case Ev::Loaded: return 0;
      case Ev::Opened: return 1;
      case Ev::Clicked: return 2;
      case Ev::Closed: return 3;
      case Ev::NoFill: return 4;
      case Ev::Error: return 5;
      case Ev::Completed: return -1;
    }
  }
  // A panel has neither a close nor a completion; both fall to the default and are dropped by
  // PostTo.
  if (f == Format::Panel) {
    switch (e) {
      case Ev::Loaded: return 0;
      case Ev::Opened: return 1;  // shown
      case Ev::Clicked: return 2;
      case Ev::NoFill: return 3;
      case Ev::Error: return 4;
      default: return -1;
    }
  }
  // Interstitial video, rewarded video and playable share this order of seven names.
  switch (e) {
    case Ev::Loaded: return 0;
    case Ev::Opened: return 1;
    case Ev::Closed: return 2;
    case Ev::Completed: return 3;
    case Ev::Clicked: return 4;
    case Ev::NoFill: return 5;
    case Ev::Error: return 6;
  }
  return -1;
}

void PostTo(const std::string& group, int slot, const std::string& text) {
  auto it = Lib().groups.find(group);
  // An event without a receiver is dropped: the group was not registered, Slot gave -1, or the
  // place lies past the last name. The negative check has to come before names[slot] is reached.
  if (it == Lib().groups.end() || slot < 0 || slot >= static_cast<int>(it->second.names.size())) return;
  engine::Messages::Post(it->second.object, it->second.names[slot], text);
}

void Send(Format f, Ev e, const std::string& text) { PostTo(GroupOf(f), Slot(f, e), text); }
void Send(Format f, Ev e) { Send(f, e, TypeName(f)); }

// A limit of 0 or below counts as 1. Without that, Fetch would cap the cache at 0 and report an ad
// as loaded that no show could take.
int Limit(Kind k) {
  auto it = Lib().limits.find(k);
  return it == Lib().limits.end() ? 1 : std::max(1, it->second);
}

Fill FillOf(Format f) {
  auto it = Lib().fills.find(f);
  return it == Lib().fills.end() ? Fill{} : it->second;
}

// Asks the network for one ad of the format's kind and reports the answer under the format.
void Fetch(Format f) {
  // The answer is settled when the request starts; a later SetFill does not change one already on
  // its way.
  Fill fill = FillOf(f);
  switch (fill.kind) {
    case Fill::Kind::Ad:
      SimulatedLatency::After(fill.seconds, [f] {
        Kind k = KindOf(f);
        // The limit is read when the ad arrives. Load and AutoCache fetch only while the cache is
        // empty, so it grows past 1 only through overlapping requests: two loads within 1.5 s give
        // 2 under a limit of 2, but min(1, 1 + 1) = 1 under a limit of 1. Both report loaded
        // either way. The count changes before the message, so a receiver that shows at once finds
        // the ad.
        Lib().cache[k] = std::min(Limit(k), Lib().cache[k] + 1);
        Send(f, Ev::Loaded);
      });
      break;
    case Fill::Kind::NoFill:
      SimulatedLatency::After(fill.seconds, [f] { Send(f, Ev::NoFill); });
      break;
    case Fill::Kind::Error:
      // The error text is copied into the callback, because the local fill is gone by the time it
      // runs.
      SimulatedLatency::After(fill.seconds, [f, error = fill.error] { Send(f, Ev::Error, error); });
      break;
    case Fill::Kind::Timeout:
      // A timeout reaches the error receiver, not the no-fill one, and ignores fill.error in
      // favour of its own text.
      SimulatedLatency::After(fill.seconds, [f] {
        Send(f, Ev::Error, std::string("TIMEOUT_ERROR: no answer from the ad server for the ") + TypeName(f) + " ad");
      });
      break;
    // Nothing is scheduled, so the app waits for an answer that does not come.
    case Fill::Kind::Silent:
      break;
  }
}

// The video kind has two formats, and an automatic load must report under one of them. It takes
// the rewarded video, so its messages go to setVideoEvents even when the refill follows an
// interstitial video.
Format AutoFormat(Kind k) {
  switch (k) {
    case Kind::Static: return Format::Interstitial;
    case Kind::Video: return Format::RewardedVideo;
    case Kind::Playable: return Format::Playable;
    case Kind::Panel: return Format::Panel;
  }
  return Format::Interstitial;
}

// Fetches one ad when the library runs, the kind is switched on and its cache is empty. An ad
// still on its way does not count as cached. A fetch that ends without an ad is not repeated by
// itself; the next try comes with the next call of this function.
void AutoCache(Kind k) {
  if (Lib().initialized && Lib().autoCache.count(k) && Lib().cache[k] == 0) Fetch(AutoFormat(k));
}

// Waits a tenth of a second, so the app gets the error as a message after its call has returned,
// not during the call.
void SoonError(Format f, const std::string& text) {
  SimulatedLatency::After(0.1, [f, text] { Send(f, Ev::Error, text); });
}

void Load(Format f) {
  if (!Lib().initialized) return SoonError(f, "NOT_INITIALIZED_ERROR: init was not called");
  // A cached ad answers without a new request and stays in the cache; only a show takes it. The
  // answer uses the format asked for, even if the other video format loaded the ad.
  if (Lib().cache[KindOf(f)] > 0) {
    SimulatedLatency::After(0.1, [f] { Send(f, Ev::Loaded); });
    return;
  }
  Fetch(f);
}

bool HasCompletion(Format f) { return f != Format::Interstitial && f != Format::Panel; }

// The three refusals come before the cache count and AdPlans::Next are touched, so a refused show
// costs neither a cached ad nor a queued plan.
void Show(Format f) {
  const Kind k = KindOf(f);
  if (!Lib().initialized) return SoonError(f, "NOT_INITIALIZED_ERROR: init was not called");
  if (SimulatedFullScreenAd::Showing()) return SoonError(f, "SHOW_ERROR: another ad is showing");
  if (Lib().cache[k] == 0) return SoonError(f, std::string("NOT_LOADED_ERROR: no ") + TypeName(f) + " ad is loaded");
  // The ad is used up here whatever the plan says, so a show that fails or closes unopened needs a
  // new load too.
  Lib().cache[k]--;
  const AdPlan plan = AdPlans::Next();
  if (plan.ending == AdPlan::Ending::FailedToShow) {
    // Reported through the timeline and not from within the call. The automatic refill starts at
    // the same moment, after the error is sent.
    SimulatedLatency::After(0, [f, k] {
      Send(f, Ev::Error, SimulatedAdsLibrary::SHOW_ERROR);
      AutoCache(k);
    });
    return;
  }
  if (plan.ending == AdPlan::Ending::ClosedUnopened) {
    SimulatedLatency::After(0, [f, k] {
      Send(f, Ev::Closed);
      AutoCache(k);
    });
    return;
  }
  // The ad's own activity covers the game; its messages reach the game on the first frame after it.
  SimulatedFullScreenAd::Handlers handlers;
  handlers.opened = [f] { Send(f, Ev::Opened); };
  handlers.clicked = [f] { Send(f, Ev::Clicked); };
  const bool reportsClose = plan.ending != AdPlan::Ending::NoCloseEvent;
  // A completion is sent before the close, so an app that settles the reward on closing already
  // knows the ad was watched. A watched interstitial has no completion to report.
  handlers.closing = [f, k, reportsClose](bool watched) {
    if (watched && HasCompletion(f)) Send(f, Ev::Completed);
    if (reportsClose) Send(f, Ev::Closed);
    // Also runs when the plan withholds the close message, so the refill does not depend on the
    // app hearing of the close.
    SimulatedLatency::After(0, [k] { AutoCache(k); });
  };
  SimulatedFullScreenAd::Show(std::string("PipAds ") + TypeName(f), plan, std::move(handlers));
}

// Gives an empty text for JSON that does not parse, is not an object, or has no text under
// "keyword": {"keyword": 5} gives "". The update is still posted then, with nothing after the
// receiver's name.
std::string KeywordOf(const std::string& json) {
  try {
    auto j = nlohmann::json::parse(json);
    if (j.is_object() && j.contains("keyword") && j["keyword"].is_string()) return j["keyword"].get<std::string>();
  } catch (const std::exception&) {
  }
  return {};
}

// Reads the model when the time is up, not when scheduled. With init at 0 s and a model set at 1
// s, reports are due at 1.5 s and 2 s, and both carry that model. If it was cleared in between,
// nothing is sent.
void ReportConversionModel(double seconds) {
  SimulatedLatency::After(seconds, [] {
    if (!Lib().conversionModel) return;
    PostTo("setConversionModelUpdate", 0, KeywordOf(*Lib().conversionModel));
  });
}

// Turns a null object into the exception Java code would raise. Most callers want only this check
// and drop the result; showPanel goes on to use the object.
AndroidJavaObject NonNull(const JavaArgs& args, size_t index, const std::string& method, const char* what) {
  auto object = Arg<AndroidJavaObject>(args, index, method);
  if (object.IsNull()) throw JavaException("java.lang.NullPointerException", method + ": " + what + " is null");
  return object;
}

// The argument names counts the receivers without the scene object, so setVideoEvents with 7 names
// takes 8 texts. The group is stored only after every text was read, so a call that throws leaves
// the earlier registration in place. A repeated registration replaces the old one.
void Register(const std::string& method, const JavaArgs& args, size_t names) {
  if (args.size() != names + 1)
    throw JavaException("java.lang.IllegalArgumentException", method + " takes " + std::to_string(names + 1) + " texts");
  Group group;
  group.object = Arg<std::string>(args, 0, method);
  for (size_t i = 1; i < args.size(); ++i) group.names.push_back(Arg<std::string>(args, i, method));
  // Keeps the object of the latest registration of any group; PostTo goes by each group's own
  // object.
  Lib().seen.eventObjectName = group.object;
  Lib().seen.receivers[method] = group.names;
  Lib().groups[method] = std::move(group);
}

// Membership in this table decides that Handle reads the argument as an int32_t. The cache limits
// also take effect in IntSetting; the others are only recorded.
const std::set<std::string>& IntSettings() {
  static const std::set<std::string> names{
      "setCacheIdleTimeout",    "setCacheFailedTimeout",  "setCacheHandleTimeout", "setConnectionSpeedLimit",
      "setConnectionTimeout",   "setSpeedTestPacketSize", "setCacheStaticLimit",   "setCacheVideoLimit",
      "setCachePanelLimit",     "interstitialVideoDuration", "setCampaignsInRowLimit", "setCreativeInRowLimit",
      "setGameInRowLimit",      "setCappingPerCampaign",  "setCappingPerCreative", "setCappingPerGame"};
  return names;
}

const std::set<std::string>& BoolSettings() {
  static const std::set<std::string> names{
      "setDebugMode",                   "setAutoCacheStaticState",         "setAutoCacheVideoState",
      "setAutoCachePanelState",         "setCloseableVideo",               "setSingularEnabled",
      "setCampaignCappingState",        "setCreativeCappingState",         "setGameCappingState",
      "setCampaignInRowCappingState",   "setCreativeInRowCappingState",    "setGameInRowCappingState",
      "setCampaignMaxLoadsCappingState", "setCreativeMaxLoadsCappingState", "setGameMaxLoadsCappingState",
      "setCampaignsCappedByAdType",     "setCreativeCappedByAdType",       "setGamesCappedByAdType"};
  return names;
}

const std::set<std::string>& TextSettings() {
  static const std::set<std::string> names{"setSpeedTestPacketUrl", "setVastUrl", "setInstallTrackingUrl"};
  return names;
}

// Holds the calls that take just a context. The panel's calls take more arguments and have their
// own branches in Handle.
const std::map<std::string, std::pair<Format, bool>>& AdCalls() {  // method -> format, is a show
  static const std::map<std::string, std::pair<Format, bool>> calls{
      {"loadInterstitial", {Format::Interstitial, false}},
      {"showInterstitial", {Format::Interstitial, true}},
      {"loadInterstitialVideo", {Format::InterstitialVideo, false}},
      {"showInterstitialVideo", {Format::InterstitialVideo, true}},
      {"loadRewardedVideo", {Format::RewardedVideo, false}},
      {"showRewardedVideo", {Format::RewardedVideo, true}},
      {"loadPlayable", {Format::Playable, false}},
      {"showPlayable", {Format::Playable, true}}};
  return calls;
}

void BoolSetting(const std::string& method, bool value) {
  Lib().seen.settings[method] = value ? "true" : "false";
  // Playable ads have no switch here, so they are never loaded automatically.
  const std::map<std::string, Kind> autoCache{{"setAutoCacheStaticState", Kind::Static},
                                              {"setAutoCacheVideoState", Kind::Video},
                                              {"setAutoCachePanelState", Kind::Panel}};
  auto it = autoCache.find(method);
  if (it == autoCache.end()) return;
  if (value) {
    Lib().autoCache.insert(it->second);
    // Switched on after init, this fetches at once if the cache is empty. Before init it does
    // nothing, and init makes the same call later.
    AutoCache(it->second);
  } else {
    // Stops later refills only; cached ads and a request on its way remain.
    Lib().autoCache.erase(it->second);
  }
}

void IntSetting(const std::string& method, int32_t value) {
  Lib().seen.settings[method] = std::to_string(value);
  if (method == "setCacheStaticLimit") Lib().limits[Kind::Static] = value;
  if (method == "setCacheVideoLimit") Lib().limits[Kind::Video] = value;
  if (method == "setCachePanelLimit") Lib().limits[Kind::Panel] = value;
}

// Declared ahead because BridgeObject calls Handle and Handle creates the BridgeObject.
JavaValue Handle(const std::string& method, const JavaArgs& args);

// The object that getInstance returns; static methods may be called through it.
class BridgeObject : public android::JavaInstance {
 public:
  BridgeObject() : JavaInstance(SimulatedAdsLibrary::BRIDGE_CLASS) {}
  JavaValue Call(const std::string& method, const JavaArgs& args) override { return Handle(method, args); }
};

JavaValue Handle(const std::string& method, const JavaArgs& args) {
  auto& lib = Lib();
  // Comes first, so a call made to fail changes nothing and is missing from seen.calls. Erasing by
  // iterator removes one entry, which leaves further queued failures of the same method.
  if (auto it = lib.failNext.find(method); it != lib.failNext.end()) {
    lib.failNext.erase(it);
    throw JavaException("java.lang.IllegalStateException", method + " failed in the ad library");
  }
  auto& seen = lib.seen;
  // Recorded before the arguments are checked, so a call that throws over a bad argument is still
  // listed.
  seen.calls.push_back(method);

  if (method == "getInstance") {
    NonNull(args, 0, method, "activity");
    // Made on first use and then kept, so repeated calls of getInstance return the same object.
    if (!lib.bridge) lib.bridge = std::make_shared<BridgeObject>();
    return lib.bridge;
  }
  if (method == "setStaticEvents" || method == "setPanelEvents") {
    Register(method, args, method == "setStaticEvents" ? 6 : 5);
  } else if (method == "setVideoInterstitialEvents" || method == "setVideoEvents" || method == "setPlayableEvents") {
    Register(method, args, 7);
  } else if (method == "setProductionAppIdRequest" || method == "setConversionModelUpdate") {
    Register(method, args, 1);
  } else if (BoolSettings().count(method)) {
    BoolSetting(method, Arg<bool>(args, 0, method));
  } else if (IntSettings().count(method)) {
    IntSetting(method, Arg<int32_t>(args, 0, method));
  } else if (TextSettings().count(method)) {
    Text value = Arg<Text>(args, 0, method);
    seen.settings[method] = value ? *value : "null";
  } else if (method == "init") {
    NonNull(args, 0, method, "context");
    // A second init still checks its context but starts no further loads or report. The flag must
    // be set before AutoCache, which does nothing while it is false.
    if (!lib.initialized) {
      lib.initialized = true;
      seen.initialized = true;
      for (Kind k : {Kind::Static, Kind::Video, Kind::Panel}) AutoCache(k);
      // The library fetches its conversion model once it runs.
      ReportConversionModel(2.0);
    }
  } else if (auto call = AdCalls().find(method); call != AdCalls().end()) {
    NonNull(args, 0, method, "context");
    if (call->second.second) {
      Show(call->second.first);
    } else {
      Load(call->second.first);
    }
  } else if (method == "loadPanel") {
    NonNull(args, 0, method, "activity");
    NonNull(args, 1, method, "context");
    Load(Format::Panel);
  } else if (method == "showPanel") {
    NonNull(args, 0, method, "activity");
    NonNull(args, 1, method, "context");
    // Every argument is read before the state is looked at, so a bad one throws even when the
    // answer would have been an error message.
    bool animated = Arg<bool>(args, 2, method);
    AndroidJavaObject offset = NonNull(args, 3, method, "offset");
    if (offset.className() != SimulatedAdsLibrary::AD_OFFSET_CLASS)
      throw JavaException("java.lang.ClassCastException", "showPanel: the offset is a " + offset.className());
    if (!lib.initialized) {
      SoonError(Format::Panel, "NOT_INITIALIZED_ERROR: init was not called");
    } else if (lib.cache[Kind::Panel] == 0 && !seen.panelVisible) {
      SoonError(Format::Panel, "NOT_LOADED_ERROR: no panel ad is loaded");
    } else {
      if (!seen.panelVisible) lib.cache[Kind::Panel]--;
      seen.panelVisible = true;
      seen.panelAnimated = animated;
      seen.panelOffsetX = offset.Get<int32_t>("x");
      seen.panelOffsetY = offset.Get<int32_t>("y");
      SimulatedLatency::After(0.1, [] { Send(Format::Panel, Ev::Opened); });
    }
  } else if (method == "hidePanel") {
    NonNull(args, 0, method, "activity");
    NonNull(args, 1, method, "context");
    seen.panelAnimated = Arg<bool>(args, 2, method);
    // The refill waits for a visible panel to be hidden. Hiding when none is shown sends no
    // message and loads nothing.
    if (seen.panelVisible) {
      seen.panelVisible = false;
      AutoCache(Kind::Panel);
    }
  } else if (method == "addFilter") {
    std::string filter = Arg<std::string>(args, 0, method);
    // A filter is kept once, in the order of first adding.
    if (std::find(seen.filters.begin(), seen.filters.end(), filter) == seen.filters.end()) seen.filters.push_back(filter);
  } else if (method == "removeFilter") {
    std::string filter = Arg<std::string>(args, 0, method);
    seen.filters.erase(std::remove(seen.filters.begin(), seen.filters.end(), filter), seen.filters.end());
  } else if (method == "getFilters") {
    // The library has no list until a filter was added.
    if (seen.filters.empty()) return {};
    return seen.filters;
  } else if (method == "setTargetAdCampaign") {
    seen.targetCampaign = Arg<Text>(args, 0, method);
  } else if (method == "getTargetAdCampaign") {
    return android::ToJava(seen.targetCampaign);
  } else if (method == "getConversionModelJson") {
    return android::ToJava(lib.conversionModel);
  } else if (method == "print") {
    std::string tag = Arg<std::string>(args, 0, method);
    std::string message = Arg<std::string>(args, 1, method);
    seen.printed.emplace_back(tag, message);
    engine::Log::Info("Pip Ads library (simulated): " + tag + ": " + message);
  } else if (method == "setIsCappingEnabled") {
    seen.cappingEnabled = Arg<bool>(args, 0, method);
  } else if (method == "getIsCappingEnabled") {
    return seen.cappingEnabled;
  } else if (method == "setProductionAppId") {
    seen.productionAppId = Arg<std::string>(args, 0, method);
  } else if (method == "setPlatformName") {
    seen.platformName = Arg<std::string>(args, 0, method);
  } else {
    // Takes back the entry made above, so seen.calls lists only methods the library has.
    seen.calls.pop_back();
    android::ThrowNoSuchMethod(SimulatedAdsLibrary::BRIDGE_CLASS, method);
  }
  return {};
}

class BridgeClass : public android::JavaClass {
 public:
  JavaValue CallStatic(const std::string& method, const JavaArgs& args) override { return Handle(method, args); }
};

}  // namespace

void SimulatedAdsLibrary::Install() {
  android::JavaRuntime::RegisterClass(BRIDGE_CLASS, std::make_shared<BridgeClass>());
  // The fields start as int32_t because showPanel reads them back with Get<int32_t>.
  android::JavaRuntime::RegisterDataClass(AD_OFFSET_CLASS, {{"x", int32_t{0}}, {"y", int32_t{0}}});
}

// Removes only the Java classes; the state behind Lib() is kept.
void SimulatedAdsLibrary::Uninstall() {
  android::JavaRuntime::UnregisterClass(BRIDGE_CLASS);
  android::JavaRuntime::UnregisterClass(AD_OFFSET_CLASS);
}

void SimulatedAdsLibrary::SetFill(Format format, Fill fill) { Lib().fills[format] = std::move(fill); }

void SimulatedAdsLibrary::SetConversionModel(std::optional<std::string> json) {
  Lib().conversionModel = std::move(json);
  if (Lib().initialized && Lib().conversionModel) ReportConversionModel(0.5);
}

// Needs a registered receiver but not init, and posts directly without a delay.
void SimulatedAdsLibrary::RequestProductionAppId() { PostTo("setProductionAppIdRequest", 0, ""); }

void SimulatedAdsLibrary::ClickPanel() {
  // Visibility is checked at the tap, not when the message goes out.
  if (Lib().seen.panelVisible) SimulatedLatency::After(0, [] { Send(Format::Panel, Ev::Clicked); });
}

void SimulatedAdsLibrary::FailNextCall(const std::string& method) { Lib().failNext.insert(method); }

// Returns a copy, so a test has to call it again to see later changes.
SimulatedAdsLibrary::Observed SimulatedAdsLibrary::Seen() { return Lib().seen; }

bool SimulatedAdsLibrary::FullScreenShowing() { return SimulatedFullScreenAd::Showing(); }

int SimulatedAdsLibrary::Cached(Format format) { return Lib().cache[KindOf(format)]; }

}  // namespace platform
