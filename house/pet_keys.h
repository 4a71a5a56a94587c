#pragma once

#include <string>

#include "house/catalogue/animal_types.h"

/// Every saved key of a pet's record in the save store, and nothing else builds them. Kind-keyed entries
/// start with the kind name (one pet of each kind can exist, so they are per pet); id-keyed entries end
/// with the pet's number in decimal. Keys are joined without separators, except the one blank after
/// "animalId" in `FirstTimeAppear`.
///
/// `None` is no pet: callers check `IsPet` (or refuse an unknown catalogue key) before building a
/// kind-keyed key, so that no key prefixed "None" is written.
namespace PetKeys {

inline bool IsPet(AnimalTypes kind) {
  int i = static_cast<int>(kind);
  return i > 0 && i < ANIMAL_TYPES_COUNT;
}

inline std::string Kind(AnimalTypes kind) { return AnimalKindName(kind); }

// Kind-keyed.
/// Life stage as an `AnimalLifeTypes` value; absent (read as -1) when the kind is not owned.
inline std::string LifeStage(AnimalTypes kind) { return Kind(kind); }
/// The pet's number.
inline std::string Number(AnimalTypes kind) { return Kind(kind) + "Number"; }
/// Floor position, as text with two decimals.
inline std::string X(AnimalTypes kind) { return Kind(kind) + "x"; }
inline std::string Z(AnimalTypes kind) { return Kind(kind) + "z"; }
inline std::string HungerValue(AnimalTypes kind) { return Kind(kind) + "HungerValue"; }
inline std::string SleepValue(AnimalTypes kind) { return Kind(kind) + "SleepValue"; }
inline std::string OfflineLoadHappened(AnimalTypes kind) { return Kind(kind) + "OfflineLoadHappened"; }
inline std::string MiniGameStart(AnimalTypes kind) { return Kind(kind) + "MiniGameStart"; }
/// The decorated hat's picture, under the persistent data folder.
inline std::string HatFile(AnimalTypes kind) { return "/Hat" + Kind(kind) + ".png"; }

// Id-keyed.
inline std::string FirstTimeAppear(int id) { return "animalId " + std::to_string(id) + "_first_time_appear"; }
inline std::string BabyFeedCounter(int id) { return "babyFeedCounter" + std::to_string(id); }
inline std::string TapToHatchCounter(int id) { return "tapToHatchCounter" + std::to_string(id); }
inline std::string FeedToGrowCounter(int id) { return "feedToGrowCounter" + std::to_string(id); }
inline std::string BabyState(int id) { return "babyState" + std::to_string(id); }
inline std::string BabyStatus(int id) { return "babyStatus" + std::to_string(id); }
inline std::string BabyType(int id) { return "babyType" + std::to_string(id); }
inline std::string EggHatching(int id) { return "EggHatching" + std::to_string(id); }
/// The hatch target time.
inline std::string Egg(int id) { return "Egg" + std::to_string(id); }
/// The hatch countdown's start (its own "CultureInvariant" flag key is `EggStartCultureInvariant`).
inline std::string EggStart(int id) { return "EggStart" + std::to_string(id); }
inline std::string EggStartCultureInvariant(int id) { return EggStart(id) + "CultureInvariant"; }
inline std::string EggSkipMinutes(int id) { return "EggSkipMinutes" + std::to_string(id); }

// Catalogue-keyed.
/// The pet was bought in the shop.
inline std::string Shop(const std::string& catalogueKey) { return "Shop" + catalogueKey; }

// Shared by every pet.
/// The next free pet number.
inline const char* const ANIMAL_ID = "AnimalId";
inline const char* const MINI_GAME_TIME_PENDING = "MiniGameTimePending";
inline const char* const LAST_TIME = "LastTime";
inline const char* const TOILET_TIMEOUT = "ToiletTimeout";
inline const char* const GAMES_UNLOCKED = "GamesUnlocked";
inline const char* const EGG_TIMER_CULTURE_INVARIANT = "EggTimerCultureInvariant";

}  // namespace PetKeys
