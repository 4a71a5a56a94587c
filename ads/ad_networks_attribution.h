#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Pipwick {

// The ad networks' attribution identifiers of the iOS build's configuration. This build reads none of
// them; the records keep the configuration's shape.

struct AdNetwork {
  std::optional<std::string> name;
  std::optional<std::vector<std::string>> skadnetworks_ids;

  template <class F>
  void Fields(F& f) {
    f("name", name);
    f("skadnetworks_ids", skadnetworks_ids);
  }
};

struct Mediation {
  std::optional<std::vector<AdNetwork>> ad_networks;

  template <class F>
  void Fields(F& f) {
    f("ad_networks", ad_networks);
  }
};

struct Skadnetworks {
  std::optional<Mediation> ironsource_mediation;
  std::optional<Mediation> admob_mediation;
  std::optional<Mediation> applovin_max_mediation;
  std::optional<Mediation> engine_mediation;

  template <class F>
  void Fields(F& f) {
    f("ironsource_mediation", ironsource_mediation);
    f("admob_mediation", admob_mediation);
    f("applovin_max_mediation", applovin_max_mediation);
    f("engine_mediation", engine_mediation);
  }
};

struct SkadNetworkData {
  std::optional<Skadnetworks> skadnetworks;

  template <class F>
  void Fields(F& f) {
    f("skadnetworks", skadnetworks);
  }
};

/// Attribution registration of the ad networks: nothing to do on this platform.
class AdNetworksAttribution {
 public:
  static void Register() {}
  static void UpdateConversionValue(int /*value*/) {}
};

}  // namespace Pipwick
