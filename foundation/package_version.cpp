/*
 * Turns a package version into one display line and holds the process-wide receiver of version
 * lists. The receiver is a single slot, handed out by reference so that the console can assign it,
 * and a process reset clears it.
 */
#include "foundation/package_version.h"

#include <cstdio>

#include "engine/process_state.h"

namespace Pipwick {
namespace {

std::function<void(const std::vector<PackageVersion>&)>& Sink() {
  static std::function<void(const std::vector<PackageVersion>&)> sink;
  return sink;
}

engine::ProcessState::Registrar reset("Pipwick::IOnPackageVersionAdd", [] { Sink() = nullptr; }, 100);

}  // namespace

std::string PackageVersion::GetFormattedDate() const {
  static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
  // Tested first because the lines below dereference the date.
  if (!date) return "";
  char day[8];
  std::snprintf(day, sizeof day, "%02d", date->Day());
  // Month() counts from 1 and the array from 0, so August, month 8, reads months[7].
  return std::string(months[date->Month() - 1]) + " " + day + ", " + std::to_string(date->Year());
}

std::string PackageVersion::ToString() const { return name + ": " + version + " " + GetFormattedDate(); }

std::function<void(const std::vector<PackageVersion>&)>& IOnPackageVersionAdd::AddSDKVersion() { return Sink(); }

}  // namespace Pipwick
