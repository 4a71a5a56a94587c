/*
 * Pins the exact text of the saved pet keys and the range of kinds that count as pets. The
 * expected texts are written out as literals instead of being built from the helpers, so a changed
 * prefix, suffix or letter case fails here before it can orphan values in existing saves.
 */
#include "house/pet_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every key of a pet's saved record, for one kind and one pet number.
TEST(PetKeysTest, EveryRecordKeyOfAKindAndANumber) {
  // `built` owns its text because the key helpers return temporaries; `expected` can be a bare
  // pointer because it points at a string literal.
  struct Case {
    std::string built;
    const char* expected;
  };
  const AnimalTypes cat = AnimalTypes::cat;
  const AnimalTypes bear = AnimalTypes::polarBear;
  // The list lives for the whole loop. EXPECT_EQ does not abort, so one run reports every wrong
  // key, and comparing a std::string with a char pointer compares the text.
  for (const auto& [built, expected] : std::initializer_list<Case>{
           {PetKeys::LifeStage(cat), "cat"},
           {PetKeys::LifeStage(bear), "polarBear"},
           {PetKeys::Number(cat), "catNumber"},
           {PetKeys::Number(AnimalTypes::magicalGoat), "magicalGoatNumber"},
           {PetKeys::X(cat), "catx"},
           {PetKeys::Z(bear), "polarBearz"},
           {PetKeys::HungerValue(cat), "catHungerValue"},
           {PetKeys::SleepValue(cat), "catSleepValue"},
           {PetKeys::OfflineLoadHappened(bear), "polarBearOfflineLoadHappened"},
           {PetKeys::MiniGameStart(cat), "catMiniGameStart"},
           {PetKeys::HatFile(AnimalTypes::redPanda), "/HatredPanda.png"},
           {PetKeys::FirstTimeAppear(7), "animalId 7_first_time_appear"},
           {PetKeys::FirstTimeAppear(0), "animalId 0_first_time_appear"},
           {PetKeys::BabyFeedCounter(7), "babyFeedCounter7"},
           {PetKeys::TapToHatchCounter(7), "tapToHatchCounter7"},
           {PetKeys::FeedToGrowCounter(12), "feedToGrowCounter12"},
           {PetKeys::BabyState(7), "babyState7"},
           {PetKeys::BabyStatus(7), "babyStatus7"},
           {PetKeys::BabyType(7), "babyType7"},
           {PetKeys::EggHatching(7), "EggHatching7"},
           {PetKeys::Egg(7), "Egg7"},
           {PetKeys::EggStart(7), "EggStart7"},
           {PetKeys::EggStartCultureInvariant(7), "EggStart7CultureInvariant"},
           {PetKeys::EggSkipMinutes(7), "EggSkipMinutes7"},
           {PetKeys::Shop("cat"), "Shopcat"},
           {PetKeys::ANIMAL_ID, "AnimalId"},
           {PetKeys::MINI_GAME_TIME_PENDING, "MiniGameTimePending"},
           {PetKeys::LAST_TIME, "LastTime"},
           {PetKeys::TOILET_TIMEOUT, "ToiletTimeout"},
           {PetKeys::GAMES_UNLOCKED, "GamesUnlocked"},
           {PetKeys::EGG_TIMER_CULTURE_INVARIANT, "EggTimerCultureInvariant"},
       })
    EXPECT_EQ(built, expected);
}

// Checks both ends of the range: 0 and -1 fall below it, and 32 is the first value past it, as the
// upper bound is exclusive.
TEST(PetKeysTest, OnlyTheThirtyOneKindsArePets) {
  EXPECT_FALSE(PetKeys::IsPet(AnimalTypes::None));
  EXPECT_TRUE(PetKeys::IsPet(AnimalTypes::bunny));
  EXPECT_TRUE(PetKeys::IsPet(AnimalTypes::reindeer));
  EXPECT_FALSE(PetKeys::IsPet(static_cast<AnimalTypes>(32)));
  EXPECT_FALSE(PetKeys::IsPet(static_cast<AnimalTypes>(-1)));
}

}  // namespace
