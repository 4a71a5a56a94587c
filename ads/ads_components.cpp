#include "ads/ads_components.h"

#include "ads/ad_services.h"
#include "ads/pip_ads/pip_ads.h"
#include "ads/pip_ads/pip_ads_wrapper.h"
#include "engine/content.h"

void RegisterAdsComponents() {
  using engine::ComponentRegistry;
  // The ad manager in the SDK root's start-up and frame step.
  Pipwick::AdServices::RegisterWithRoot();
  // Network services, by the class name their network id leads to.
  ComponentRegistry::Register<Pipwick::PipAds>("PipAds");
  Pipwick::AdServices::RegisterServiceClass<Pipwick::PipAdsWrapper>(
      Pipwick::AdServices::GetServiceClassName(Pipwick::AdService::SERVICE_PIPADS));
}
