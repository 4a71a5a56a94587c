/*
 * Turns catalogue JSON into entries and holds the one registered catalogue that look-ups use. Load
 * answers from its cache or reads the resource, has FromJson parse it, and registers the result
 * before caching it. Registration builds the key list, and each rebuild notifies the listeners.
 * The cached assets, the registered pointer and the listeners share one Registry, which the
 * process-state reset empties.
 */
#include "house/catalogue/animal_manager_data.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/event.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "house/catalogue/animal_data.h"

namespace {

// The instance pointer owns nothing. Loaded catalogues are kept alive by assets; one that is
// registered directly needs another owner for as long as it stays registered.
struct Registry {
  std::map<std::string, std::shared_ptr<AnimalManagerData>> assets;
  AnimalManagerData* instance = nullptr;
  engine::Event<> valuesUpdated;
};

// The static is built on first call, so code that runs during static initialisation can already
// use it.
Registry& State() {
  static Registry registry;
  return registry;
}

engine::ProcessState::Registrar reset("AnimalManagerData", [] {
  // The pointer goes first, so it does not outlive the asset that clearing the map may free.
  State().instance = nullptr;
  State().assets.clear();
  State().valuesUpdated.Clear();
});

// Reads one optional field of an entry, keeping the default (with a warning) when it has the wrong shape.
template <class T>
void Field(const nlohmann::json& entry, const char* field, T& out, const std::string& key, bool (nlohmann::json::*is)() const) {
  auto it = entry.find(field);
  if (it == entry.end() || it->is_null()) return;
  // The caller picks the type test through a member pointer. With is_number_integer a price of 1.5
  // is reported and the default kept, where a bare get would cut it to 1.
  if (((*it).*is)()) {
    out = it->get<T>();
  } else {
    engine::Log::Warning("AnimalManagerData: entry \"" + key + "\": " + field + " has an unexpected value: " + it->dump());
  }
}

}  // namespace

AnimalManagerData* AnimalManagerData::Instance() { return State().instance; }

std::shared_ptr<AnimalManagerData> AnimalManagerData::Load(const std::string& resourceName) {
  auto& assets = State().assets;
  if (auto it = assets.find(resourceName); it != assets.end()) return it->second;
  std::string text;
  if (!engine::Files::LoadResourceText(resourceName, text)) {
    engine::Log::Error("AnimalManagerData::Load: no catalogue resource " + resourceName);
    return nullptr;
  }
  auto data = FromJson(text, resourceName);
  if (!data) return nullptr;
  if (!data->Register()) return nullptr;
  // Reached only after registration succeeded, so a failed load leaves nothing cached and the next
  // call with that name tries again.
  assets[resourceName] = data;
  return data;
}

std::shared_ptr<AnimalManagerData> AnimalManagerData::FromJson(const std::string& text, const std::string& name) {
  // The false argument turns parse exceptions off: malformed text comes back as a discarded value,
  // which the next check catches.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("animals") || !json["animals"].is_array()) {
    engine::Log::Error("AnimalManagerData: " + name + " is not a catalogue (expected {\"animals\": [...]})");
    return nullptr;
  }
  auto data = std::make_shared<AnimalManagerData>();
  data->name = name;
  std::set<std::string> seen;
  int position = 0;
  for (const auto& entry : json["animals"]) {
    ++position;
    // The is_object test must come first because value throws on anything else. A missing or
    // non-string key ends up as the empty string, which is skipped below.
    std::string key = entry.is_object() && entry.value("key", nlohmann::json()).is_string() ? entry["key"].get<std::string>() : "";
    if (key.empty()) {
      engine::Log::Error("AnimalManagerData: " + name + ": entry " + std::to_string(position) + " has no key; skipped");
      continue;
    }
    if (!seen.insert(key).second) {
      engine::Log::Error("AnimalManagerData: " + name + ": duplicate key \"" + key + "\"; the later entry is skipped");
      continue;
    }
    std::string kind = entry.value("animalType", nlohmann::json()).is_string() ? entry["animalType"].get<std::string>() : "";
    int kindIndex = AnimalData::GetAnimalKindIndexByString(kind);
    if (kindIndex == 0) {
      engine::Log::Error("AnimalManagerData: " + name + ": entry \"" + key + "\" has no pet kind (animalType \"" + kind +
                         "\"); skipped");
      // Gives the key back, so a later entry with the same key and a real pet kind is accepted and
      // not reported as a duplicate.
      seen.erase(key);
      continue;
    }
    AnimalsData value;
    value.animalType = static_cast<AnimalTypes>(kindIndex);
    using J = nlohmann::json;
    Field(entry, "animalSprite", value.animalSprite, key, &J::is_string);
    Field(entry, "babySprite", value.babySprite, key, &J::is_string);
    Field(entry, "eggSprite", value.eggSprite, key, &J::is_string);
    Field(entry, "canBeBought", value.canBeBought, key, &J::is_boolean);
    Field(entry, "canBeMerged", value.canBeMerged, key, &J::is_boolean);
    Field(entry, "isChristmasPet", value.isChristmasPet, key, &J::is_boolean);
    Field(entry, "price", value.price, key, &J::is_number_integer);
    if (auto it = entry.find("animalCombination"); it != entry.end() && it->is_object()) {
      Field(*it, "type1", value.animalCombination.type1.name, key, &J::is_string);
      Field(*it, "type2", value.animalCombination.type2.name, key, &J::is_string);
    }
    data->animalDict.emplace_back(key, std::move(value));
  }
  // GetValue answers kind None for an absent key, so one comparison covers both a missing "cat"
  // and one of another kind. The catalogue is still returned.
  if (data->GetValue("cat").animalType != AnimalTypes::cat)
    engine::Log::Error("AnimalManagerData: " + name + " has no \"cat\" entry of kind cat; the house cannot make its starter egg");
  return data;
}

bool AnimalManagerData::Register() {
  auto& s = State();
  // A refusal is final: this catalogue stays unusable even after the registered one gives up its
  // place.
  if (destroyed_) return false;
  if (s.instance == this) return true;
  if (s.instance) {
    engine::Log::Error("Can't have multiple emoticon managers!");
    destroyed_ = true;
    return false;
  }
  s.instance = this;
  RebuildKeys();
  return true;
}

void AnimalManagerData::Unregister() {
  if (State().instance == this) State().instance = nullptr;
}

void AnimalManagerData::RebuildKeys() {
  keys.assign(animalDict.size() + 1, "");
  for (size_t i = 0; i < animalDict.size(); ++i) keys[i] = animalDict[i].Key;
  keys.back() = ANY;
  // Set before the listeners run, so a listener that calls Keys gets the finished list and does
  // not start another rebuild.
  hasKeys = true;
  State().valuesUpdated.Invoke();
}

const std::vector<std::string>& AnimalManagerData::Keys() {
  if (!hasKeys) RebuildKeys();
  return keys;
}

int AnimalManagerData::GetIndex(const std::string& key) {
  const auto& k = Keys();
  for (size_t i = 0; i < k.size(); ++i)
    if (k[i] == key) return static_cast<int>(i);
  return -1;
}

bool AnimalManagerData::ValueExists(const std::string& key) const {
  if (destroyed_) return false;
  for (const auto& e : animalDict)
    if (e.Key == key) return true;
  return false;
}

AnimalsData AnimalManagerData::GetValue(const std::string& key) const {
  if (!destroyed_)
    for (const auto& e : animalDict)
      if (e.Key == key) return e.Value;
  return AnimalsData{};
}

int AnimalManagerData::AddValuesUpdated(std::function<void()> listener) { return State().valuesUpdated.Add(std::move(listener)); }

void AnimalManagerData::RemoveValuesUpdated(int token) { State().valuesUpdated.Remove(token); }
