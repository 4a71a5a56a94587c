#include <string>
#include <vector>

#include "ads/ads_over_time_tracker.h"
#include "engine/engine.h"
#include "foundation/firebase_wrapper.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/football/football_controller.h"
#include "minigames/frame/life_icons.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/testing/minigame_fixture.h"
#include "platform/firebase_analytics.h"

namespace {

using minigames::testing::AdEnd;
using Pipwick::AdsOverTimeTracker;
using Pipwick::SavedData;

class MinigameContinueTest : public minigames::testing::MinigameFixture {
 protected:
  void FreshGame() {
    MinigameFixture::TearDown();
    SetUp();
  }
  JumperControllerV2* Jumper(int coins = 0) {
    SavedData::SetInt("Coins", coins);
    return LoadGame<JumperControllerV2>(GamesList::Jumper);
  }
  BasketballGameController* Basketball(int coins = 0) {
    SavedData::SetInt("Coins", coins);
    return LoadGame<BasketballGameController>(GamesList::Basketball);
  }
  // A rewarded ad watched to the end somewhere else before: the manager's `ad_completed` is left true.
  void WatchAnEarlierAd() {
    NextAd(AdEnd::Completed);
    ASSERT_TRUE(Pipwick::AdServices::ShowAd(Pipwick::AdLocation::KEYWORD_MOVIE_THEATER));
    FinishAd();
    ASSERT_TRUE(Pipwick::AdServices::ad_completed);
  }
};

// A continue costs exactly the price: 20 coins are enough and leave 0 (saved at once), 19 are refused with
// the balance and the offer left as they were.
TEST_F(MinigameContinueTest, AContinueTakesTwentyCoinsAndRefusesNineteen) {
  settings().rewarded_ads_enabled = false;
  struct Case {
    int coins;
    bool accepted;
  };
  for (auto [coins, accepted] : std::initializer_list<Case>{{20, true}, {19, false}}) {
    FreshGame();
    settings().rewarded_ads_enabled = false;
    JumperControllerV2* jumper = Jumper(coins);
    jumper->ShowWatchAddPopUp();
    ASSERT_TRUE(Shown(jumper->payCoinsPopUp)) << coins << ": rewarded ads off, so the pay-coins popup";
    jumper->PayCoinsToContinue();
    EXPECT_EQ(jumper->coinsBar->value, accepted ? 0 : coins) << coins;
    EXPECT_EQ(SavedCoins(), accepted ? 0 : coins) << coins;
    EXPECT_EQ(Shown(jumper->payCoinsPopUp), !accepted) << coins;
    EXPECT_EQ(jumper->state, accepted ? JumperState::CONTINUE : JumperState::FAILED) << coins;

    FreshGame();
    settings().rewarded_ads_enabled = false;
    BasketballGameController* basketball = Basketball(coins);
    basketball->OnRunLost();
    ASSERT_TRUE(Shown(basketball->popupPayCoins)) << coins;
    basketball->PayCoinsToContinue();
    EXPECT_EQ(SavedCoins(), accepted ? 0 : coins) << coins;
    EXPECT_EQ(basketball->coinsPaidForContinues, accepted ? 20 : 0) << coins;
    EXPECT_EQ(basketball->CreateRewardData().coinsCollected, 0) << coins << ": the paid coins are not counted as lost";
    EXPECT_EQ(Shown(basketball->popupPayCoins), !accepted) << coins;
  }
}

// The revive counts only its own ad: a completed ad revives once and counts once; an ad that did not start
// loses the game on the next frame even though an earlier ad completed, and counts nothing.
TEST_F(MinigameContinueTest, ARevivePaysOnlyForTheAdItStarted) {
  struct Case {
    const char* name;
    AdEnd end;
    bool revived;
  };
  for (auto [name, end, revived] : std::initializer_list<Case>{{"completed", AdEnd::Completed, true},
                                                               {"closed early", AdEnd::NotCompleted, false},
                                                               {"not started after an earlier ad", AdEnd::NotStarted, false}}) {
    FreshGame();
    JumperControllerV2* jumper = Jumper();
    if (end == AdEnd::NotStarted) WatchAnEarlierAd();
    int counted = AdsOverTimeTracker::rewardedWatched;
    jumper->Fall();
    ASSERT_TRUE(Shown(jumper->watchAdPopUp)) << name;
    NextAd(end);
    jumper->ShowAd();
    EXPECT_EQ(jumper->state, JumperState::WATCH_AD_TO_CONTINUE) << name;
    if (end == AdEnd::NotStarted) {
      Step();
    } else {
      Step();
      EXPECT_EQ(jumper->state, JumperState::WATCH_AD_TO_CONTINUE) << name << ": waits while the ad runs";
      FinishAd();
    }
    EXPECT_EQ(jumper->state, revived ? JumperState::CONTINUE : JumperState::GAMEOVER) << name;
    EXPECT_EQ(Shown(jumper->losePopUp), !revived) << name;
    EXPECT_FALSE(Shown(jumper->watchAdPopUp)) << name;
    EXPECT_EQ(AdsOverTimeTracker::rewardedWatched, counted + (revived ? 1 : 0)) << name;
    Step(5);
    EXPECT_EQ(AdsOverTimeTracker::rewardedWatched, counted + (revived ? 1 : 0)) << name << ": counted once";

    FreshGame();
    BasketballGameController* basketball = Basketball();
    if (end == AdEnd::NotStarted) WatchAnEarlierAd();
    counted = AdsOverTimeTracker::rewardedWatched;
    basketball->OnRunLost();
    NextAd(end);
    basketball->ShowAd();
    EXPECT_EQ(basketball->state, BasketballGameState::WatchAdToContinue) << name;
    if (end == AdEnd::NotStarted) Step();
    else FinishAd();
    EXPECT_EQ(basketball->state, revived ? BasketballGameState::LevelTransition : BasketballGameState::Lose) << name;
    EXPECT_EQ(Shown(basketball->popupLose), !revived) << name;
    EXPECT_EQ(AdsOverTimeTracker::rewardedWatched, counted + (revived ? 1 : 0)) << name;
  }
}

// A pause while the revive ad runs (the ad's own activity, or the child leaving the app) does not end the
// wait: after the resume the ad's end still revives.
TEST_F(MinigameContinueTest, TheReviveWaitGoesOnAfterAPause) {
  JumperControllerV2* jumper = Jumper();
  jumper->Fall();
  NextAd(AdEnd::Completed);
  jumper->ShowAd();
  engine::Engine::SendApplicationPause(true);
  Step(3);
  engine::Engine::SendApplicationPause(false);
  Step(3);
  EXPECT_EQ(jumper->state, JumperState::WATCH_AD_TO_CONTINUE);
  FinishAd();
  EXPECT_EQ(jumper->state, JumperState::CONTINUE);
  EXPECT_FALSE(Shown(jumper->watchAdPopUp));
}

// The revives send their ad-location events only for an install whose first version is known.
TEST_F(MinigameContinueTest, ReviveAdLocationEventsNeedAKnownFirstVersion) {
  for (int version : {0, 4000010}) {
    FreshGame();
    LoadScene(R"({"objects": [{"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]}]})");
    engine::DontDestroyOnLoad(engine::GameObject::Find("Firebase"));  // the client stays across the game loads
    StepSeconds(1);
    ASSERT_TRUE(Pipwick::FirebaseWrapper::is_initialized());
    SavedData::first_launch_version_code = version;
    platform::FirebaseSimulator::ClearEvents();
    Jumper()->ShowAd();
    FinishAd();
    Basketball()->ShowAd();
    FinishAd();
    auto* football = LoadGame<FootballController>(GamesList::Football, false);
    football->TryShowRewardedAd();
    std::vector<std::string> sent;
    for (const auto& e : platform::FirebaseSimulator::Events())
      if (e.name == "ad_location") sent.push_back(std::get<std::string>(*e.Find("ad_location")));
    std::vector<std::string> expected;
    if (version) expected = {"revive_in_jumper", "revive_in_basketball", "revive_in_football"};
    EXPECT_EQ(sent, expected) << version;
  }
}

// Football's revive takes the ad's callback: an ad not completed keeps the popup open and the level lost;
// a completed one counts once, hides the popup and continues.
TEST_F(MinigameContinueTest, FootballsReviveKeepsItsPopupUntilAnAdCompletes) {
  auto* football = LoadGame<FootballController>(GamesList::Football);
  football->LevelLost();
  ASSERT_TRUE(Shown(football->watchAdToContinuePopUp));
  int counted = AdsOverTimeTracker::rewardedWatched;
  NextAd(AdEnd::NotCompleted);
  football->TryShowRewardedAd();
  FinishAd();
  EXPECT_TRUE(Shown(football->watchAdToContinuePopUp));
  EXPECT_EQ(football->state, FootballGameState::Lost);
  EXPECT_EQ(AdsOverTimeTracker::rewardedWatched, counted);
  NextAd(AdEnd::NotStarted);
  football->TryShowRewardedAd();
  Step(2);
  EXPECT_TRUE(Shown(football->watchAdToContinuePopUp)) << "an ad that did not start changes nothing";
  NextAd(AdEnd::Completed);
  football->TryShowRewardedAd();
  FinishAd();
  EXPECT_FALSE(Shown(football->watchAdToContinuePopUp));
  EXPECT_EQ(football->state, FootballGameState::Continue);
  EXPECT_EQ(AdsOverTimeTracker::rewardedWatched, counted + 1);
}

// With rewarded ads off the Jumper's three icons give two free retries: each of the first two falls fades
// the icon at the new count (alpha -2.5/s, scale x(1 + 5 dt) a frame) and then sets the pet back; the third
// fall opens the pay-coins popup. With rewarded ads on the icons hide and the first fall opens the watch-ad
// popup.
TEST_F(MinigameContinueTest, TheJumpersLivesGiveTwoRetriesWhileRewardedAdsAreOff) {
  settings().rewarded_ads_enabled = false;
  JumperControllerV2* jumper = Jumper();
  ASSERT_EQ(jumper->lives.size(), 3u);
  EXPECT_EQ(jumper->livesRemaining, 3);
  for (int fall = 1; fall <= 2; ++fall) {
    jumper->Fall();
    EXPECT_EQ(jumper->state, JumperState::GAMEOVER) << fall;
    EXPECT_EQ(jumper->livesRemaining, 3 - fall) << fall;
    engine::Image* icon = jumper->lives[static_cast<size_t>(3 - fall)].get();
    Step();
    EXPECT_FLOAT_EQ(icon->color.a, 1 - 2.5f / 64) << fall;
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1 + 5.0f / 64) << fall;
    Step(24);  // 1 / (2.5 / 64) = 25.6 frames
    EXPECT_EQ(jumper->state, JumperState::GAMEOVER) << fall << ": still fading";
    Step();
    EXPECT_EQ(jumper->state, JumperState::CONTINUE) << fall << ": set back (fading in) once the icon faded";
    EXPECT_FALSE(Shown(jumper->payCoinsPopUp)) << fall;
  }
  jumper->Fall();
  EXPECT_TRUE(Shown(jumper->payCoinsPopUp));
  EXPECT_FALSE(Shown(jumper->watchAdPopUp));
  EXPECT_FALSE(jumper->backButton->activeSelf()) << "the last life's fall hides the back button";

  FreshGame();
  jumper = Jumper();
  EXPECT_EQ(jumper->livesRemaining, 0);
  for (auto& icon : jumper->lives) EXPECT_FALSE(icon->gameObject()->activeSelf());
  jumper->Fall();
  EXPECT_TRUE(Shown(jumper->watchAdPopUp));
  EXPECT_FALSE(Shown(jumper->payCoinsPopUp));
}

// Football's three icons give three free retries with rewarded ads off: each lost level hides the icon at
// the new count at once and continues; the fourth opens the lose popup.
TEST_F(MinigameContinueTest, FootballsLivesGiveThreeRetriesWhileRewardedAdsAreOff) {
  settings().rewarded_ads_enabled = false;
  auto* football = LoadGame<FootballController>(GamesList::Football);
  ASSERT_EQ(football->livesRemaining, 3);
  for (int lost = 1; lost <= 3; ++lost) {
    football->LevelLost();
    EXPECT_EQ(football->state, FootballGameState::Continue) << lost;
    EXPECT_FALSE(football->lives[static_cast<size_t>(3 - lost)]->gameObject()->activeSelf()) << lost;
    EXPECT_FALSE(Shown(football->losePopUp)) << lost;
    football->state = FootballGameState::Playing;
  }
  football->LevelLost();
  EXPECT_EQ(football->state, FootballGameState::Lost);
  EXPECT_TRUE(Shown(football->losePopUp));
  EXPECT_FALSE(Shown(football->watchAdToContinuePopUp));
}

// Coins in flight are counted when they are launched: leaving the game, or a pause followed by a kill,
// while they fly keeps every one of them.
TEST_F(MinigameContinueTest, CoinsInFlightSurviveLeavingAndAKillInTheBackground) {
  for (bool kill : {false, true}) {
    FreshGame();
    JumperControllerV2* jumper = Jumper(7);
    NextAd(AdEnd::NotStarted);
    for (int i = 0; i < 3; ++i) jumper->CollectCoin(5, {0, 0, 0});
    ASSERT_FALSE(jumper->coinsBar->coins.empty()) << kill << ": the coins are in flight";
    if (kill) {
      engine::Engine::SendApplicationPause(true);
      RestartProcessUnclean();
      SavedData::Init();
    } else {
      jumper->Back();
      ASSERT_TRUE(StepUntilScene("Game"));
    }
    EXPECT_EQ(SavedCoins(), 22) << (kill ? "killed" : "left");
  }
}

}  // namespace
