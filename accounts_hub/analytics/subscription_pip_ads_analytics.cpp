/*
 * Follows the hub funnel for the ad network: a matching conversion model is stored and opens the
 * hub, and later hub events fetch the tracking link of their level. Init connects both sources,
 * the network's model event and the announced hub events. An event is mapped to a level keyword,
 * the keyword to the first such level of the stored model, and the link to a web request, the
 * deep-link router or a warning. The model is dropped when the scene opened for it closes.
 */
#include "accounts_hub/analytics/subscription_pip_ads_analytics.h"

#include <cctype>
#include <memory>

#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "ads/pip_ads/pip_ads.h"
#include "ads/pip_ads/pip_ads_wrapper.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/subscriptions.h"
#include "foundation/deep_links/deep_linking_manager.h"
#include "foundation/sdk_debug.h"

namespace Pipwick {
namespace {

struct State {
  std::optional<ConversionModel> model;
  std::function<void(std::function<void()>)> opener;
  // Renewed with each model stored: the close action of an earlier opening forgets nothing newer.
  int generation = 0;
};

State& S() {
  static State state;
  return state;
}

engine::Subscriptions& Listeners() {
  static engine::Subscriptions subscriptions;
  return subscriptions;
}

// The listeners live outside the state, so both have to be reset; this also removes the opener
// that the navigation had set.
engine::ProcessState::Registrar reset("Pipwick::SubscriptionPipAdsAnalytics", [] {
  Listeners().Clear();
  S() = State{};
});

// Adapts the static Init to the object interface that the network's service expects.
class FunnelAnalytics : public ISubscriptionPipAdsAnalytics {
 public:
  void Init() override { SubscriptionPipAdsAnalytics::Init(); }
};

std::string SchemeOf(const std::string& link) {
  size_t colon = link.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = link.substr(0, colon);
  for (char& c : scheme) {
    // The cast matters, since passing a negative char to these functions is undefined.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

}  // namespace

void SubscriptionPipAdsAnalytics::RegisterWithPipAds() {
  PipAdsWrapper::SetSubscriptionAnalytics(std::make_shared<FunnelAnalytics>());
}

void SubscriptionPipAdsAnalytics::Init() {
  auto& listeners = Listeners();
  // Without this a second call would double the listeners, and each funnel step would fetch its
  // link twice.
  listeners.Clear();
  listeners.Add(PipAdsWrapper::ConversionModelUpdatedEvent(),
                [](const std::optional<ConversionModel>& model) { OnConversionModelUpdated(model); });
  listeners.Add(SubscriptionFirebaseAnalytics::TrackedEvent(),
                [](const std::string& event) { OnTrackSubscriptionEvent(event); });
  PipAds::AddFilter(MODEL_KEYWORD_PIPWICK_SUBSCRIPTION);
}

void SubscriptionPipAdsAnalytics::OnConversionModelUpdated(const std::optional<ConversionModel>& model) {
  // A rejected update leaves a stored model in place.
  if (!model || model->keyword != MODEL_KEYWORD_PIPWICK_SUBSCRIPTION) return;
  auto& s = S();
  s.model = model;
  // Advanced before the opener runs, as the opener may call the close action at once. If model 1
  // opens the hub and model 2 follows, closing the first scene finds 2 instead of 1 and keeps the
  // newer model.
  const int generation = ++s.generation;
  // The model stays stored without an opener, so funnel steps are still tracked.
  if (!s.opener) return;
  s.opener([generation] {
    if (S().generation == generation) S().model.reset();
  });
}

std::string SubscriptionPipAdsAnalytics::LevelKeyword(const std::string& event) {
  if (event == SubscriptionFirebaseAnalytics::EVENT_CLICKED_SUBSCRIBE ||
      event == SubscriptionFirebaseAnalytics::EVENT_CLICKED_SIGN_IN)
    return LEVEL_KEYWORD_CLICKED_JOIN;
  if (event == SubscriptionFirebaseAnalytics::EVENT_PARENTAL_GATE_SUCCESS) return LEVEL_KEYWORD_PARENTAL_GATE_COMPLETED;
  if (event == SubscriptionFirebaseAnalytics::EVENT_SIGN_IN_SUCCESS) return LEVEL_KEYWORD_SIGNED_IN;
  return {};
}

void SubscriptionPipAdsAnalytics::OnTrackSubscriptionEvent(const std::string& event) {
  const auto& model = S().model;
  if (!model) return;
  const std::string keyword = LevelKeyword(event);
  if (keyword.empty()) return;
  for (const ConversionLevel& level : model->levels) {
    // The first level with the keyword ends the search, even when its link is empty and nothing is
    // fetched.
    if (level.keyword != keyword) continue;
    const ConversionLevel copy = level;  // the fetch may run code that changes the model
    TrackConversionLevelURL(&copy);
    return;
  }
}

void SubscriptionPipAdsAnalytics::TrackConversionLevelURL(const ConversionLevel* level) {
  if (!level || level->link.empty()) return;
  const std::string& link = level->link;
  // Logged before the scheme is judged, so refused links are recorded too.
  SDKDebug::Log(SDKDebug::ServiceName::PipAds, "[PipAdsSubscriptionAnalytics] Tracking URL: " + link);
  const std::string scheme = SchemeOf(link);
  if (scheme == "http" || scheme == "https") {
    auto request = engine::WebRequest::Get(link);
    // Both limits are set before the request is sent.
    request->SetTimeout(LINK_TIMEOUT_SECONDS);
    request->SetMaxResponseBytes(MAX_LINK_RESPONSE_BYTES);
    request->Send();
    return;
  }
  auto* router = DeepLinking::DeepLinkingManager::instance();
  // The configured scheme gets a colon so that SchemeOf can normalise it as well. An unusable one
  // gives an empty string, and the emptiness check keeps that from matching a link without a
  // scheme.
  if (router && router->deep_link_config && !scheme.empty() && scheme == SchemeOf(router->deep_link_config->scheme + ":")) {
    router->OnDeepLinkActivated(link);
    return;
  }
  engine::Log::Warning("SubscriptionPipAdsAnalytics: the tracking link " + link +
                       " is neither a web address nor an app link and is not opened");
}

const std::optional<ConversionModel>& SubscriptionPipAdsAnalytics::conversion_model() { return S().model; }

std::function<void(std::function<void()>)>& SubscriptionPipAdsAnalytics::hubOpener() { return S().opener; }

}  // namespace Pipwick
