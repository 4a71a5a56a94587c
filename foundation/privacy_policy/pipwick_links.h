#pragma once

#include <string>

namespace Pipwick {

/// The built-in addresses of the maker's privacy policies (one per label) and app-store pages: settings of
/// the packaged resource "Pipwick/pipwick_links", read once. A missing resource leaves them empty, with one
/// error line.
struct PipwickLinks {
  static constexpr const char* RESOURCE = "Pipwick/pipwick_links";
  std::string privacy_policy_pipwick;
  std::string privacy_policy_teeny_tot;
  std::string privacy_policy_toyforge;
  std::string privacy_policy_honeyless;
  std::string store_android;
  std::string store_amazon;

  static const PipwickLinks& Get();
};

}  // namespace Pipwick
