#pragma once

#include <functional>

namespace Pipwick {

/// What the SDK's lower layers read of the hub data service: the ad manager's hub rewarded-ads switch
/// (`IGamesHub`) and the promo panel's switch (`IPromoPanelSwitch`). `Register` provides both in every
/// fresh process; they read `SubscriptionDataConfig`'s flags at the moment they are asked.
class SubscriptionHubSwitches {
 public:
  static void Register();
  /// Whether a hub scene is open: the hub's navigation sets it; unset, no hub scene is open.
  static std::function<bool()>& SubscriptionSceneOpenedQuery();
};

}  // namespace Pipwick
