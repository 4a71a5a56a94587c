/*
 * Binds the Button on the same object to one of two close actions. Load reads the action's name,
 * Awake turns it into a bool and adds the click handler, and a click ends in the live controller's
 * CloseAd. An empty name binds nothing silently; an unknown name or a missing Button logs a
 * warning.
 */
#include "ads/test_ads/test_ads_events.h"

#include "ads/test_ads/test_ads_controller.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/ui/selectable.h"

namespace Pipwick {

void TestAdsEvents::Load(const engine::Values& values) { values.Get("onClick", on_click_); }

void TestAdsEvents::Awake() {
  if (on_click_.empty()) return;
  auto* button = GetComponent<engine::Button>();
  bool completed = on_click_ == "CloseCompleted";
  if (!button || (!completed && on_click_ != "CloseNotCompleted")) {
    engine::Log::Warning("TestAdsEvents: cannot bind the click action " + on_click_ + " on " + name());
    return;
  }
  // The handler may outlive this component, so it holds a reference that it can test instead of a
  // bare pointer.
  engine::Ref<TestAdsEvents> self(this);
  button->onClick.Add([self, completed] {
    if (!self) return;
    if (completed) self->CloseCompleted();
    else self->CloseNotCompleted();
  });
}

void TestAdsEvents::CloseCompleted() {
  if (auto* controller = TestAdsController::instance()) controller->CloseAd(true);
}

void TestAdsEvents::CloseNotCompleted() {
  if (auto* controller = TestAdsController::instance()) controller->CloseAd(false);
}

}  // namespace Pipwick
