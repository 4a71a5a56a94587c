/*
 * Builds analytics hits as complete GET addresses and either sends them at once or queues them
 * until the configuration settles whether this installation sends. Init must come first, because
 * hits made in the disabled state are dropped. From then on Update ages the queue each frame, and
 * on the first frame with a loaded configuration it moves the state to enabled, skipped or
 * disabled. Tracking calls pass through SendData, which chooses between the queue and CallURL by
 * that state. The queue, the state and the idle clock are static and shared by all callers.
 */
#include "foundation/google_analytics.h"

#include "engine/device.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/url.h"
#include "foundation/analytics_config.h"
#include "foundation/saved_data.h"
#include "foundation/system_utils.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

const char* const DEFAULT_COLLECT_ENDPOINT = "https://www.google-analytics.com/collect";

// A function-local static is built on first use, so the endpoint exists whenever another static
// initialiser asks for it.
std::string& Endpoint() {
  static std::string endpoint = DEFAULT_COLLECT_ENDPOINT;
  return endpoint;
}

engine::ProcessState::Registrar reset("Pipwick::GoogleAnalytics", [] {
  GoogleAnalytics::state = GoogleAnalytics::STATE_DISABLED;
  GoogleAnalytics::ga_id = GoogleAnalytics::GA_ID_PLACEHOLDER;
  GoogleAnalytics::url_stack.reset();
  GoogleAnalytics::device_track_amount = 0;
  GoogleAnalytics::time_from_last_call = 0;
  Endpoint() = DEFAULT_COLLECT_ENDPOINT;
});

std::string Escape(const std::string& text) { return engine::Url::EscapeDataString(text); }

std::string Screen() {
  return std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
}

std::string UserAgent() { return "Pipwick/1 (Android; " + engine::SystemInfo::deviceModel() + ")"; }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that itself contains the searched
  // text can't loop forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void Get(const std::string& url) { engine::WebRequest::Get(url)->Send(); }

}  // namespace

const std::set<std::string>& GoogleAnalytics::excluded_countries() {
  static const std::set<std::string> countries{"AT", "IT", "FR"};
  return countries;
}

const std::string& GoogleAnalytics::CollectEndpoint() { return Endpoint(); }
void GoogleAnalytics::SetCollectEndpoint(std::string endpoint) { Endpoint() = std::move(endpoint); }
std::string GoogleAnalytics::URL_BASE() { return Endpoint() + "?v=1&ds=app&tid="; }

void GoogleAnalytics::Init() {
  // A stored number means an earlier run already drew one. The enabled flag is then left alone,
  // which keeps a 0 written by an earlier sampling decision in force.
  if (SavedData::HasKey(GA_TRACK_AMOUNT)) {
    device_track_amount = SavedData::GetDouble(GA_TRACK_AMOUNT, 0);
  } else {
    device_track_amount = engine::Random::ValueDouble();
    SavedData::SetDouble(GA_TRACK_AMOUNT, device_track_amount);
    SavedData::SetInt(GA_TRACK_ENABLED, 1);
    engine::Log::Info("Initializing google analytics with track amount " +
                      engine::Culture::FormatDouble(device_track_amount, engine::Culture::Current(), 0));
  }
  state = STATE_INITIALIZING;
  time_from_last_call = 0;
}

void GoogleAnalytics::TrackPageview(const std::string& page) {
  // Disabled and skipped hits are dropped here, before any text is built or queued.
  if (state != STATE_INITIALIZING && state != STATE_ENABLED) return;
  const std::string version =
      state == STATE_ENABLED ? Escape(engine::Application::version()) : std::string(APP_VERSION_PLACEHOLDER);
  SendData("screenview", "cd=" + Escape(page) + "&an=app" + "&av=" + version);
}

void GoogleAnalytics::TrackEvent(const std::string& category, const std::optional<std::string>& action,
                                 const std::optional<std::string>& label, int value) {
  if (state != STATE_INITIALIZING && state != STATE_ENABLED) return;
  std::string parameters = "ec=" + Escape(category);
  if (action) parameters += "&ea=" + Escape(*action);
  if (label) parameters += "&el=" + Escape(*label);
  // Zero is a real value and is sent as "&ev=0"; only NO_VALUE leaves the field out.
  if (value != NO_VALUE) parameters += "&ev=" + std::to_string(value);
  SendData("event", parameters);
}

void GoogleAnalytics::SendData(const std::string& hitType, const std::string& parameters) {
  // The property id is a placeholder until enabled; it is put in escaped when it becomes known.
  const std::string id = state == STATE_ENABLED ? Escape(ga_id) : std::string(GA_ID_PLACEHOLDER);
  const std::string screen = Screen();
  std::string url = URL_BASE() + id + "&t=" + hitType + "&cid=" + Escape(SavedData::player_id) + "&" + parameters +
                    "&ua=" + Escape(UserAgent()) + "&sr=" + screen + "&vp=" + screen;
  if (state == STATE_ENABLED) {
    CallURL(std::move(url));
    return;
  }
  if (!url_stack) url_stack.emplace();
  // Making room before the push keeps the queue at 1000: with p0 to p999 waiting, p1000 pushes out
  // p0.
  if (url_stack->size() >= MAX_QUEUED_HITS) url_stack->pop_front();
  url_stack->push_back({std::move(url), 0});
}

void GoogleAnalytics::CallURL(std::string url) {
  int test_id = 0, variant_id = 0;
  // The experiment fields are added at sending time, so queued hits carry them too, even though
  // they were built before the configuration was known.
  if (AnalyticsConfig::ABTest(test_id, variant_id))
    url += "&xid=" + std::to_string(test_id) + "&xvar=" + std::to_string(variant_id);
  Get(url);
  time_from_last_call = 0;
}

void GoogleAnalytics::TrackGlobalSession() {
  const AppConfigSettings* settings = AnalyticsConfig::Settings();
  if (!settings || !settings->global_ga_id || settings->global_ga_id->empty()) return;
  // Goes straight to Get, bypassing CallURL, so the idle clock keeps running and no experiment
  // fields are added.
  Get(URL_BASE() + Escape(*settings->global_ga_id) + "&ds=app&t=event&cid=" + Escape(SavedData::player_id) +
      "&ec=App&ea=Version&el=Engine_2021-02-25" + "&an=" + Escape(SystemUtils::GetBundleID()) + "&sr=" + Screen());
}

void GoogleAnalytics::Update() {
  const double dt = TimeUtils::capped_unscaled_delta_time();
  time_from_last_call += dt;
  if (state != STATE_INITIALIZING) return;
  // Ages are kept in milliseconds. This runs before the loaded check, so the frame that releases
  // the queue counts too: 33 frames of 15.625 ms give 515.625, sent as "&qt=515".
  if (url_stack)
    for (auto& item : *url_stack) item.time += dt * 1000;
  if (!AnalyticsConfig::Loaded()) return;

  const AppConfigSettings* settings = AnalyticsConfig::Settings();
  // Checked before sampling, so the saved enabled flag stays as it was and the country is judged
  // afresh on the next run.
  if (excluded_countries().count(AnalyticsConfig::Country())) {
    state = STATE_SKIPPED;
    url_stack.reset();  // never sent
    return;
  }
  // Comes before the sampling checks, so a first launch that is then sampled out still sends this
  // hit. Each path below leaves the initialising state, so it can't repeat within a run.
  if (SavedData::first_run) TrackGlobalSession();
  if (SavedData::GetInt(GA_TRACK_ENABLED, 0) <= 0) {
    state = STATE_SKIPPED;
    url_stack.reset();
    return;
  }
  const double share = settings ? settings->ga_track_amount : 1.0;
  // A number equal to the share still sends: 0.25 passes a share of 0.25, while 0.3 does not.
  if (device_track_amount > share) {
    state = STATE_SKIPPED;
    url_stack.reset();
    SavedData::SetInt(GA_TRACK_ENABLED, 0);  // this installation never sends again
    return;
  }
  engine::Log::Info("Google analytics enabled");
  if (!settings || !settings->ga_id || settings->ga_id->empty()) {
    state = STATE_DISABLED;
    url_stack.reset();
    return;
  }
  ga_id = *settings->ga_id;
  state = STATE_ENABLED;
  auto queued = std::move(url_stack);
  // Moving from an optional leaves it holding a moved-from deque, so it has to be reset to read as
  // having no queue.
  url_stack.reset();
  if (!queued) return;
  const std::string id = Escape(ga_id);
  const std::string version = Escape(engine::Application::version());
  for (auto& item : *queued) {
    std::string url = std::move(item.url);
    ReplaceAll(url, GA_ID_PLACEHOLDER, id);
    ReplaceAll(url, APP_VERSION_PLACEHOLDER, version);
    // The cast drops the fraction of a millisecond. CallURL appends after this, so the experiment
    // fields follow the queue time.
    url += "&qt=" + std::to_string(static_cast<long long>(item.time));
    CallURL(std::move(url));
  }
}

}  // namespace Pipwick
