#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time.h"

namespace Pipwick {

/// One package's version as the developer console's Versions tab lists it.
struct PackageVersion {
  std::string name;
  std::string version;
  std::optional<engine::DateTime> release_date;  // absent when not given

  /// name + ": " + version + " " + the formatted date (so a line without a date ends with a space).
  std::string ToString() const;
  /// "" without a date; else the month's English name, the day as two digits, ", " and the year
  /// ("August 16, 2022").
  std::string GetFormattedDate() const;
  /// A title made from `name`: a space before every capital followed by a lower-case letter, every
  /// "Package" removed, " Package" appended, spaces trimmed from both ends.
  static std::string GetFormattedName(const std::string& name);
  std::string GetFormattedName() const { return GetFormattedName(name); }
};

/// A class that hands its packages' versions to the developer console when the console is created.
class IOnPackageVersionAdd {
 public:
  virtual ~IOnPackageVersionAdd() = default;
  virtual void OnPackageVersionAdd() = 0;
};

/// The package-version registry: the classes that implement `IOnPackageVersionAdd`, registered by their
/// libraries, and the console's entry for their lists.
class PackageVersionRegistry {
 public:
  using Factory = std::function<std::unique_ptr<IOnPackageVersionAdd>()>;

  /// Adds a class; libraries call it when they register (in every fresh process).
  static void Register(Factory factory);
  /// Makes one object of every registered class and calls its `OnPackageVersionAdd`, in registration order.
  /// The console calls it when it is created.
  static void AddAll();
  static size_t Count();

  /// The console's `AddSDKVersion`, set while a console exists. Callers test it before calling: without a
  /// console there is nothing to add to.
  static std::function<void(const std::vector<PackageVersion>&)>& addSdkVersion();
};

}  // namespace Pipwick
