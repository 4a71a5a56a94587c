#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "house/catalogue/animals_data.h"
#include "shell/effects/display_kvp.h"

/// The pet catalogue: a data asset shipped with the game (a JSON resource, `RESOURCE` for the game's own),
/// one entry per pet kind in display order, each under its catalogue key. The catalogue key names the
/// entry (the pet objects' `animalKey`, the owned list, the shop); the entry's kind name prefixes the
/// saved keys. The starter pet's entry is "cat", of kind `cat`.
///
/// One catalogue is registered per process, the first one loaded; every look-up goes through it.
///
/// Resource shape: {"animals": [{"key": "cat", "animalType": "cat", "animalSprite": ..., "babySprite": ...,
/// "eggSprite": ..., "canBeBought": true, "canBeMerged": false, "isChristmasPet": false, "price": 100,
/// "animalCombination": {"type1": <key>, "type2": <key>}}, ...]}.
class AnimalManagerData {
 public:
  static constexpr const char* RESOURCE = "house/catalogue";
  /// The key that `Keys` adds after the entries' keys.
  static constexpr const char* ANY = "any";

  /// The asset's name (its resource name).
  std::string name;
  std::vector<DisplayKVP<AnimalsData>> animalDict;
  /// Cached result of `Keys`, valid while `hasKeys`.
  std::vector<std::string> keys;
  bool hasKeys = false;

  /// The registered catalogue, or null.
  static AnimalManagerData* Instance();

  /// Loads the catalogue resource `resourceName` (once per process; later calls answer the same asset)
  /// and registers it. Null, with one log line, when the resource is missing or unreadable, or when its
  /// registration refused it.
  static std::shared_ptr<AnimalManagerData> Load(const std::string& resourceName);
  /// Reads catalogue text. An entry whose key repeats an earlier one, has no key, or names no pet kind is
  /// skipped with an error naming it; a catalogue without a "cat" entry of kind `cat` is an error (the
  /// house cannot make its starter egg). Null only when the text is no catalogue at all.
  static std::shared_ptr<AnimalManagerData> FromJson(const std::string& text, const std::string& name);

  /// Registration, when the asset is loaded or enabled: with no catalogue registered this one registers
  /// and rebuilds its keys; with another one registered it logs "Can't have multiple emoticon managers!",
  /// is destroyed (never answers look-ups) and returns false.
  bool Register();
  /// Gives up the registration if this catalogue holds it.
  void Unregister();
  /// An editor change of the asset's values: rebuilds the keys.
  void OnValidate() { RebuildKeys(); }

  /// The entries' keys in catalogue order, then "any"; built on first use.
  const std::vector<std::string>& Keys();
  /// Position of `key` in `Keys`, -1 if absent.
  int GetIndex(const std::string& key);
  bool ValueExists(const std::string& key) const;
  /// A copy of the first entry with `key`, or the all-empty entry.
  AnimalsData GetValue(const std::string& key) const;

  /// Raised whenever the key list is rebuilt. `Add` returns the token that `Remove` takes.
  static int AddValuesUpdated(std::function<void()> listener);
  static void RemoveValuesUpdated(int token);

 private:
  void RebuildKeys();
  bool destroyed_ = false;
};
