#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"
#include "minigames/bubble_shooter/bubble.h"
#include "minigames/bubble_shooter/bubble_generator.h"
#include "minigames/bubble_shooter/bubble_supply.h"
#include "minigames/bubble_shooter/cannon.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/bubble_shooter/progress_bar.h"
#include "minigames/bubble_shooter/spinning_wheel.h"
#include "minigames/testing/minigame_fixture.h"
#include "shell/session_data.h"

namespace BubbleShooter {
namespace {

using Pipwick::SavedData;

constexpr const char* GIFT = R"({"x":0,"z":0,"type":1,"coinAmount":0,"giftName":"ToyGarden"})";

class BubbleSceneTest : public minigames::testing::MinigameFixture {
 protected:
  GameManager* Start() {
    engine::Random::InitState(7);
    GameManager* game = LoadGame<GameManager>(GamesList::BubbleShooter);
    return game;
  }
  GameManager* Playing() {
    GameManager* game = Start();
    StepSeconds(GameManager::STARTING_SECONDS + 0.1);
    return game;
  }
  static int Played(const std::string& clip) {
    int n = 0;
    for (const auto& s : engine::Audio::History())
      if (s.clip == clip) ++n;
    return n;
  }
  static bool Shows(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  /// Waits until the cannon holds a bubble.
  bool UntilLoaded() {
    return StepUntil([] { return Cannon::Instance()->state == CannonState::Loaded; }, 300);
  }
  /// Waits until the cannon holds a bubble and the next one is in the left pet's hand.
  bool UntilReady() {
    if (!UntilLoaded()) return false;
    Step();  // the supply starts the next bubble
    return StepUntil([] { return BubbleSupply::Instance()->state == SupplyStates::Idle; }, 300);
  }
};

// The start waits 1.5 s before play, and an exit begun in that time keeps the game out of play.
TEST_F(BubbleSceneTest, PlayStartsAfterOneAndAHalfSecondsUnlessTheExitBegan) {
  for (bool back : {false, true}) {
    GameManager* game = Start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->state, GameState::STARTING) << back;
    if (back) game->Back();
    StepSeconds(1.4);
    EXPECT_EQ(game->state, back ? GameState::EXIT : GameState::STARTING) << back;
    StepSeconds(0.2);
    EXPECT_EQ(game->state, back ? GameState::EXIT : GameState::GAMEPLAY) << back;
    if (back) {
      ASSERT_TRUE(StepUntilScene("Game"));
    }
  }
}

// The level comes from the saved count (a negative one reads as none), and the goal from the level.
TEST_F(BubbleSceneTest, TheLevelAndItsGoalComeFromTheSavedCount) {
  struct Case {
    int saved;
    int level;
    int goal;
  };
  for (const Case& c : {Case{-4, 1, 100}, Case{0, 1, 100}, Case{1, 2, 400}, Case{36, 37, 400}}) {
    SavedData::SetInt("Bubble_Shooter_Completed_Levels", c.saved);
    GameManager* game = Start();
    EXPECT_EQ(game->CurrentLevel(), c.level) << c.saved;
    EXPECT_EQ(game->GetRequiredBubblesForLevel(), c.goal) << c.saved;
    EXPECT_EQ(game->progressBar->reqBubbles, c.goal) << c.saved;
  }
}

// The goal's last bubble wins: the level is saved, the first win ever gives the garden once, the wheel opens
// and the win sound plays; bubbles after the win change nothing. A second game's win gives no garden.
TEST_F(BubbleSceneTest, TheGoalWinsTheLevelAndTheFirstWinGivesTheGardenOnce) {
  SavedData::SetJSON("GiftList", R"({"list":[]})");
  GameManager* game = Playing();
  engine::Audio::ClearHistory();
  for (int i = 0; i < 99; ++i) game->CollectedBubble();
  EXPECT_EQ(game->state, GameState::GAMEPLAY);
  EXPECT_FALSE(Shows(game->popUpSpinningWheel));
  game->CollectedBubble();
  EXPECT_EQ(game->state, GameState::WIN);
  EXPECT_EQ(SavedData::GetInt("Bubble_Shooter_Completed_Levels", 0), 1);
  EXPECT_EQ(SavedData::GetInt("ToyGardenMinigameUnlock", 0), 1);
  EXPECT_EQ(SavedData::GetJSON("GiftList"), std::string(R"({"list":[)") + GIFT + "]}");
  EXPECT_TRUE(Shows(game->popUpSpinningWheel));
  EXPECT_EQ(Played("BubbleShooterWin_01"), 1);
  game->CollectedBubble();
  EXPECT_EQ(game->collectedStars, 100);
  EXPECT_EQ(Played("BubbleShooterWin_01"), 1);

  game = Playing();
  EXPECT_EQ(game->CurrentLevel(), 2);
  game->DebugWin();
  EXPECT_EQ(game->state, GameState::WIN);
  EXPECT_EQ(SavedData::GetInt("Bubble_Shooter_Completed_Levels", 0), 2);
  EXPECT_EQ(SavedData::GetJSON("GiftList"), std::string(R"({"list":[)") + GIFT + "]}") << "the first win only";
}

// A goal reached during the exit fade changes nothing: no win, no wheel, and the exit goes on to the house.
TEST_F(BubbleSceneTest, BubblesCollectedDuringTheExitChangeNothing) {
  SavedData::SetJSON("GiftList", R"({"list":[]})");
  GameManager* game = Playing();
  for (int i = 0; i < 99; ++i) game->CollectedBubble();
  NextAd(minigames::testing::AdEnd::NotStarted);
  game->Back();
  game->CollectedBubble();
  EXPECT_EQ(game->state, GameState::EXIT);
  EXPECT_EQ(game->collectedStars, 99);
  EXPECT_FALSE(Shows(game->popUpSpinningWheel));
  EXPECT_FALSE(SavedData::HasKey("Bubble_Shooter_Completed_Levels"));
  ASSERT_TRUE(StepUntilScene("Game"));
}

// The wheel spins 1 s after it opens and hands its slice to the win popup: one seed pack of that plant,
// the run-only plant number for the house, and that plant's picture.
TEST_F(BubbleSceneTest, TheWheelGivesTheSeedPackOfTheSliceItStopsAt) {
  GameManager* game = Playing();
  game->DebugWin();
  StepSeconds(0.9);
  auto* wheel = engine::FindObjectOfType<SpinningWheel>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(wheel->Spinning());
  StepSeconds(0.2);
  EXPECT_TRUE(wheel->Spinning());
  StepSeconds(SpinningWheel::SPIN_SECONDS);
  ASSERT_NE(game->wonPlant, 0);
  const WheelPart* part = wheel->GetSelectedArrowPart();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(game->wonPlant, part->plantType);
  EXPECT_EQ(SavedData::GetInt("SeedPack_" + std::to_string(part->plantType), 0), 1);
  int carried = 0;
  EXPECT_TRUE(SessionData::TryGetInt("MinigameSeedPack", carried));
  EXPECT_EQ(carried, part->plantType);
  EXPECT_TRUE(Shows(game->popUpWin));
  EXPECT_FALSE(Shows(game->popUpSpinningWheel));
  EXPECT_EQ(game->giftImage->sprite, game->seedPacks[static_cast<size_t>(part->plantType - 1)]);
}

// `OpenWinPopUp(3)` as the wheel's callback; a plant without a picture shows none.
TEST_F(BubbleSceneTest, TheWinPopupShowsThePlantsPictureOrNone) {
  GameManager* game = Playing();
  SavedData::SetInt("SeedPack_3", 2);
  game->OpenWinPopUp(3);
  EXPECT_EQ(SavedData::GetInt("SeedPack_3", 0), 3);
  int carried = 0;
  EXPECT_TRUE(SessionData::TryGetInt("MinigameSeedPack", carried));
  EXPECT_EQ(carried, 3);
  EXPECT_EQ(game->giftImage->sprite, "vegetable_Strawberry");
  EXPECT_TRUE(game->giftImage->enabled());
  EXPECT_TRUE(Shows(game->popUpWin));

  game->OpenWinPopUp(8);
  EXPECT_EQ(SavedData::GetInt("SeedPack_8", 0), 1);
  EXPECT_EQ(game->giftImage->sprite, "");
  EXPECT_FALSE(game->giftImage->enabled());
}

// The field at start: two presets of the first level above the cannon, every bubble named by its cell, and
// the grid moved so that the lowest bubble sits just below the middle of the view.
TEST_F(BubbleSceneTest, TheFieldStartsWithTwoPresetsHangingToTheMiddleOfTheView) {
  Playing();
  BubbleGenerator* field = BubbleGenerator::Instance();
  ASSERT_NE(field, nullptr);
  const auto& bubbles = field->BubblesInGrid();
  ASSERT_FALSE(bubbles.empty());
  for (Bubble* b : bubbles) {
    ASSERT_NE(b->Tile(), nullptr);
    EXPECT_EQ(b->gameObject()->name(), Bubble::NameFor(b->Tile()->pos));
  }
  EXPECT_EQ(bubbles.front()->gameObject()->name(), "bubble, tilePos:(-4, 0, 1)");
  GridTile* lowest = field->Field().GetLowestBubble();
  ASSERT_NE(lowest, nullptr);
  engine::Camera* camera = engine::Camera::main();
  EXPECT_NEAR(lowest->bubble->transform()->position().y, camera->transform()->position().y - 0.05f * camera->orthographicSize,
              1e-4);
  EXPECT_EQ(field->AvailableBubbleItems().size(), 2u) << "level 1: pink and blue";
}

// A shot needs a loaded cannon and an idle supply (the left pet has finished handing over the next bubble); a loaded shot flies up and takes a cell of the field,
// and the cannon is free again.
TEST_F(BubbleSceneTest, ShotsAreRefusedUntilLoadedAndALoadedShotJoinsTheField) {
  GameManager* game = Playing();
  Cannon* cannon = Cannon::Instance();
  BubbleSupply* supply = BubbleSupply::Instance();
  ASSERT_NE(cannon, nullptr);
  ASSERT_NE(supply, nullptr);
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(cannon->Shoot()) << "nothing loaded";
  ASSERT_TRUE(UntilLoaded());
  Step();
  ASSERT_EQ(supply->state, SupplyStates::SpawningNewBubble);
  EXPECT_FALSE(cannon->Shoot()) << "the supply is busy";
  StepSeconds(0.3);
  EXPECT_EQ(supply->state, SupplyStates::SpawningNewBubble) << "until the left pet's appear animation (0.5 s) ends";
  EXPECT_FALSE(cannon->Shoot());
  StepUntil([&] { return supply->state == SupplyStates::Idle; }, 100);
  Bubble* shot = cannon->GetBubble();
  ASSERT_NE(shot, nullptr);
  std::vector<std::pair<Bubble*, BubbleType>> before;
  for (Bubble* b : BubbleGenerator::Instance()->BubblesInGrid()) before.push_back({b, b->type});
  before.push_back({shot, shot->type});
  ASSERT_TRUE(cannon->Shoot());
  EXPECT_EQ(cannon->state, CannonState::Shooting);
  EXPECT_EQ(cannon->GetBubble(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return cannon->state != CannonState::Shooting; }, 600));
  EXPECT_EQ(shot->gameObject()->layer(), 9) << "on the field's layer";
  // Whatever left the field (the group that burst, what fell to the ground) reaches the bar and counts,
  // coin bubbles excepted.
  const auto& inGrid = BubbleGenerator::Instance()->BubblesInGrid();
  int left = 0;
  for (auto [b, type] : before)
    if (std::find(inGrid.begin(), inGrid.end(), b) == inGrid.end() && type == BubbleType::Normal) ++left;
  StepSeconds(4);
  EXPECT_EQ(left, 38) << "with this seed the shot bursts the lowest block";
  EXPECT_EQ(game->collectedStars, left);
}

// Switching: the first switch keeps the loaded bubble as the spare and leaves the cannon empty until the
// next bubble reloads it; the second swaps the loaded bubble and the spare.
TEST_F(BubbleSceneTest, TheFirstSwitchKeepsASpareAndTheSecondSwapsIt) {
  Playing();
  Cannon* cannon = Cannon::Instance();
  BubbleSupply* supply = BubbleSupply::Instance();
  ASSERT_TRUE(UntilReady());
  Bubble* first = cannon->GetBubble();
  ASSERT_TRUE(supply->SwitchWithSafeBubble());
  EXPECT_EQ(cannon->state, CannonState::Switching);
  EXPECT_EQ(cannon->GetBubble(), nullptr);
  EXPECT_FALSE(supply->SwitchWithSafeBubble()) << "busy";
  ASSERT_TRUE(StepUntil([&] { return supply->state == SupplyStates::Idle; }, 100));
  EXPECT_EQ(supply->SafeKeepBubble(), first);
  ASSERT_TRUE(UntilLoaded());
  Bubble* second = cannon->GetBubble();
  ASSERT_NE(second, first);
  StepUntil([&] { return supply->state == SupplyStates::Idle; }, 100);

  ASSERT_TRUE(supply->SwitchWithSafeBubble());
  ASSERT_TRUE(StepUntil([&] { return supply->state == SupplyStates::Idle && cannon->state == CannonState::Loaded; }, 200));
  EXPECT_EQ(cannon->GetBubble(), first);
  EXPECT_EQ(supply->SafeKeepBubble(), second);
}

// Aiming far to the side clamps the barrel at 80°; the trajectory starts at the muzzle, passes the loaded
// bubble and ends at the field within four hits.
TEST_F(BubbleSceneTest, AimingClampsAt80DegreesAndTheTrajectoryEndsAtTheField) {
  Playing();
  Cannon* cannon = Cannon::Instance();
  ASSERT_TRUE(UntilLoaded());
  const engine::Vector3 c = cannon->transform()->position();
  cannon->FacePoint({c.x - 100, c.y + 1.5f, 0});
  EXPECT_NEAR(cannon->cannonMovingPart->localEulerAngles().z, 80, 1e-3);
  cannon->FacePoint({c.x + 100, c.y + 1.5f, 0});
  EXPECT_NEAR(cannon->cannonMovingPart->localEulerAngles().z, 280, 1e-3);
  // Aimed within the limit, the muzzle points where the trajectory goes: from the cannon to the finger.
  cannon->FacePoint({c.x + 3, c.y + 4, 0});
  const engine::Vector3 up = cannon->bubblePoint->up();
  EXPECT_NEAR(up.x, 0.6f, 1e-5);
  EXPECT_NEAR(up.y, 0.8f, 1e-5);

  // A finger held straight above the cannon.
  auto touch = std::make_shared<PipTouch>(0.0f, 0.0f, engine::Camera::main());
  touch->pos = {c.x, c.y + 5, 0};
  touch->touch.phase = engine::TouchPhase::Stationary;
  cannon->SetTouch(touch);
  Step();
  const auto& points = cannon->TrajectoryPoints();
  ASSERT_EQ(points.size(), 2u) << "one hit: the field straight above";
  GridTile* lowest = BubbleGenerator::Instance()->Field().GetLowestBubble();
  EXPECT_GT(points[1].y, c.y + 2);
  EXPECT_LT(points[1].y, lowest->bubble->transform()->position().y);
}

// A touch below the cannon's y + 1 is cancelled: the barrel stays, nothing is shot. A finger lifted over the
// switch button shoots nothing either; lifted higher up over the field, it turns the barrel and shoots.
TEST_F(BubbleSceneTest, TouchesCloseToTheCannonAreCancelledAndALiftedFingerShoots) {
  Playing();
  Cannon* cannon = Cannon::Instance();
  ASSERT_TRUE(UntilReady());
  const engine::Vector3 c = cannon->transform()->position();
  auto low = std::make_shared<PipTouch>(0.0f, 0.0f, engine::Camera::main());
  low->pos = {c.x + 3, c.y + 0.9f, 0};
  low->touch.phase = engine::TouchPhase::Ended;
  cannon->SetTouch(low);
  Step();
  EXPECT_TRUE(low->canceled);
  EXPECT_EQ(cannon->touch, nullptr);
  EXPECT_EQ(cannon->state, CannonState::Loaded);
  EXPECT_FLOAT_EQ(cannon->cannonMovingPart->localEulerAngles().z, 0);

  // Lifted over the switch button: no shot.
  auto overButton = std::make_shared<PipTouch>(0.0f, 0.0f, engine::Camera::main());
  overButton->pos = {c.x, c.y + 3, 0};
  overButton->touch.position = engine::RectTransform::FrameOf(engine::GameObject::Find("SwitchButton")).origin;
  overButton->touch.phase = engine::TouchPhase::Ended;
  cannon->SetTouch(overButton);
  Step();
  EXPECT_EQ(cannon->touch, nullptr);
  EXPECT_EQ(cannon->state, CannonState::Loaded);

  auto high = std::make_shared<PipTouch>(0.0f, 0.0f, engine::Camera::main());
  high->pos = {c.x, c.y + 3, 0};
  high->touch.phase = engine::TouchPhase::Ended;
  cannon->SetTouch(high);
  Step();
  EXPECT_FALSE(high->canceled);
  EXPECT_EQ(cannon->state, CannonState::Shooting);
  EXPECT_FALSE(cannon->hintShowing);
}

// Fallen bubbles reaching the ground: a coin bubble pays one coin, a normal one flies to the bar and counts;
// the first hit plays the few-fall clip and the second, within the quiet second, nothing.
TEST_F(BubbleSceneTest, GroundHitsPayCoinBubblesAndCountNormalOnes) {
  GameManager* game = Playing();
  const int coins = SavedCoins();
  engine::Audio::ClearHistory();
  std::vector<engine::Ref<engine::GameObject>> fallen;
  for (auto [name, x] : {std::pair{"BubbleShooterBubbleCoin", -4.0f}, std::pair{"BubbleShooterBubblePink", 4.0f}}) {
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load(name), engine::Vector3{x, -5.5f, 0});
    ASSERT_NE(go, nullptr);
    go->GetComponent<Bubble>()->Fall();
    fallen.push_back(go);
  }
  StepSeconds(0.6);
  EXPECT_EQ(SavedCoins(), coins + 1);
  EXPECT_EQ(Played("BubbleShooterFewFall_01"), 1);
  EXPECT_EQ(Played("BubbleShooterManyFall_01"), 0);
  StepSeconds(1.0);
  EXPECT_EQ(game->collectedStars, 1);
  EXPECT_EQ(fallen[0].get(), nullptr) << "the coin bubble shrank away";
  EXPECT_EQ(fallen[1].get(), nullptr) << "the pink one reached the bar";
}

}  // namespace
}  // namespace BubbleShooter
