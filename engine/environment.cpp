/*
 * Answers a lookup from a mutex-guarded map of overrides first, then from getenv. A callback
 * registered with the process state empties the map, so overrides do not outlast a reset.
 */
#include "engine/environment.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/process_state.h"

namespace engine {
namespace {

struct Overrides {
  std::mutex mutex;
  // A stored nullopt hides a variable the process really has; a name with no entry falls through
  // to getenv.
  std::map<std::string, std::optional<std::string>> values;
};
Overrides& TheOverrides() {
  static Overrides o;
  return o;
}

ProcessState::Registrar reset("engine::Environment", [] {
  std::lock_guard lock(TheOverrides().mutex);
  TheOverrides().values.clear();
}, 200);

}  // namespace

std::optional<std::string> Environment::Get(const std::string& name) {
  {
    std::lock_guard lock(TheOverrides().mutex);
    auto it = TheOverrides().values.find(name);
    if (it != TheOverrides().values.end()) return it->second;
  }
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

void Environment::SetOverride(const std::string& name, std::optional<std::string> value) {
  std::lock_guard lock(TheOverrides().mutex);
  TheOverrides().values[name] = std::move(value);
}

}  // namespace engine
