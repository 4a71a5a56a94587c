#pragma once

#include <string>

#include "house/catalogue/animal_types.h"

/// The kinds of `PopupController` dialogs. The value also indexes the house canvas's popup templates
/// (`CanvasReferences::templatesPopup`).
enum class Popups {
  MatchingMachine = 0,
  AdToSkipMatching = 1,
  AdSkipEggHatching = 2,
  BonusCoins = 3,
  WatchAdGetCoins = 4,
  AdSkipPlantGrowing = 5,
  PrivacyPolicy = 6,
  Shop = 7,
  Games = 8,
  Win = 9,
  WinAd = 10,
  Lose = 11,
  WatchAdToContinue = 12,
  PayCoinsToContinue = 13,
  ChristmasTree = 14,
  AdventCalendar = 15,
  PlantSpinningWheel = 16,
};

/// Number of members of `Popups`.
constexpr int POPUPS_COUNT = 17;

/// The member's name ("BonusCoins"); empty for a value outside the enumeration.
const std::string& PopupsName(Popups popup);
/// The member of that name; false (and `out` unchanged) for an unknown name.
bool PopupsFromName(const std::string& name, Popups& out);

/// A rewarded ad's progress in a popup: none requested, requested and running, finished and completed.
enum class AdState { None = 0, Show = 1, Complete = 2 };

/// What a finished mini-game hands to its result popup (`PopupController::InitPopupData`).
struct RewardData {
  int score = 0;
  int highscore = 0;
  int coinsCollected = 0;
  /// The pet kind the game was played with.
  AnimalTypes skinName = AnimalTypes::None;
  /// The picture of the gift won; empty for none.
  std::string giftSprite;
};
