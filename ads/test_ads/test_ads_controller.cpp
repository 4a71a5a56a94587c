/*
 * Keeps a static reference to the live controller, which Awake fills and OnDestroy empties, and
 * runs the fake ad through it. ShowAd instantiates the template and stores the component that
 * holds its labels; CloseAd finds the object to destroy through that stored reference, then calls
 * the close callback.
 */
#include "ads/test_ads/test_ads_controller.h"

#include "ads/test_ads/test_ads_references.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ui/graphic.h"

namespace Pipwick {
namespace {

engine::Ref<TestAdsController>& Instance() {
  static engine::Ref<TestAdsController> instance;
  return instance;
}

engine::ProcessState::Registrar reset("Pipwick::TestAdsController", [] { Instance() = nullptr; });

}  // namespace

TestAdsController* TestAdsController::instance() { return Instance().get(); }

void TestAdsController::Load(const engine::Values& values) { values.Get("testAdsTemplate", testAdsTemplate); }

void TestAdsController::Awake() {
  if (Instance() && Instance().get() != this) {
    engine::Destroy(this);
    return;
  }
  Instance() = this;
}

void TestAdsController::OnDestroy() {
  // A duplicate that Awake turned away also comes through here, so only the registered controller
  // may empty the reference.
  if (Instance().get() == this) Instance() = nullptr;
}

int TestAdsController::SetCloseCallback(std::function<void(bool completed)> callback) {
  close_callback = std::move(callback);
  // The counter goes up with each setting: the first gets 1, the second 2, and
  // ClearCloseCallback(1) then leaves the second in place.
  return ++close_callback_token_;
}

void TestAdsController::ClearCloseCallback(int token) {
  if (token != close_callback_token_) return;
  close_callback = nullptr;
}

void TestAdsController::ShowAd(const std::string& ad_type, const std::string& ad_location) {
  engine::GameObject* ad = engine::Content::Instantiate(testAdsTemplate, transform());
  if (!ad) {
    engine::Log::Error("TestAdsController::ShowAd: the test ad template is missing");
    return;
  }
  testAdsReferences = ad->GetComponent<TestAdsReferences>();
  if (!testAdsReferences) {
    engine::Log::Error("TestAdsController::ShowAd: the test ad has no TestAdsReferences");
    return;
  }
  if (auto* text = testAdsReferences->textAdLocationName.get()) text->text = ad_location;
  if (auto* text = testAdsReferences->textAdTypeName.get()) text->text = ad_type;
}

void TestAdsController::CloseAd(bool completed) {
  if (auto* shown = testAdsReferences.get()) engine::Destroy(shown->gameObject());
  // Emptied before the callback runs, so a callback that shows a new ad keeps the reference ShowAd
  // stored.
  testAdsReferences = nullptr;
  if (close_callback) close_callback(completed);
}

}  // namespace Pipwick
