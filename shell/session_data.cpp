/*
 * Keeps three maps in memory behind static methods, so values outlive the scene that set them.
 * Every access goes through Data(), and a registered reset empties all three maps together.
 */
#include "shell/session_data.h"

#include <map>

#include "engine/process_state.h"

namespace {

struct Store {
  std::map<std::string, int> intData;
  std::map<std::string, float> floatData;
  std::map<std::string, std::string> stringData;
};

// The store is built on first use, so it exists even for a caller that runs during static
// initialisation.
Store& Data() {
  static Store store;
  return store;
}

// Swaps in an empty store when process state is reset, which lets a test imitate a new launch.
engine::ProcessState::Registrar reset("SessionData", [] { Data() = Store{}; });

// A miss overwrites `value` with the type's zero value, so a default that the caller put there
// beforehand is lost.
template <class Map, class Value>
bool TryGet(const Map& map, const std::string& key, Value& value) {
  auto it = map.find(key);
  if (it == map.end()) {
    value = Value{};
    return false;
  }
  value = it->second;
  return true;
}

}  // namespace

// Adds the key or replaces its value; the other two maps are untouched.
void SessionData::SetInt(const std::string& key, int value) { Data().intData[key] = value; }
void SessionData::SetFloat(const std::string& key, float value) { Data().floatData[key] = value; }
void SessionData::SetString(const std::string& key, const std::string& value) { Data().stringData[key] = value; }

bool SessionData::TryGetInt(const std::string& key, int& value) { return TryGet(Data().intData, key, value); }
bool SessionData::TryGetFloat(const std::string& key, float& value) { return TryGet(Data().floatData, key, value); }
bool SessionData::TryGetString(const std::string& key, std::string& value) {
  return TryGet(Data().stringData, key, value);
}

void SessionData::UnsetInt(const std::string& key) { Data().intData.erase(key); }
void SessionData::UnsetFloat(const std::string& key) { Data().floatData.erase(key); }
void SessionData::UnsetString(const std::string& key) { Data().stringData.erase(key); }
void SessionData::UnsetAll(const std::string& key) {
  UnsetInt(key);
  UnsetFloat(key);
  UnsetString(key);
}
