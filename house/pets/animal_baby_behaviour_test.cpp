#include "house/pets/animal_baby_behaviour.h"

#include <gtest/gtest.h>

#include "foundation/saved_data.h"
#include "house/testing/house_fixture.h"
#include "house/world.h"

namespace {

using engine::GameObject;
using Pipwick::SavedData;

class AnimalBabyBehaviourTest : public house::testing::HouseFixture {
 protected:
  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
    LoadScene(R"({"objects": [{"name": "World", "components": [{"type": "World"}]}]})", "Game");
    world = World::Instance();
  }
  World* world = nullptr;
};

// An egg joins the house's lists when it is created; on its first frame it stands on the floor, saves its
// life type under its kind and records its position; when it goes it leaves the list of live eggs.
TEST_F(AnimalBabyBehaviourTest, AnEggJoinsTheHouseStandsOnTheFloorAndSavesItsKind) {
  auto* go = GameObject::Create("Egg");
  go->transform()->SetPosition({3, 5, 2.7475f});
  auto* egg = go->AddComponent<AnimalBabyBehaviour>();
  auto data = std::make_shared<AnimalData>();
  data->Init(AnimalTypes::panda, AnimalLifeTypes::Newborn);
  data->id = 7;
  egg->animalData = data;
  egg->SetAnimalKey("panda");
  ASSERT_EQ(world->babyAnimals.size(), 1u);
  ASSERT_EQ(world->newborns.size(), 1u);
  EXPECT_TRUE(world->newbornsHatched.empty());
  Step();
  EXPECT_FLOAT_EQ(go->transform()->position().y, 1);
  EXPECT_EQ(SavedData::GetInt("panda", -1), 1);
  ASSERT_EQ(world->savedPositions.count("panda"), 1u);
  EXPECT_FLOAT_EQ(world->savedPositions["panda"].x, 3);
  EXPECT_FLOAT_EQ(world->savedPositions["panda"].y, 2.7475f);
  ASSERT_EQ(world->newbornsHatched.size(), 1u) << "a newborn";
  EXPECT_EQ(world->newbornsHatched[0].get(), egg);
  EXPECT_EQ(egg->identity(), data.get());

  engine::DestroyImmediate(go);
  EXPECT_TRUE(world->babyAnimals.empty());
}

// An egg nobody gave an identity is the starter cat's, with the saved cat number.
TEST_F(AnimalBabyBehaviourTest, AnEggWithoutIdentityIsTheStarterCat) {
  SavedData::SetInt("catNumber", 4);
  auto* egg = GameObject::Create("Egg")->AddComponent<AnimalBabyBehaviour>();
  Step();
  ASSERT_NE(egg->identity(), nullptr);
  EXPECT_EQ(egg->identity()->type, AnimalTypes::cat);
  EXPECT_EQ(egg->identity()->lifeType, AnimalLifeTypes::Egg);
  EXPECT_EQ(egg->identity()->id, 4);
  EXPECT_EQ(SavedData::GetInt("cat", -1), 0);
}

}  // namespace

// ---- Eggs, newborns, the milk bottle and growing up, in a house with the packaged templates ----

#include "engine/input_feed.h"
#include "foundation/app_config.h"
#include "foundation/firebase_wrapper.h"
#include "house/items/item_milk_bottle.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/pets/mind_bubble.h"
#include "house/room/gift_data.h"
#include "house/testing/stand_ins.h"
#include "platform/firebase_analytics.h"
#include "shell/timers/countdown_dates.h"

namespace {

using engine::DateTime;
using engine::FingerEvent;
using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;

// Hatch times 30, 60 and 120 s for pets 0 to 2; newborn rows of 2 meals and 10 s sleep, and 3 meals and
// 30 s; two room items to give; the packaged milk bottle on the interface.
constexpr const char* NURSERY = R"({"objects": [
  {"template": "SoundController"},
  {"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"name": "EventSystem", "components": [{"type": "UI.EventSystem"}]},
  {"id": "canvas", "name": "HouseCanvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.GraphicRaycaster"}],
   "children": [{"template": "MilkBottle", "id": "bottle"}]},
  {"name": "Input", "components": [{"type": "InputManager", "canvas": {"ref": "canvas"}, "gameType": "MainMap",
     "gameCamera": {"ref": "cam"}}]},
  {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
     "gameParent": {"ref": "parent"}, "templateAnimal": {"template": "Animal"},
     "templateAnimalBaby": {"template": "AnimalBaby"}, "templateGiftCoins": {"template": "GiftBox"},
     "templateStarExplode": {"template": "StarExplode"}, "timersEggHatch": [30, 60, 120],
     "newbornInfo": [{"feedingCount": 2, "sleepDuration": 10}, {"feedingCount": 3, "sleepDuration": 30}]}],
   "children": [{"id": "parent", "name": "GameParent"}]},
  {"name": "Room", "components": [{"type": "ItemsDisplay",
     "roomItems": [{"name": "Ball", "item": {"ref": "Ball"}}, {"name": "Slide", "item": {"ref": "Slide"}}]}],
   "children": [{"id": "Ball", "name": "Ball", "position": [-6, 0.36396724, 1]},
                {"id": "Slide", "name": "Slide", "position": [6, 0.36396724, 1]}]},
  {"name": "Floor", "tag": "Bottom", "layer": "Ground",
   "components": [{"type": "BoxCollider", "size": [200, 20, 20], "center": [0, -10, 0]}]}]})";

constexpr float PX = 108;  // pixels per world unit: 1080 pixels over 10 units
constexpr float CX = 960, CY = 540;
constexpr Vector2 BOTTLE{400, 140};  // the packaged bottle's place on the screen

class NurseryTest : public house::testing::HouseFixture {
 protected:
  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
  }
  World* Launch(bool rewardedAds = false) {
    Pipwick::AppConfig::settings.emplace();
    Pipwick::AppConfig::settings->rewarded_ads_enabled = rewardedAds;
    LoadScene(NURSERY, "Game");
    engine::Camera::main()->SetAspect(1920.0f / 1080);
    Step();
    return World::Instance();
  }
  /// An egg or newborn as the house makes one, after its first frame.
  AnimalBabyBehaviour* Baby(AnimalTypes kind, int id, AnimalLifeTypes life, Vector3 at = {2, 0, 0.25f}) {
    World* world = World::Instance();
    engine::GameObject* go = engine::Content::Instantiate(world->templateAnimalBaby, at, world->gameParent());
    auto* baby = World::BabyOf(go);
    auto data = std::make_shared<AnimalData>();
    data->Init(kind, life);
    data->id = id;
    baby->animalData = data;
    baby->SetAnimalKey(PetKeys::Kind(kind));
    Step();
    return baby;
  }
  static DateTime Saved(const std::string& key) {
    DateTime d;
    EXPECT_TRUE(CountdownDates::TryParseInvariant(SavedData::GetString(key), d)) << key;
    return d;
  }
  static engine::CircleCollider2D* TouchCollider(AnimalBabyBehaviour* baby) {
    return baby->GetComponentInChildren<engine::CircleCollider2D>(true);
  }
  static Vector2 ScreenOf(AnimalBabyBehaviour* baby) {
    Vector3 p = baby->transform()->position();
    return {CX + p.x * PX, CY + (p.y + 0.6f) * PX};
  }
  static void Finger(FingerEvent::Kind kind, Vector2 at) { InputFeed::Push({kind, 0, at}); }
  /// A newborn past its greeting, asking for milk.
  AnimalBabyBehaviour* HungryNewborn(AnimalTypes kind, int id) {
    AnimalBabyBehaviour* baby = Baby(kind, id, AnimalLifeTypes::Newborn);
    StepSeconds(3.125);
    EXPECT_EQ(baby->status, AnimalBabyStatus::Hungry);
    return baby;
  }
};

// A new egg's countdown, and what it saves: its target, its start (invariant text) and the flags.
TEST_F(NurseryTest, ANewEggChoosesItsCountdown) {
  struct Case {
    const char* what;
    bool ads;
    int id;
    bool christmasCow;  // the Christmas tree gives a cow
    double seconds;
  };
  for (auto c : std::initializer_list<Case>{{"ads on", true, 1, false, 60},
                                            {"ads off", false, 1, false, 0},
                                            {"id past the table", true, 5, false, 172800},
                                            {"Christmas reward kind", true, 2, true, 14400},
                                            {"Christmas reward kind, ads off", false, 2, true, 0}}) {
    SavedData::Clear();
    Launch(c.ads);
    if (c.christmasCow) {
      auto* tree = engine::GameObject::Create("Tree")->AddComponent<house::testing::StandInChristmasTree>();
      tree->reward = ChristmasRewardType::Animal;
      tree->rewardKind = AnimalTypes::cow;
    }
    AnimalBabyBehaviour* egg = Baby(AnimalTypes::cow, c.id, AnimalLifeTypes::Egg);
    std::string id = std::to_string(c.id);
    EXPECT_EQ(SavedData::GetInt("EggHatching" + id), 1) << c.what;
    EXPECT_EQ(SavedData::GetInt("EggTimerCultureInvariant"), 1) << c.what;
    EXPECT_EQ(SavedData::GetInt("EggStart" + id + "CultureInvariant"), 1) << c.what;
    EXPECT_DOUBLE_EQ(Saved("Egg" + id).SecondsSince(Saved("EggStart" + id)), c.seconds) << c.what;
    EXPECT_DOUBLE_EQ(egg->timer->totalTime, c.seconds) << c.what;
    Step();
    EXPECT_EQ(egg->state, c.seconds == 0 ? AnimalBabyState::CanGrow : AnimalBabyState::CanInteract) << c.what;
  }
}

// A ready egg counts taps at least 0.5 s apart; quicker taps crack it but do not count; the third counted
// tap hatches it. While its countdown runs a tap counts nothing.
TEST_F(NurseryTest, TapsOpenAReadyEgg) {
  Launch(true);
  AnimalBabyBehaviour* waiting = Baby(AnimalTypes::sheep, 2, AnimalLifeTypes::Egg, {-3, 0, 0.25f});
  waiting->OnTouch(nullptr);
  EXPECT_EQ(waiting->tapToHatchCounter, 0);

  Pipwick::AppConfig::settings->rewarded_ads_enabled = false;
  AnimalBabyBehaviour* egg = Baby(AnimalTypes::cow, 1, AnimalLifeTypes::Egg);
  Step();
  ASSERT_EQ(egg->state, AnimalBabyState::CanGrow);
  egg->OnTouch(nullptr);
  StepSeconds(0.1875);
  egg->OnTouch(nullptr);
  EXPECT_EQ(SavedData::GetInt("tapToHatchCounter1"), 1) << "0.2 s after a counted tap";
  StepSeconds(0.40625);
  egg->OnTouch(nullptr);
  Step();
  EXPECT_EQ(SavedData::GetInt("tapToHatchCounter1"), 2) << "0.6 s after it";
  EXPECT_EQ(egg->eggSpine->skeleton()->FindSlot("crack")->attachment, "crack2");
  StepSeconds(0.59375);
  egg->OnTouch(nullptr);
  EXPECT_EQ(egg->type, AnimalLifeTypes::Egg);
  Step();
  EXPECT_EQ(egg->type, AnimalLifeTypes::Newborn);
  EXPECT_EQ(SavedData::GetString("babyType1"), "Newborn");
  EXPECT_EQ(egg->state, AnimalBabyState::ShowAffection);
  ASSERT_EQ(World::Instance()->newbornsHatched.size(), 1u);
}

// Two meals of 6 s drinking and 2 s finishing with a 10 s sleep between; the last meal leads straight to
// growing up. The meal is counted (and saved) when it starts; asleep, the newborn cannot be touched.
TEST_F(NurseryTest, ANewbornDrinksSleepsAndAsksAgainUntilItCanGrow) {
  Launch();
  AnimalBabyBehaviour* baby = Baby(AnimalTypes::cow, 0, AnimalLifeTypes::Newborn);
  EXPECT_EQ(baby->state, AnimalBabyState::ShowAffection);
  StepSeconds(3.125);
  ASSERT_EQ(baby->status, AnimalBabyStatus::Hungry);
  EXPECT_EQ(baby->state, AnimalBabyState::CanInteract);
  baby->ChangeStatus(AnimalBabyStatus::Eat);
  EXPECT_EQ(SavedData::GetInt("feedToGrowCounter0"), 1);
  StepSeconds(6 - 1.0 / 64);
  EXPECT_EQ(baby->eatState, AnimalBabyEatState::Eating);
  Step();
  EXPECT_EQ(baby->eatState, AnimalBabyEatState::EatingEnd);
  StepSeconds(2);
  EXPECT_EQ(baby->status, AnimalBabyStatus::Sleep);
  EXPECT_EQ(SavedData::GetInt("babyStatus0"), 0);
  EXPECT_FALSE(TouchCollider(baby)->enabled());
  StepSeconds(10);
  EXPECT_EQ(baby->status, AnimalBabyStatus::Hungry);
  EXPECT_TRUE(TouchCollider(baby)->enabled());
  baby->ChangeStatus(AnimalBabyStatus::Eat);
  StepSeconds(8);
  EXPECT_EQ(baby->state, AnimalBabyState::CanGrow) << "no sleep after the last meal";
  EXPECT_EQ(baby->status, AnimalBabyStatus::Idle);
  EXPECT_EQ(baby->eatState, AnimalBabyEatState::None);
  EXPECT_EQ(SavedData::GetInt("babyState0"), 2);
  EXPECT_TRUE(baby->mindBubble->IsShowing());
  EXPECT_TRUE(baby->mindBubble->CanGrowUp());
}

// The bottle's first show waits 4 s and plays its attention animation once; held on a hungry newborn for
// half a second it feeds it and flies home although the finger stays down.
TEST_F(NurseryTest, TheMilkBottleShowsLateOnceAndFeedsAfterHalfASecondOfHolding) {
  Launch();
  auto* bottle = engine::FindObjectOfType<ItemMilkBottle>();
  ASSERT_NE(bottle, nullptr);
  EXPECT_FALSE(bottle->image->enabled());
  AnimalBabyBehaviour* baby = Baby(AnimalTypes::cow, 0, AnimalLifeTypes::Newborn);
  StepSeconds(3.875);
  EXPECT_FALSE(bottle->image->enabled()) << "not before 4 s";
  StepSeconds(0.25);
  EXPECT_TRUE(bottle->image->enabled());
  EXPECT_EQ(bottle->animator->currentClipName(), "MilkBottleAttention");
  EXPECT_EQ(SavedData::GetInt("Tutorial_show_milk_bottle"), 1);
  ASSERT_EQ(baby->status, AnimalBabyStatus::Hungry);

  Finger(FingerEvent::Kind::Down, BOTTLE);
  Step();
  ASSERT_EQ(bottle->state, ItemState::Dragging);
  EXPECT_FALSE(bottle->animator->enabled()) << "a touch stops the attention animation";
  Finger(FingerEvent::Kind::Move, ScreenOf(baby));
  Step(32);  // the hold counts from the first frame over the newborn: half a second is reached on the 33rd
  EXPECT_EQ(baby->status, AnimalBabyStatus::Hungry);
  Step();
  EXPECT_EQ(baby->status, AnimalBabyStatus::Eat);
  EXPECT_EQ(bottle->state, ItemState::Returning);
  StepSeconds(0.375);
  EXPECT_EQ(bottle->state, ItemState::None);
  Vector2 home = engine::RectTransform::FrameOf(bottle->gameObject()).origin;
  EXPECT_FLOAT_EQ(home.x, BOTTLE.x);
  Finger(FingerEvent::Kind::Up, ScreenOf(baby));
  Step();

  bottle->Hide();
  int plays = bottle->animator->playCount();
  ItemMilkBottle::ActivateMilkBottleUI();
  EXPECT_TRUE(bottle->image->enabled()) << "later shows come at once";
  EXPECT_EQ(bottle->animator->playCount(), plays);
}

// The first show waits 4 s; a newborn that grows up before then leaves no bottle behind.
TEST_F(NurseryTest, AFirstShowStillWaitingIsDroppedWhenTheLastNewbornGrowsUp) {
  Launch();
  auto* bottle = engine::FindObjectOfType<ItemMilkBottle>();
  AnimalBabyBehaviour* baby = Baby(AnimalTypes::cow, 0, AnimalLifeTypes::Newborn);
  StepSeconds(1);
  baby->NewbornCanGrow();
  baby->OnTouch(nullptr);
  StepSeconds(4);
  EXPECT_FALSE(bottle->image->enabled());
  EXPECT_EQ(SavedData::GetInt("Tutorial_show_milk_bottle", 0), 0) << "its first show is still to come";
}

// The first newborn to grow up leaves two room-item gifts and, once ever, a coin gift; it becomes a grown
// pet of the same kind and id, and the games open. A later one gives nothing.
TEST_F(NurseryTest, GrowingUpHandsThePetOverWithItsFirstGifts) {
  World* world = Launch();
  AnimalBabyBehaviour* baby = HungryNewborn(AnimalTypes::cow, 0);
  baby->NewbornCanGrow();
  engine::Ref<engine::GameObject> object(baby->gameObject());
  baby->OnTouch(nullptr);
  Step();
  EXPECT_FALSE(object) << "the newborn's object is gone";
  ASSERT_EQ(world->GrownPetCount(), 1);
  auto* pet = dynamic_cast<AnimalBehaviour*>(world->animals[0].get());
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->animalData.id, 0);
  EXPECT_EQ(pet->animalData.type, AnimalTypes::cow);
  EXPECT_EQ(pet->animalData.lifeType, AnimalLifeTypes::Adult);
  EXPECT_EQ(pet->animalKey, "cow");
  EXPECT_EQ(SavedData::GetInt("cow"), 3);
  EXPECT_EQ(SavedData::GetString("babyType0"), "Adult");
  EXPECT_EQ(SavedData::GetInt("GamesUnlocked"), 1);
  EXPECT_EQ(SavedData::GetInt("FirstGiftCoins"), 1);
  std::vector<GiftboxType> gifts;
  for (auto& g : world->listGifts.list) gifts.push_back(static_cast<GiftboxType>(g->type));
  EXPECT_EQ(gifts, (std::vector<GiftboxType>{GiftboxType::ItemLevel, GiftboxType::ItemLevel, GiftboxType::Coins}));
  EXPECT_TRUE(world->newbornsHatched.empty());

  AnimalBabyBehaviour* second = HungryNewborn(AnimalTypes::sheep, 1);
  second->NewbornCanGrow();
  second->OnTouch(nullptr);
  Step();
  EXPECT_EQ(world->GrownPetCount(), 2);
  gifts.clear();
  for (auto& g : world->listGifts.list) gifts.push_back(static_cast<GiftboxType>(g->type));
  EXPECT_EQ(gifts, (std::vector<GiftboxType>{GiftboxType::ItemLevel, GiftboxType::ItemLevel, GiftboxType::Coins,
                                             GiftboxType::MatchingMachine}))
      << "only the merging machine's gift, for the second grown pet";
}

// The thirtieth grown pet sends the game-end report of this install's first version, in order; the hat
// count reads the keys the hat game writes.
TEST_F(NurseryTest, TheThirtiethPetSendsTheGameEndReport) {
  World* world = Launch();
  StepSeconds(1);  // the analytics SDK is ready
  ASSERT_TRUE(Pipwick::FirebaseWrapper::is_initialized());
  SavedData::first_launch_version_code = 1002003;
  SavedData::total_play_time = 5400.5;
  SavedData::SetInt("MinigameLevel", 4);
  SavedData::SetInt("trophieLevel", 2);
  SavedData::SetInt("Selected_hat_Hat1", 1);
  SavedData::SetInt("Selected_hat_Hat3", 1);
  SavedData::SetInt("selected_hat_4", 1);
  SavedData::SetInt("FootballWins", 5);
  SavedData::SetInt("Bubble_Shooter_Completed_Levels", 7);
  SavedData::SetInt("hats_hanger_used", 3);
  world->paintings = {nullptr, engine::GameObject::Create("Picture")->AddComponent<engine::Component>(), nullptr};
  for (int i = 0; i < 29; ++i)
    world->animals.emplace_back(engine::GameObject::Create("Pet")->AddComponent<house::testing::StandInPet>());
  AnimalBabyBehaviour* baby = HungryNewborn(AnimalTypes::cow, 30);
  baby->NewbornCanGrow();
  platform::FirebaseSimulator::ClearEvents();
  baby->OnTouch(nullptr);
  std::vector<std::string> names;
  std::vector<std::string> values;
  for (const auto& e : platform::FirebaseSimulator::Events()) {
    if (e.name.rfind("v1_2_3_game_end", 0) != 0) continue;
    names.push_back(e.name);
    values.push_back(e.parameters.empty() ? "" : e.parameters[0].name + "=" + platform::AnalyticsValueText(e.parameters[0].value));
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "v1_2_3_game_end_game_0_level_reached", "v1_2_3_game_end_game_1_level_reached",
                       "v1_2_3_game_end_game_2_level_reached", "v1_2_3_game_end_game_3_level_reached",
                       "v1_2_3_game_end_game_4_level_reached", "v1_2_3_game_end_game_5_level_reached",
                       "v1_2_3_game_end_hats_hanger_used", "v1_2_3_game_end_total_playtime"}));
  EXPECT_EQ(values, (std::vector<std::string>{"level=4", "level=1", "level=2", "level=2", "level=5", "level=7",
                                              "value=\"3\"", "time=5400.5"}));
  EXPECT_TRUE(LogContains("PawlingsTesting - game_end_v1_2_3_game_PostCard_level_reached_2"));
  EXPECT_TRUE(LogContains("PawlingsTesting - game_end_v1_2_3_total_playtime_5400.5"));
}

// What a restart brings back: a newborn saved while drinking goes on drinking without counting the meal
// again; a newborn's table row is that of its own id (the last row past the table's end).
TEST_F(NurseryTest, RestoredNewbornsKeepTheirMealsAndTheirOwnRow) {
  SavedData::SetString("babyType5", "Newborn");
  SavedData::SetInt("babyState5", 1);
  SavedData::SetInt("babyStatus5", 3);
  SavedData::SetInt("feedToGrowCounter5", 1);
  SavedData::SetInt("AnimalId", 0);  // an old save's pet counter: its row −1 does not exist
  Launch();
  AnimalBabyBehaviour* baby = Baby(AnimalTypes::cow, 5, AnimalLifeTypes::Newborn);
  EXPECT_EQ(baby->status, AnimalBabyStatus::Eat);
  EXPECT_EQ(baby->eatState, AnimalBabyEatState::Eating);
  EXPECT_EQ(baby->feedToGrowCounter, 1);
  EXPECT_EQ(SavedData::GetInt("feedToGrowCounter5"), 1);
  EXPECT_EQ(baby->feedToGrowCount, 3) << "the last row";
  EXPECT_FLOAT_EQ(baby->sleepTime, 30);
  AnimalBabyBehaviour* first = Baby(AnimalTypes::sheep, 0, AnimalLifeTypes::Newborn, {-2, 0, 0.25f});
  EXPECT_EQ(first->feedToGrowCount, 2) << "its own row";
}

// Bad saved countdowns: an unreadable target counts as run out; negative skipped minutes count as none.
TEST_F(NurseryTest, BadSavedCountdowns) {
  SavedData::SetInt("EggHatching0", 1);
  SavedData::SetString("Egg0", "soon-ish");
  SavedData::SetInt("EggTimerCultureInvariant", 1);
  SavedData::SetInt("EggHatching1", 1);
  SavedData::SetString("Egg1", CountdownDates::ToInvariantText(engine::WallClock::Now().AddSeconds(600)));
  SavedData::SetString("EggStart1", CountdownDates::ToInvariantText(engine::WallClock::Now()));
  SavedData::SetInt("EggStart1CultureInvariant", 1);
  SavedData::SetInt("EggSkipMinutes1", -30);
  Launch(true);
  AnimalBabyBehaviour* garbage = Baby(AnimalTypes::cow, 0, AnimalLifeTypes::Egg);
  EXPECT_EQ(garbage->state, AnimalBabyState::CanGrow);
  EXPECT_TRUE(LogContains("Egg0 is missing or unreadable; the egg is ready to hatch"));
  AnimalBabyBehaviour* egg = Baby(AnimalTypes::sheep, 1, AnimalLifeTypes::Egg, {-2, 0, 0.25f});
  EXPECT_EQ(egg->state, AnimalBabyState::CanInteract);
  EXPECT_EQ(egg->timer->skipMinutes(), 0);
  EXPECT_NEAR(egg->timer->remainingTime, 600, 0.1);
}

}  // namespace
