#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/time.h"

namespace Pipwick {

/// One line of an SDK package's version list: the package or a wrapped SDK, its version and, for the
/// package itself, its release date.
struct PackageVersion {
  PackageVersion(std::string _name, std::string _version, std::optional<engine::DateTime> _date = std::nullopt)
      : name(std::move(_name)), version(std::move(_version)), date(_date) {}

  std::string name;
  std::string version;
  std::optional<engine::DateTime> date;

  /// name + ": " + version + " " + the formatted date (so a line without a date ends with a space).
  std::string ToString() const;
  /// "" without a date; else the month's English name, the day as two digits, ", " and the year
  /// ("January 05, 2023").
  std::string GetFormattedDate() const;
};

/// An entry of the package-version registry: a package's list, which `OnPackageVersionAdd` hands to the
/// developer console's Versions tab.
class IOnPackageVersionAdd {
 public:
  virtual ~IOnPackageVersionAdd() = default;
  virtual void OnPackageVersionAdd() = 0;

  /// Where the entries hand their lists: the developer console fills it while it exists; until then a
  /// list goes nowhere. A process reset empties it.
  static std::function<void(const std::vector<PackageVersion>&)>& AddSDKVersion();
};

}  // namespace Pipwick
