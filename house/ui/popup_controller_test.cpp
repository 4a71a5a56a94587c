#include "house/ui/popup_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "ads/testing/ads_fixture.h"
#include "engine/input_feed.h"
#include "engine/ui/rect_transform.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/coins/coins_bar.h"
#include "house/pets/animal_baby_behaviour.h"
#include "shell/input/pip_touch.h"
#include "house/house_components.h"
#include "house/items/item_behaviour.h"
#include "house/testing/popup_stand_ins.h"
#include "house/testing/stand_ins.h"
#include "house/ui/canvas_references.h"
#include "house/world.h"

namespace {

using Pipwick::AdServices;
using Pipwick::SavedData;

const char* const KINDS[POPUPS_COUNT] = {
    "MatchingMachine", "AdToSkipMatching", "AdSkipEggHatching", "BonusCoins", "WatchAdGetCoins", "AdSkipPlantGrowing",
    "PrivacyPolicy", "Shop", "Games", "Win", "WinAd", "Lose", "WatchAdToContinue", "PayCoinsToContinue",
    "ChristmasTree", "AdventCalendar", "PlantSpinningWheel"};

// The house's canvas with the packaged popup templates (none for `missing`), the shop and games panels and
// the garden popup placed inactive, the coin counter (unless `withCounter` is false) and the house.
std::string House(bool withCounter = true, int missing = -1, const std::string& extra = "") {
  std::string templates;
  for (int i = 0; i < POPUPS_COUNT; ++i) {
    if (i) templates += ", ";
    templates += i == missing ? std::string("null") : std::string(R"({"template": "HousePopups/)") + KINDS[i] + R"(Popup"})";
  }
  std::string counter = withCounter ? R"({"template": "CoinsBar", "id": "bar"},)" : "";
  return R"({"objects": [
    {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"id": "world", "name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"},
        "templateCoin": {"template": "FlyingCoin"})" + std::string(withCounter ? R"(, "coinsBar": {"ref": "bar"})" : "") + R"(}]},
    {"id": "canvas", "name": "HouseCanvas",
     "components": [{"type": "UI.Canvas"}, {"type": "UI.GraphicRaycaster"}, {"type": "UI.RectTransform"},
                    {"type": "CanvasReferences", "uiShop": {"ref": "shop"}, "uiGamesList": {"ref": "games"},
                     "gardenPopup": {"ref": "garden"}, "imgFade": {"ref": "fade"}, "templatesPopup": [)" + templates + R"(]}],
     "children": [)" + counter + R"(
       {"id": "fade", "name": "ImgFade", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image", "raycastTarget": false}]},
       {"template": "HousePopups/ShopPopup", "id": "shop", "active": false},
       {"template": "HousePopups/GamesPopup", "id": "games", "active": false},
       {"template": "HousePopups/PrivacyPolicyPopup", "id": "garden", "active": false})" + extra + R"(
     ]}]})";
}

class PopupTest : public Pipwick::testing::AdsFixture {
 protected:
  void RegisterComponents() override {
    AdsFixture::RegisterComponents();
    RegisterHouseComponents();
    house::testing::RegisterPopupStandIns();
    house::testing::RegisterStandIns();
  }
  void SetUp() override {
    AdsFixture::SetUp();
    Pipwick::GoogleAnalytics::Init();
  }
  // The house and its canvas, then the ad manager with one rewarded network at both popup locations.
  CanvasReferences* Launch(const std::string& scene = House()) {
    LoadScene(scene, "Game");
    network = UseTestNetwork(17);
    Network(17, "PipAds");
    Placement("movie_theater", 17, "rv", "video");
    Placement("purchase_time_limit", 17, "rv2", "video");
    StartEnabled();
    Step();
    return CanvasReferences::Instance();
  }
  // The popup of that kind made by the canvas, as the openers make them.
  static PopupController* Make(Popups kind) {
    engine::GameObject* made = CanvasReferences::Instance()->CreatePopup(kind);
    return made ? made->GetComponent<PopupController>() : nullptr;
  }
  // Frames until the manager has ended the current show and the popup has read the end.
  void EndAd(bool completed) {
    Service(17)->Close(completed);
    Step(2);
  }
  static int Coins() { return SavedData::GetInt("Coins", 0); }
  static std::vector<std::string> Hits(const std::string& fragment) {
    std::vector<std::string> out;
    if (Pipwick::GoogleAnalytics::url_stack)
      for (auto& hit : *Pipwick::GoogleAnalytics::url_stack)
        if (hit.url.find(fragment) != std::string::npos) out.push_back(hit.url);
    return out;
  }
  std::shared_ptr<Pipwick::testing::TestAdBehaviour> network;
};

// A watched coin ad in the house: the reward waits 0.5 s, then "Coins" grows by 50 and the popup closes;
// the coin flies to the counter 0.5 s after that. The events go out once each.
TEST_F(PopupTest, AWatchedCoinAdPaysFiftyAfterHalfASecondAndTheCoinFliesHalfASecondLater) {
  CanvasReferences* canvas = Launch();
  canvas->OpenWatchAdGetCoinsPopUp();
  engine::Ref<PopupController> popup = canvas->watchAdGetCoinsPopup;
  ASSERT_TRUE(popup);
  Step();
  popup->ButtonPress();
  ASSERT_EQ(popup->adState, AdState::Show);
  EndAd(true);
  ASSERT_EQ(popup->adState, AdState::Complete);
  ASSERT_TRUE(popup->rewardPending());
  popup->Close(true);
  EXPECT_TRUE(popup) << "no close while the reward waits";
  StepSeconds(0.5 - 2 * FRAME);
  EXPECT_EQ(Coins(), 0);
  StepSeconds(2 * FRAME);
  EXPECT_EQ(Coins(), 50);
  EXPECT_FALSE(popup) << "closed once paid";
  EXPECT_FALSE(canvas->popupActive);
  CoinsBar* bar = CoinsBar::Instance();
  EXPECT_EQ(bar->coins.size(), 0u);
  StepSeconds(0.5);
  EXPECT_EQ(bar->coins.size(), 1u) << "the coin flies half a second after the pay-out";
  EXPECT_EQ(SavedData::GetInt("tracked WatchedAdToGetCoins", 0), 1);
  EXPECT_EQ(Hits("ec=Watched%20Ad%20To%20Get%20Coins").size(), 1u);
  EXPECT_EQ(Pipwick::AdsOverTimeTracker::rewardedWatched, 1);
}

// Ads that end without completion, or a manager switched off during the show: the popup closes and
// nothing is paid or counted.
TEST_F(PopupTest, AnAdEndingWithoutCompletionClosesThePopupUnpaid) {
  struct Case {
    const char* name;
    bool disable;
  };
  for (auto [name, disable] : std::initializer_list<Case>{{"skipped", false}, {"manager disabled", true}}) {
    CanvasReferences* canvas = Launch();
    canvas->OpenWatchAdGetCoinsPopUp();
    engine::Ref<PopupController> popup = canvas->watchAdGetCoinsPopup;
    ASSERT_TRUE(popup) << name;
    popup->ButtonPress();
    ASSERT_EQ(popup->adState, AdState::Show) << name;
    if (disable) {
      AdServices::state = AdServices::STATE_DISABLED;
      Step(2);
    } else {
      EndAd(false);
    }
    StepSeconds(1.5);
    EXPECT_FALSE(popup) << name;
    EXPECT_EQ(Coins(), 0) << name;
    EXPECT_EQ(SavedData::GetInt("CoinsFromWinAd", 0), 0) << name;
    EXPECT_EQ(SavedData::GetInt("tracked WatchedAdToGetCoins", 0), 0) << name;
    EXPECT_FALSE(canvas->popupActive) << name;
    FreshCase();
  }
}

// Without a coin counter the reward is kept for the house; two rewards not yet paid add up.
TEST_F(PopupTest, RewardsEarnedWithoutACounterAddUpForTheHouse) {
  Launch(R"({"objects": [{"name": "Result", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}],
     "children": [{"template": "HousePopups/WinAdPopup", "id": "a"}, {"template": "HousePopups/WinAdPopup", "id": "b"}]}]})");
  auto popups = engine::FindObjectsOfType<PopupController>();
  ASSERT_EQ(popups.size(), 2u);
  for (PopupController* popup : popups) {
    popup->ButtonPressWatchAdToGetCoins();
    ASSERT_EQ(popup->adState, AdState::Show);
    EndAd(true);
    StepSeconds(0.5);
  }
  EXPECT_EQ(SavedData::GetInt("CoinsFromWinAd", 0), 100);
  EXPECT_EQ(Coins(), 0);
}

// An ad request the manager refuses leaves the popup open and unpaid; while an ad runs, no close.
TEST_F(PopupTest, ARefusedRequestLeavesThePopupOpenAndARunningAdCannotBeClosed) {
  CanvasReferences* canvas = Launch();
  canvas->OpenWatchAdGetCoinsPopUp();
  engine::Ref<PopupController> popup = canvas->watchAdGetCoinsPopup;
  network->show_fills = false;
  popup->ButtonPress();
  Step(3);
  EXPECT_EQ(popup->adState, AdState::None);
  EXPECT_TRUE(popup);
  EXPECT_TRUE(canvas->popupActive);

  network->show_fills = true;
  popup->ButtonPress();
  ASSERT_EQ(popup->adState, AdState::Show);
  popup->Close(true);
  Step();
  EXPECT_TRUE(popup) << "Close is refused while the ad runs";
  EXPECT_EQ(Coins(), 0);
}

// An egg tapped while its countdown runs opens its speed-up popup, showing its picture. A completed ad
// takes 20 more minutes off (20 skipped before: 40, saved under the egg's id) and closes the popup; an ad
// closed early closes it with nothing saved.
TEST_F(PopupTest, TheEggSpeedUpPopupSkipsTwentyMoreMinutesForACompletedAd) {
  for (bool completed : {true, false}) {
    CanvasReferences* canvas = Launch(House(true, -1, R"(, {"template": "AnimalManager"})"));
    auto identity = std::make_shared<AnimalData>();
    identity->Init(AnimalTypes::cat, AnimalLifeTypes::Egg);
    identity->id = 3;
    engine::GameObject* made = engine::Content::Instantiate(engine::Prefab::Load("AnimalBaby"), {2, 0, 0.25f});
    auto* egg = made->GetComponent<AnimalBabyBehaviour>();
    egg->animalData = identity;
    egg->SetAnimalKey("cat");
    Step(2);
    ASSERT_TRUE(egg->timer && egg->timer->started) << completed;
    egg->SkipTimer(20);
    egg->OnTouch(std::make_shared<PipTouch>(0.0f, 0.0f, nullptr));
    engine::Ref<PopupController> popup = canvas->watchAdToSpeedupPopup;
    ASSERT_TRUE(popup) << completed;
    EXPECT_EQ(popup->abb.get(), egg);
    ASSERT_FALSE(popup->eggs.empty());
    EXPECT_EQ(popup->eggs[0]->sprite, AnimalManager::Instance()->GetAnimalData("cat").eggSprite);
    Step();
    popup->ButtonPress();
    ASSERT_EQ(popup->adState, AdState::Show) << completed;
    EndAd(completed);
    Step();
    EXPECT_FALSE(popup) << completed;
    EXPECT_EQ(egg->timer->skipMinutes(), completed ? 40 : 20);
    EXPECT_EQ(SavedData::GetInt("EggSkipMinutes3", -1), completed ? 40 : -1);
    EXPECT_EQ(SavedData::GetInt("tracked WatchedAdToSpeedUpEgg", 0), completed ? 1 : 0);
    EXPECT_EQ(Hits("ec=Watched%20Ad%20To%20Speed%20Up%20Egg").size(), completed ? 1u : 0u);
    FreshCase();
  }
}

// The plant speed-up popup: a completed ad grows the plant at once and closes the popup.
TEST_F(PopupTest, AWatchedPlantAdSkipsTheGardensTimer) {
  Launch(House(true, -1, R"(, {"id": "gardenBed", "name": "Garden", "components": [{"type": "StandInToyGarden"}]})"));
  CanvasReferences* canvas = CanvasReferences::Instance();
  auto* garden = engine::FindObjectsOfType<house::testing::StandInToyGarden>()[0];
  canvas->OpenWatchAdToSpeedUpPlantGrowthPopUp(garden, GardenPlantType::TOMATO);
  engine::Ref<PopupController> popup = canvas->watchAdToSpeedupPlantGrowthPopup;
  ASSERT_TRUE(popup);
  EXPECT_TRUE(LogContains("set TOMATO images"));
  popup->ButtonPress();
  EndAd(true);
  EXPECT_EQ(garden->skipTimerCalls, 1);
  Step();
  EXPECT_FALSE(popup);
  EXPECT_EQ(SavedData::GetInt("tracked WatchedAdToSpeedUpPlantGrowth", 0), 1);
}

// Opening a popup closes the shop, the games list, the open watch-ad popups and the garden popup, but never
// one of its own kind and never itself; the popup that opened keeps the room blocked.
TEST_F(PopupTest, OpeningAPopupClosesWhatItReplacesButNeverItself) {
  CanvasReferences* canvas = Launch();
  canvas->OpenGardenPopUp();
  Step();
  ASSERT_TRUE(canvas->gardenPopup->gameObject()->activeSelf()) << "the garden popup does not close itself";
  EXPECT_TRUE(canvas->popupActive);

  canvas->OpenWatchAdGetCoinsPopUp();
  Step();
  EXPECT_FALSE(canvas->gardenPopup->gameObject()->activeSelf()) << "the coins popup replaces the garden popup";
  engine::Ref<PopupController> coins = canvas->watchAdGetCoinsPopup;
  ASSERT_TRUE(coins);

  canvas->Shop();
  Step();
  EXPECT_TRUE(canvas->uiShop->activeSelf());
  EXPECT_FALSE(coins) << "the shop replaces the coins popup";
  EXPECT_TRUE(canvas->popupActive);

  canvas->GamesOpen();
  Step();
  EXPECT_FALSE(canvas->uiShop->activeSelf());
  EXPECT_TRUE(canvas->uiGamesList->activeSelf());
  EXPECT_TRUE(canvas->popupActive) << "closing the shop does not unblock the room under the games list";
  EXPECT_TRUE(World::Instance()->IsTouchBlocked());

  canvas->OpenWatchAdGetCoinsPopUp();
  Step();
  EXPECT_FALSE(canvas->uiGamesList->activeSelf());
  canvas->OpenWatchAdGetCoinsPopUp();  // one of that kind is open: nothing new
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<PopupController>().size(), 1u) << "only the coins popup is live";
  canvas->watchAdGetCoinsPopup->Close(true);
  Step();
  EXPECT_FALSE(canvas->popupActive);
  EXPECT_FALSE(World::Instance()->IsTouchBlocked());
  canvas->OpenWatchAdGetCoinsPopUp();
  EXPECT_TRUE(canvas->watchAdGetCoinsPopup) << "a new one once the first is gone";
}

// The continue popup shows the game's price; the bonus popup shows and pays its 10 coins once, also when
// closed by its button, and marks the first bonus.
TEST_F(PopupTest, TheContinuePriceAndTheBonusCoins) {
  Launch();
  PopupController* price = Make(Popups::PayCoinsToContinue);
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->priceText->text, "20");

  PopupController* bonus = Make(Popups::BonusCoins);
  ASSERT_NE(bonus, nullptr);
  auto* label = bonus->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(label->text, "10");
  bonus->ButtonPress();
  Step();
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(SavedData::GetInt("FirstBonusCoins", 0), 1);
  EXPECT_EQ(engine::FindObjectsOfType<PopupController>().size(), 1u) << "only the price popup is left";
}

// With rewarded ads switched off in the configuration every ad button is hidden and the openers open
// nothing.
TEST_F(PopupTest, RewardedAdsOffHideEveryAdButton) {
  Launch();
  settings().rewarded_ads_enabled = false;
  for (Popups kind : {Popups::AdSkipEggHatching, Popups::WatchAdGetCoins, Popups::AdSkipPlantGrowing, Popups::WinAd,
                      Popups::WatchAdToContinue}) {
    PopupController* popup = Make(kind);
    ASSERT_NE(popup, nullptr) << PopupsName(kind);
    ASSERT_TRUE(popup->adButton) << PopupsName(kind);
    EXPECT_FALSE(popup->adButton->activeSelf()) << PopupsName(kind);
  }
  CanvasReferences::Instance()->OpenWatchAdGetCoinsPopUp();
  EXPECT_FALSE(CanvasReferences::Instance()->watchAdGetCoinsPopup);
}

// A kind without a template: one error line and nothing made.
TEST_F(PopupTest, APopupWithoutATemplateIsNotMade) {
  Launch(House(true, static_cast<int>(Popups::WatchAdGetCoins)));
  size_t before = engine::FindObjectsOfType<PopupController>(true).size();
  EXPECT_EQ(CanvasReferences::Instance()->CreatePopup(Popups::WatchAdGetCoins), nullptr);
  CanvasReferences::Instance()->OpenWatchAdGetCoinsPopUp();
  EXPECT_TRUE(LogContains("CanvasReferences::CreatePopup: no popup template for WatchAdGetCoins"));
  EXPECT_EQ(engine::FindObjectsOfType<PopupController>(true).size(), before);
  EXPECT_FALSE(CanvasReferences::Instance()->popupActive);
}

// A click-anywhere popup closes on the frame the first finger goes down, not on a second finger.
TEST_F(PopupTest, AClickAnywherePopupClosesWhenTheFirstFingerGoesDown) {
  Launch();
  engine::Ref<PopupController> popup = Make(Popups::Win);
  popup->clickAnywhere = true;
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, {10, 10}});
  Step(2);
  EXPECT_FALSE(popup);
}

// A watched-ad reward of a mini-game's popup goes to that game's counter: the hat game's popup is then
// hidden by the game (not destroyed), the Jumper one stays open.
TEST_F(PopupTest, AMiniGamesPopupPaysIntoTheGamesOwnCounter) {
  struct Case {
    const char* field;
    int hides;
    bool open;
  };
  for (auto [field, hides, open] : std::initializer_list<Case>{{"postcardGame", 1, true}, {"jumperGame", 0, true}}) {
    Launch(std::string(R"({"objects": [
      {"id": "game", "name": "Game", "components": [{"type": "StandInPopupGame", "coinsBar": {"ref": "bar"}}]},
      {"name": "GameCanvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}],
       "children": [{"template": "CoinsBar", "id": "bar"},
                    {"template": "HousePopups/WatchAdGetCoinsPopup", "components": [{"type": "PopupController", ")") +
           field + R"(": {"ref": "game"}}]}]}]})");
    auto* game = engine::FindObjectsOfType<house::testing::StandInPopupGame>()[0];
    engine::Ref<PopupController> popup = engine::FindObjectsOfType<PopupController>()[0];
    popup->ButtonPress();
    EndAd(true);
    StepSeconds(0.5);
    EXPECT_EQ(Coins(), 50) << field;
    EXPECT_EQ(game->coinsBar->value, 50) << field << ": shown on the game's counter";
    EXPECT_EQ(game->closeWatchAddPopUpCalls, hides) << field;
    Step();
    EXPECT_EQ(bool(popup), open) << field;
    FreshCase();
  }
}

// A finished game's results fill the elements its popup has; the lose popup has no coin or gift element.
TEST_F(PopupTest, ResultPopupsShowTheElementsTheyHave) {
  Launch();
  PopupController* win = Make(Popups::Win);
  win->InitPopupData({7, 9, 3, AnimalTypes::cat, "gift_ball"});
  EXPECT_EQ(win->score->text, "7");
  EXPECT_EQ(win->highscore->text, "9");
  EXPECT_EQ(win->coinsCollected->text, "3");
  EXPECT_EQ(win->giftImage->sprite, "gift_ball");
  PopupController* lose = Make(Popups::Lose);
  ASSERT_FALSE(lose->coinsCollected);
  lose->InitPopupData({4, 9, 2, AnimalTypes::cat, ""});
  EXPECT_EQ(lose->score->text, "4");
}

// The food box shows only while the house has a grown pet.
TEST_F(PopupTest, TheFoodBoxWaitsForTheFirstGrownPet) {
  CanvasReferences* canvas = Launch(House(true, -1, R"(, {"template": "FoodBox", "id": "food"})"));
  canvas->uiFoodBox = engine::FindObjectsOfType<ItemBehaviour>(true)[0];
  Step();
  EXPECT_FALSE(canvas->uiFoodBox->gameObject()->activeSelf());
  World::Instance()->animals.push_back(engine::GameObject::Create("Pet")->AddComponent<house::testing::StandInPet>());
  Step();
  EXPECT_TRUE(canvas->uiFoodBox->gameObject()->activeSelf());
}

// The machine's skip button takes 15 minutes off its countdown at once, without an ad, and the room is
// not left blocked by the popup it removes.
TEST_F(PopupTest, TheMachineSkipTakesFifteenMinutesOffWithoutAnAd) {
  Launch(House(true, -1, R"(, {"id": "m", "name": "Machine", "components": [{"type": "StandInMachineCountdown", "timer": {"ref": "t"}}],
        "children": [{"id": "t", "name": "Timer", "components": [{"type": "Timer"}]}]})"));
  auto* machine = engine::FindObjectsOfType<house::testing::StandInMachineCountdown>()[0];
  machine->timer->SetTime(3600, false, "MachineTest");
  engine::DateTime target = machine->timer->targetTime;
  World::Instance()->machine = machine;
  World::Instance()->OpenAdToSkipMatching();
  auto popups = engine::FindObjectsOfType<PopupController>();
  ASSERT_EQ(popups.size(), 1u);
  Step();
  EXPECT_TRUE(World::Instance()->IsTouchBlocked());
  popups[0]->ButtonPress();
  Step();
  EXPECT_EQ(machine->timer->targetTime, target.AddMinutes(-15));
  EXPECT_NEAR(machine->timer->remainingTime, 2700, 1);
  EXPECT_TRUE(network->shows.empty());
  EXPECT_EQ(engine::FindObjectsOfType<PopupController>().size(), 0u);
  EXPECT_FALSE(World::Instance()->IsTouchBlocked());
}

}  // namespace
