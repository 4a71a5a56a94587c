#pragma once

#include <functional>
#include <string>

#include "foundation/app_config_settings.h"

namespace Pipwick {

/// What the analytics clients read of the app configuration and the A/B test, in one place.
class AnalyticsConfig {
 public:
  /// The configuration has loaded (its gate has opened).
  static bool Loaded();
  /// The applied document's settings; null before a document has been applied.
  static const AppConfigSettings* Settings();
  /// The device's country as the configuration host saw it; empty when unknown.
  static std::string Country();
  /// The production app id of the build or of the applied document.
  static std::string ProductionAppId();
  /// True, with the test and variant ids, while this installation takes part in an A/B test.
  static bool ABTest(int& test_id, int& variant_id);

  /// Where the answers come from. The default reads the app configuration; tests may install their own.
  struct Source {
    std::function<bool()> loaded;
    std::function<const AppConfigSettings*()> settings;
    std::function<std::string()> country;
    std::function<std::string()> production_app_id;
    std::function<bool(int&, int&)> ab_test;
  };
  static void SetSource(Source source);
};

}  // namespace Pipwick
