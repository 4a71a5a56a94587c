/*
 * Turns clicks on the hub tab's rows into a nonce request or log lines, and keeps the provider
 * label current. A row's setting name is both its title and the key that OnClick compares, so one
 * class serves all rows. The label polls the provider in Update.
 */
#include "debug/hub_tab/subscription_tab.h"

#include <array>

#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/database_connector.h"
#include "debug/console/debug_console.h"
#include "engine/log.h"

namespace Pipwick {

void SubscriptionTabButtonWithAction::Load(const engine::Values& values) {
  values.Get("setting_name", setting_name);
  values.Get("textTitle", textTitle);
  values.Get("textButton", textButton);
  values.Get("btn", btn);
  values.Get("img", img);
  values.Get("pseudoId", pseudoId);
  values.Get("deviceId", deviceId);
}

void SubscriptionTabButtonWithAction::Awake() {
  if (textTitle) textTitle->text = setting_name;
  // The handler captures this, so it must not outlive the row; click_ holds the subscription.
  if (btn) click_ = btn->onClick.Subscribe([this] { OnClick(); });
}

void SubscriptionTabButtonWithAction::OnClick() {
  if (setting_name == "GetNonce") {
    engine::Log::Info("GetNonce");
    // The callback captures nothing from the row, so a late answer does not depend on the row
    // still existing.
    DatabaseConnector::GetNonce(pseudoId, deviceId, [](const std::optional<NonceData>& answer) {
      if (answer)
        engine::Log::Info("nonce " + std::to_string(answer->nonce) + " expires " + std::to_string(answer->expires));
    });
    return;
  }
  static constexpr std::array<const char*, 5> LOGGED = {"SignIn", "SignInSilently", "SignOut", "GetConsent",
                                                        "SetConsent"};
  for (const char* name : LOGGED)
    if (setting_name == name) engine::Log::Info(setting_name);
}

std::string SubscriptionTabTextUpdate::ProviderText(int provider) {
  static constexpr std::array<const char*, 5> NAMES = {"None", "Google", "Apple", "Local Google Play", "Local Apple"};
  // The range test comes before the cast: 4 gives "Local Apple", while 5 and -1 give "Error"
  // instead of an index outside the array.
  const char* name = provider >= 0 && provider < static_cast<int>(NAMES.size()) ? NAMES[static_cast<size_t>(provider)]
                                                                                 : "Error";
  return std::string("Authentication provider: ") + name;
}

void SubscriptionTabTextUpdate::Update() {
  DebugConsole* console = DebugConsole::instance();
  // Returning early leaves the last text in place, so a closed window shows no newer provider.
  if (!textTitle || !console || !console->console_active()) return;
  textTitle->text = ProviderText(Authentication::authentication_provider());
}

}  // namespace Pipwick
