/*
 * Keeps the factories of classes that report package versions, together with the slot that
 * receives their lists, and formats the versions for display. Libraries register factories first;
 * AddAll then makes the objects and lets them report. Both parts of the registry are dropped
 * together on a process reset.
 */
#include "foundation/package_versions.h"

#include "engine/process_state.h"

namespace Pipwick {
namespace {

struct Registry {
  std::vector<PackageVersionRegistry::Factory> factories;
  std::function<void(const std::vector<PackageVersion>&)> addSdkVersion;
};
Registry& R() {
  static Registry r;
  return r;
}
engine::ProcessState::Registrar reset("Pipwick::PackageVersionRegistry", [] { R() = Registry{}; });

}  // namespace

void PackageVersionRegistry::Register(Factory factory) { R().factories.push_back(std::move(factory)); }

void PackageVersionRegistry::AddAll() {
  // Iterates over a copy, so a factory or object that registers another class during the loop
  // cannot invalidate the iterators. Such a newcomer waits for the next AddAll.
  auto factories = R().factories;
  for (auto& make : factories)
    if (auto object = make()) object->OnPackageVersionAdd();
}

std::string PackageVersion::ToString() const { return name + ": " + version + " " + GetFormattedDate(); }

std::string PackageVersion::GetFormattedDate() const {
  static const char* MONTHS[12] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
  if (!release_date) return {};
  const engine::DateTime& d = *release_date;
  return std::string(MONTHS[d.Month() - 1]) + " " + (d.Day() < 10 ? "0" : "") + std::to_string(d.Day()) + ", " +
         std::to_string(d.Year());
}

// "PipTools" becomes " Pip Tools", then " Pip Tools Package", and is trimmed to "Pip Tools
// Package".
std::string PackageVersion::GetFormattedName(const std::string& name) {
  auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  std::string spaced;
  for (size_t i = 0; i < name.size(); ++i) {
    // Looking at the next letter keeps runs of capitals together: "SDKDebug" becomes "SDK Debug".
    if (upper(name[i]) && i + 1 < name.size() && lower(name[i + 1])) spaced += ' ';
    spaced += name[i];
  }
  std::string title;
  for (size_t at = 0;;) {
    size_t found = spaced.find("Package", at);
    title += spaced.substr(at, found == std::string::npos ? std::string::npos : found - at);
    if (found == std::string::npos) break;
    // Skips the 7 letters of "Package", so the search goes on behind the match.
    at = found + 7;
  }
  title += " Package";
  size_t first = title.find_first_not_of(' ');
  size_t last = title.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : title.substr(first, last - first + 1);
}

size_t PackageVersionRegistry::Count() { return R().factories.size(); }

std::function<void(const std::vector<PackageVersion>&)>& PackageVersionRegistry::addSdkVersion() {
  return R().addSdkVersion;
}

}  // namespace Pipwick
