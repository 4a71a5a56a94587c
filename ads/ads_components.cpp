#include "ads/ads_components.h"

#include "ads/ad_services.h"
#include "engine/content.h"

void RegisterAdsComponents() {
  using engine::ComponentRegistry;
  // The ad manager in the SDK root's start-up and frame step.
  Pipwick::AdServices::RegisterWithRoot();
  // Network services, by the class name their network id leads to.
}
