/*
 * Turns popup kinds into names and back, and garden plants into names, using tables indexed by
 * enum value, so table order must follow the enums.
 */
#include "house/ui/popups.h"

#include <array>

namespace {

const std::array<std::string, POPUPS_COUNT>& Names() {
  // Too few entries would still compile, leaving empty names at the end.
  static const std::array<std::string, POPUPS_COUNT> names = {
      "MatchingMachine", "AdToSkipMatching", "AdSkipEggHatching", "BonusCoins", "WatchAdGetCoins",
      "AdSkipPlantGrowing", "PrivacyPolicy", "Shop", "Games", "Win", "WinAd", "Lose", "WatchAdToContinue",
      "PayCoinsToContinue", "ChristmasTree", "AdventCalendar", "PlantSpinningWheel"};
  return names;
}

}  // namespace

const std::string& PopupsName(Popups popup) {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  int i = static_cast<int>(popup);
  return i >= 0 && i < POPUPS_COUNT ? Names()[static_cast<size_t>(i)] : empty;
}

// Matches exactly, including case; on false, `out` keeps its old value.
bool PopupsFromName(const std::string& name, Popups& out) {
  for (int i = 0; i < POPUPS_COUNT; ++i)
    if (Names()[static_cast<size_t>(i)] == name) {
      out = static_cast<Popups>(i);
      return true;
    }
  return false;
}

#include "house/ui/popup_neighbours.h"

const std::string& GardenPlantTypeName(GardenPlantType type) {
  static const std::array<std::string, GARDEN_PLANT_TYPE_COUNT> names = {
      "CARROT", "BEET", "BROCCOLI", "STRAWBERRY", "PEPPER", "TOMATO", "GRAPE", "PINEAPPLE", "WATERMELON"};
  static const std::string empty;
  int i = static_cast<int>(type);
  // `TOMATO` (5) gives `names[5]`; 9 or -1 gives the empty string.
  return i >= 0 && i < GARDEN_PLANT_TYPE_COUNT ? names[static_cast<size_t>(i)] : empty;
}
