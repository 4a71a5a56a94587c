/*
 * Connects the ad library to the engine and the SDK root in one call. Network services are
 * registered under class names that AdServices reaches from a network id, while scene components
 * are registered under the type names that scene data uses. The remaining calls let the helpers
 * attach themselves to the ad manager, the analytics and the app configuration.
 */
#include "ads/ads_components.h"

#include "ads/ad_controller.h"
#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "ads/analytics_helper.h"
#include "ads/iron_source_wrapper.h"
#include "ads/kidoz/kidoz_wrapper.h"
#include "ads/panel_ad_controller.h"
#include "ads/pip_ads/pip_ads.h"
#include "ads/pip_ads/pip_ads_package_versions.h"
#include "ads/pip_ads/pip_ads_wrapper.h"
#include "ads/soomla_package_versions.h"
#include "ads/soomla_wrapper.h"
#include "ads/superawesome/super_awesome_wrapper.h"
#include "ads/test_ads/test_ads_controller.h"
#include "ads/test_ads/test_ads_events.h"
#include "ads/test_ads/test_ads_references.h"
#include "engine/content.h"

void RegisterAdsComponents() {
  using engine::ComponentRegistry;
  // The ad manager in the SDK root's start-up and frame step.
  Pipwick::AdServices::RegisterWithRoot();
  // Network services, by the class name their network id leads to.
  Pipwick::AdServices::RegisterServiceClass<Pipwick::SuperAwesomeWrapper>("Pipwick.SuperAwesomeWrapper");
  Pipwick::AdServices::RegisterServiceClass<Pipwick::KidozWrapper>("Pipwick.KidozWrapper");
  ComponentRegistry::Register<Pipwick::TestAdsController>("TestAdsController");
  ComponentRegistry::Register<Pipwick::TestAdsReferences>("TestAdsReferences");
  ComponentRegistry::Register<Pipwick::TestAdsEvents>("TestAdsEvents");
  // The string has to equal what GetServiceClassName returns for the network id. Under any other
  // name the class is not found, and its network counts as having no service.
  Pipwick::AdServices::RegisterServiceClass<Pipwick::IronSourceWrapper>("Pipwick.IronSourceWrapper");
  ComponentRegistry::Register<Pipwick::AdController>("AdController");
  ComponentRegistry::Register<Pipwick::PanelAdController>("PanelAdController");
  Pipwick::AnalyticsHelper::RegisterWithAdServices();
  Pipwick::AdsOverTimeTracker::RegisterWithAnalytics();
  Pipwick::SoomlaWrapper::RegisterWithAppConfig();
  Pipwick::SoomlaPackageVersions::Register();
  ComponentRegistry::Register<Pipwick::PipAds>("PipAds");
  // Takes the name from the id itself, so the registration and the lookup cannot drift apart.
  Pipwick::AdServices::RegisterServiceClass<Pipwick::PipAdsWrapper>(
      Pipwick::AdServices::GetServiceClassName(Pipwick::AdService::SERVICE_PIPADS));
  Pipwick::PipAdsPackageVersions::Register();
}
