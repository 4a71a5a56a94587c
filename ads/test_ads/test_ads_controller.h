#pragma once

#include <functional>
#include <string>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace Pipwick {

class TestAdsReferences;

/// Puts the fake ad of the test network on screen and reports how it was closed. One live instance,
/// reached through `instance()`: a second controller removes itself when it is created.
class TestAdsController : public engine::Component {
 public:
  /// The live controller, nullptr while there is none.
  static TestAdsController* instance();

  /// The fake ad (content value "testAdsTemplate"); its root carries `TestAdsReferences`.
  engine::Prefab testAdsTemplate;
  /// The fake ad on screen, empty while none is.
  engine::Ref<TestAdsReferences> testAdsReferences;
  /// Called with the result whenever the fake ad is closed.
  std::function<void(bool completed)> close_callback;

  /// Sets the close callback (replacing any); the answer names this setting for `ClearCloseCallback`.
  int SetCloseCallback(std::function<void(bool completed)> callback);
  /// Drops the close callback, if it is still the one that setting `token` made.
  void ClearCloseCallback(int token);
  /// Creates the fake ad under this object and writes the location and the type into its labels.
  void ShowAd(const std::string& ad_type, const std::string& ad_location);
  /// Removes the fake ad and reports `completed` to the close callback.
  void CloseAd(bool completed);

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  int close_callback_token_ = 0;
};

}  // namespace Pipwick
