/*
 * Answers questions about the hub through two small adapters that hold no state of their own.
 * `Register` hands them out, one through the service registry and one through the promo panel's
 * own hook. Each call then reads the config flags or the scene query afresh, so a change shows at
 * the next question.
 */
#include "accounts_hub/hub_data/subscription_hub_switches.h"

#include <memory>

#include "accounts_hub/hub_data/subscription_data_config.h"
#include "ads/promo_panel_switch.h"
#include "engine/process_state.h"
#include "engine/services.h"
#include "foundation/sdk_services.h"

namespace Pipwick {
namespace {

std::function<bool()>& SceneOpened() {
  static std::function<bool()> query;
  return query;
}
engine::ProcessState::Registrar reset("Pipwick::SubscriptionHubSwitches", [] { SceneOpened() = nullptr; });

class GamesHub : public IGamesHub {
 public:
  // The query is tested first because calling an empty `std::function` throws.
  bool SubscriptionSceneOpened() const override { return SceneOpened() && SceneOpened()(); }
  bool RewardedAdsOff() const override {
    // Where subscriptions are not enabled on the platform the answer is false, whatever the
    // rewarded-ads flag says.
    return SubscriptionDataConfig::subscriptionEnabledOnPlatform && !SubscriptionDataConfig::rewarded_ads_enabled;
  }
};

class PromoPanelSwitch : public IPromoPanelSwitch {
 public:
  bool isLoaded() const override { return SubscriptionDataConfig::isLoaded; }
  bool showPromoPanel() const override { return SubscriptionDataConfig::showPromoPanel; }
};

}  // namespace

void SubscriptionHubSwitches::Register() {
  engine::Services::Provide<IGamesHub>(std::make_shared<GamesHub>());
  IPromoPanelSwitch::Install(std::make_shared<PromoPanelSwitch>());
}

std::function<bool()>& SubscriptionHubSwitches::SubscriptionSceneOpenedQuery() { return SceneOpened(); }

}  // namespace Pipwick
