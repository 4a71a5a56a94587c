#pragma once

#include <string>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/subscriptions.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Pipwick {

/// A button of the console's hub tab, named after an account request. "GetNonce" asks the account service
/// for a nonce with the tab's two test identifiers and logs "nonce {0} expires {1}" with the answer (a
/// failed request logs nothing more); "SignIn", "SignInSilently", "SignOut", "GetConsent" and "SetConsent"
/// log their name. Any other name does nothing.
///
/// Content type "SubscriptionTabButtonWithAction": "setting_name", "textTitle", "textButton", "btn", "img"
/// (refs), "pseudoId" (30 letters and digits) and "deviceId" (32 lower-case hexadecimal digits), the test
/// identifiers of the nonce request.
class SubscriptionTabButtonWithAction : public engine::Component {
 public:
  std::string setting_name;
  engine::Ref<engine::Text> textTitle;
  engine::Ref<engine::Text> textButton;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Image> img;
  std::string pseudoId;
  std::string deviceId;

  /// What a click does.
  void OnClick();

  void Load(const engine::Values& values) override;
  void Awake() override;

 private:
  engine::Subscription click_;
};

/// The hub tab's label with the current sign-in provider, refreshed every frame while the console window
/// is open.
///
/// Content type "SubscriptionTabTextUpdate": "textTitle" (ref).
class SubscriptionTabTextUpdate : public engine::Component {
 public:
  engine::Ref<engine::Text> textTitle;

  /// "Authentication provider: " and the provider's name (None, Google, Apple, Local Google Play, Local
  /// Apple for 0 to 4; Error for any other value).
  static std::string ProviderText(int provider);

  void Load(const engine::Values& values) override { values.Get("textTitle", textTitle); }
  void Update() override;
};

}  // namespace Pipwick
