/*
 * Holds the process-wide table of services by interface type, behind the typed templates of the
 * header. One mutex guards both the table and the set of misses already logged. Services are
 * released and warnings written after the lock is let go.
 */
#include "engine/services.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/process_state.h"

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::type_index, std::shared_ptr<void>> services;
  std::set<std::pair<std::string, std::string>> reported;  // (caller, service) already logged
};
Registry& R() {
  static Registry registry;
  return registry;
}

ProcessState::Registrar reset("engine::Services", [] {
  std::map<std::type_index, std::shared_ptr<void>> gone;
  {
    std::lock_guard lock(R().mutex);
    gone.swap(R().services);
    R().reported.clear();
  }
  // The services end outside the lock, so that one may still look another up while it ends.
});

}  // namespace

void Services::ProvideAny(std::type_index type, std::shared_ptr<void> service) {
  // Declared before the lock, so it is destroyed after the unlock: the replaced service's
  // destructor may then use the registry without deadlocking.
  std::shared_ptr<void> previous;
  std::lock_guard lock(R().mutex);
  auto& slot = R().services[type];
  previous = std::exchange(slot, std::move(service));
}

void Services::WithdrawAny(std::type_index type, const void* service) {
  std::shared_ptr<void> gone;
  std::lock_guard lock(R().mutex);
  auto it = R().services.find(type);
  // The address must match, so an owner whose service was already replaced does not remove its
  // successor.
  if (it == R().services.end() || it->second.get() != service) return;
  gone = std::move(it->second);
  R().services.erase(it);
}

void* Services::FindAny(std::type_index type) {
  std::lock_guard lock(R().mutex);
  auto it = R().services.find(type);
  return it == R().services.end() ? nullptr : it->second.get();
}

void Services::ReportMissing(std::string_view caller, std::string_view service) {
  {
    std::lock_guard lock(R().mutex);
    // The insert fails for a pair already reported: one caller missing a service twice logs once,
    // two callers log once each.
    if (!R().reported.emplace(std::string(caller), std::string(service)).second) return;
  }
  Log::Warning(std::string(caller) + ": the service " + std::string(service) + " is not there; the default answers");
}

}  // namespace engine
