#include "accounts_hub/accounts_hub_components.h"

#include "accounts_hub/accounts/account_state_service.h"
#include "accounts_hub/accounts/amazon_login_bridge.h"
#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/database_connector.h"
#include "accounts_hub/accounts/google_sign_in_wrapper.h"
#include "accounts_hub/accounts/login_with_amazon_wrapper.h"
#include "accounts_hub/accounts/sign_in_with_apple_wrapper.h"
#include "accounts_hub/analytics/pipwick_subscription_package_versions.h"
#include "accounts_hub/analytics/subscription_pip_ads_analytics.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/hub_data/subscription_hub_switches.h"
#include "accounts_hub/hub_data/subscription_ui_binding.h"
#include "engine/content.h"

void RegisterAccountsHubComponents() {
  engine::ComponentRegistry::Register<Pipwick::SubscriptionDataConfig>("SubscriptionDataConfig");
  engine::ComponentRegistry::Register<Pipwick::SubscriptionUIBinding>("SubscriptionUIBinding");
  Pipwick::SubscriptionHubSwitches::Register();
  Pipwick::SubscriptionPipAdsAnalytics::RegisterWithPipAds();
  Pipwick::PipwickSubscriptionPackageVersions::Register();
  Pipwick::ProvideAccountState();
  engine::ComponentRegistry::Register<Pipwick::Authentication>("Authentication");
  engine::ComponentRegistry::Register<Pipwick::DatabaseConnector>("DatabaseConnector");
  engine::ComponentRegistry::Register<Pipwick::GoogleSignInWrapper>("GoogleSignInWrapper");
  engine::ComponentRegistry::Register<Pipwick::SignInWithAppleWrapper>("SignInWithAppleWrapper");
  engine::ComponentRegistry::Register<Pipwick::LoginWithAmazonWrapper>("LoginWithAmazonWrapper");
  engine::ComponentRegistry::Register<Pipwick::AmazonLoginBridge>("AmazonLoginBridge");
}
