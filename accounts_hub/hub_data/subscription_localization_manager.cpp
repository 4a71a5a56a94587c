/*
 * Holds the hub's texts by key and fills them from the packaged defaults and from an applied
 * record. The manager is created on first use and at once applies the defaults, which makes the
 * settings load their resource. A record applied later overwrites the map member by member,
 * falling back to those same defaults, and lookups read only the map. Both objects live in one
 * state that a process reset empties, so references taken before a reset must not be used after
 * it.
 */
#include "accounts_hub/hub_data/subscription_localization_manager.h"

#include <memory>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace Pipwick {
namespace {

struct State {
  std::unique_ptr<SubscriptionLocalizationSettings> settings;
  std::unique_ptr<SubscriptionLocalizationManager> manager;
};

State& S() {
  static State state;
  return state;
}

engine::ProcessState::Registrar reset("Pipwick::SubscriptionLocalizationManager", [] { S() = State{}; });

}  // namespace

const SubscriptionLocalizationSettings& SubscriptionLocalizationSettings::Instance() {
  auto& s = S();
  if (s.settings) return *s.settings;
  // Stored before the resource is read, so a failed load leaves empty settings in place and later
  // calls return them above without reading or logging again.
  s.settings = std::make_unique<SubscriptionLocalizationSettings>();
  std::string text;
  if (!engine::Files::LoadResourceText(RESOURCE_PATH, text)) {
    engine::Log::Error("Couldn't find Subscription Localization Settings file in Resources");
    return *s.settings;
  }
  // With exceptions turned off, malformed JSON gives a discarded value that is no object, so it
  // takes the same error path as an absent "default_translations".
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json* defaults = doc.is_object() && doc.contains("default_translations") ? &doc["default_translations"] : nullptr;
  if (!defaults || !s.settings->default_translations.Read(*defaults))
    engine::Log::Error("SubscriptionLocalizationSettings: the resource " + std::string(RESOURCE_PATH) +
                       " holds no default_translations object; the default hub texts are empty");
  return *s.settings;
}

SubscriptionLocalizationManager& SubscriptionLocalizationManager::Instance() {
  auto& s = S();
  if (!s.manager) {
    // Made before the defaults are applied, so that nothing in `SetUIBindings` can make a second one.
    s.manager.reset(new SubscriptionLocalizationManager());
    s.manager->SetUIBindings(SubscriptionLocalizationSettings::Instance().default_translations);
  }
  return *s.manager;
}

SubscriptionLocalizationManager::SubscriptionLocalizationManager() {
  for (const char* key : Translations::MemberNames()) element_bindings[key] = "";
}

void SubscriptionLocalizationManager::SetUIBindings(const std::optional<Translations>& translations) {
  // Remembered even when nullopt, but then the map below keeps the texts it already had.
  current_translations = translations;
  if (!translations) return;
  const Translations& defaults = SubscriptionLocalizationSettings::Instance().default_translations;
  const auto& names = Translations::MemberNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // A member that failed to read keeps its previous text, which may come from an earlier record;
    // it does not go back to the default.
    if (!translations->ReadError(i).empty()) {
      engine::Log::Error(std::string("Failed setting value for '") + names[i] + "'. Make sure it's a string.\n" +
                         translations->ReadError(i));
      continue;
    }
    const auto& value = translations->Get(i);
    if (value) {
      element_bindings[names[i]] = *value;
    } else if (defaults.Get(i)) {
      element_bindings[names[i]] = *defaults.Get(i);
    } else {
      element_bindings[names[i]] = "";
    }
  }
}

std::string SubscriptionLocalizationManager::GetUIValue(const std::string& binding_key) const {
  auto it = element_bindings.find(binding_key);
  return it == element_bindings.end() ? std::string() : it->second;
}

std::vector<std::string> SubscriptionLocalizationManager::GetUIBindingKeys() {
  const auto& names = Translations::MemberNames();
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace Pipwick
