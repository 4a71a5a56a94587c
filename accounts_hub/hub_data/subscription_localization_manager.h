#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "accounts_hub/hub_data/subscription_data.h"

namespace Pipwick {

/// The packaged default hub texts, read once per process from the resource "SubscriptionLocalizationSettings"
/// (a JSON object whose member "default_translations" holds a `Translations` record).
class SubscriptionLocalizationSettings {
 public:
  static constexpr const char* RESOURCE_PATH = "SubscriptionLocalizationSettings";
  /// The settings. When the resource is missing or does not read, the error "Couldn't find Subscription
  /// Localization Settings file in Resources" (or the reader's) is logged once and the defaults are empty.
  static const SubscriptionLocalizationSettings& Instance();

  Translations default_translations;
};

/// The hub texts by binding key: every member name of `Translations`, each holding the applied file's text,
/// or the packaged default where the file has none. Made on first use; main thread.
class SubscriptionLocalizationManager {
 public:
  static SubscriptionLocalizationManager& Instance();

  /// Applies a record (nullopt: only remembers that none is applied). Members that are no text are
  /// skipped with the line "Failed setting value for '<key>'. Make sure it's a string.\n<why>".
  void SetUIBindings(const std::optional<Translations>& translations);
  /// The text under `binding_key`; the empty text for a key that is not a binding key.
  std::string GetUIValue(const std::string& binding_key) const;
  /// The names of all members of `Translations`, in order.
  static std::vector<std::string> GetUIBindingKeys();

  /// The record last applied, for code that reads a member directly.
  std::optional<Translations> current_translations;
  std::map<std::string, std::string> element_bindings;

 private:
  SubscriptionLocalizationManager();
};

}  // namespace Pipwick
