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
  auto factories = R().factories;
  for (auto& make : factories)
    if (auto object = make()) object->OnPackageVersionAdd();
}

size_t PackageVersionRegistry::Count() { return R().factories.size(); }

std::function<void(const std::vector<PackageVersion>&)>& PackageVersionRegistry::addSdkVersion() {
  return R().addSdkVersion;
}

}  // namespace Pipwick
