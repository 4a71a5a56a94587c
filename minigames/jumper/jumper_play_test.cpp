#include <cmath>
#include <string>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/device.h"
#include "engine/input_feed.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"
#include "house/room_items/items_display.h"
#include "minigames/jumper/jumper_coin_v2.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/jumper/jumper_obstacle.h"
#include "minigames/jumper/jumper_platform_pool.h"
#include "minigames/jumper/jumper_platform_v2.h"
#include "minigames/testing/minigame_fixture.h"

namespace {

using Pipwick::SavedData;

// The packaged Jumper scene (gridHeight 10, rows 6 apart, columns 3 apart, jumps of 0.5 s at 1/64 s a
// frame, so a jump lands on its 32nd frame).
class JumperPlayTest : public minigames::testing::MinigameFixture {
 protected:
  void FreshGame() {
    MinigameFixture::TearDown();
    SetUp();
  }
  JumperControllerV2* Jumper(int level = 0, int platforms = 0) {
    SavedData::SetInt("MinigameLevel", level);
    SavedData::SetInt("JumperPlatforms", platforms);
    game = LoadGame<JumperControllerV2>(GamesList::Jumper);
    return game;
  }
  engine::Vector3 PetAt() const { return game->animal->transform()->position(); }
  /// The path platform of the row above the pet, beside it: +1 right, −1 left, 0 when none.
  int PathSide() const {
    int r = game->level.RingRow(game->animalY + 1);
    for (int side : {-1, +1}) {
      JumperPlatformV2* p = game->PlatformAt(r, game->animalX + side);
      if (p && p->isCorrectPath) return side;
    }
    return 0;
  }
  JumperPlatformV2* PathPlatformAbove() const {
    return game->PlatformAt(game->level.RingRow(game->animalY + 1), game->animalX + PathSide());
  }
  void JumpAndLand(int side) {
    if (side > 0) game->GoRight();
    else game->GoLeft();
    Step(32);
  }
  /// Jumps along the path until the run leaves play (the gift row, at most `rows` jumps).
  void ClimbThePath(int rows = 200) {
    for (int i = 0; i < rows && game->state == JumperState::GAMEPLAY; ++i) {
      int side = PathSide();
      JumpAndLand(side);
    }
  }
  JumperControllerV2* game = nullptr;
};

// A jump takes 0.5 s on the arc (height 3 over the line: at its middle the pet is 6 up); a tap in its first
// half is dropped, taps in its second half are queued and the last one runs on landing.
TEST_F(JumperPlayTest, AJumpFollowsItsArcAndOnlyTheLastLateTapRunsOnLanding) {
  Jumper();
  int side = PathSide();
  ASSERT_NE(side, 0);
  if (side > 0) game->GoRight();
  else game->GoLeft();
  game->GoLeft();  // the first tap started the jump: this one is in its first half
  Step(16);
  EXPECT_FLOAT_EQ(game->jumpTime, 0.5f);
  EXPECT_FLOAT_EQ(PetAt().x, 1.5f * side);
  EXPECT_FLOAT_EQ(PetAt().y, 6);
  game->GoLeft();  // at exactly half way: still dropped
  EXPECT_EQ(game->queuedInput, 0);
  Step();
  game->GoLeft();
  game->GoRight();
  EXPECT_EQ(game->queuedInput, +1) << "the last tap replaces the earlier one";
  Step(15);
  ASSERT_EQ(game->state, JumperState::GAMEPLAY) << "landed on the path";
  EXPECT_EQ(game->queuedInput, 0);
  EXPECT_TRUE(game->jumping) << "the queued tap runs in the landing frame";
  EXPECT_EQ(game->animalX, 4 + side);
  EXPECT_EQ(game->animalY, 2);
  EXPECT_FLOAT_EQ(game->jumpStart.x, 3.0f * side);
  EXPECT_FLOAT_EQ(game->jumpStart.y, 6);
}

// Left from column 0 and right from column 6 do nothing; a jump from column 1 to column 0 before row 70
// lands on nothing: the pet falls with its last frame's speed, by gravity −8, and stops below −25; the
// game-over handling (here the continue offer) runs on the first frame past 1 s after the fail.
TEST_F(JumperPlayTest, EdgeColumnsRefuseAndAJumpOutOfTheNarrowRowsFalls) {
  Jumper();
  for (auto [column, right] : {std::pair{0, false}, std::pair{6, true}}) {
    game->animalX = column;
    if (right) game->GoRight();
    else game->GoLeft();
    EXPECT_FALSE(game->jumping) << column;
    EXPECT_EQ(game->animalY, 0) << column;
  }
  game->animalX = 1;
  game->animal->transform()->SetPosition({-6, 0, 0});
  JumpAndLand(-1);
  EXPECT_EQ(game->state, JumperState::FAILED);
  EXPECT_TRUE(game->fell);
  // The frame before landing the pet was at 6 × 31/32 + 12 × 31/32 × 1/32 = 6.17578125.
  EXPECT_FLOAT_EQ(game->fallVelocity, -11.25f);
  Step();
  EXPECT_FLOAT_EQ(PetAt().y, 6 + (-11.25f - 8.0f / 64) / 64);
  Step(63);
  EXPECT_FALSE(game->isGameOverComplete) << "1 s after the fail";
  EXPECT_FALSE(Shown(game->watchAdPopUp));
  Step();
  EXPECT_TRUE(game->isGameOverComplete);
  EXPECT_TRUE(Shown(game->watchAdPopUp)) << "the continue offer";
  EXPECT_GT(PetAt().y, -25) << "still falling";
  Step(200);
  float y = PetAt().y;
  EXPECT_LE(y, -25);
  Step();
  EXPECT_FLOAT_EQ(PetAt().y, y) << "the fall stops below -25";
}

// Level 0 climbed to its gift row (row 15): with a room item left the next Jumper item is appended to the
// gift list and "MinigameLevel" rises; with every item claimed the gift row pays a bag of 30 coins, raises
// "MinigameJumperNotGiftLevel" and the win popup shows the coin bag. Either way the win comes 1 s later
// with the win sound and a score of the rows climbed.
TEST_F(JumperPlayTest, TheGiftRowGivesTheNextRoomItemOrABagOfThirtyCoins) {
  for (bool itemLeft : {true, false}) {
    SCOPED_TRACE(itemLeft ? "room item" : "coin bag");
    FreshGame();
    SavedData::SetJSON("GiftList", R"({"list": []})");
    SavedData::SetInt("Coins", 0);
    if (!itemLeft)
      for (const char* name : {"ToyBall", "ToyTrampoline", "ToySlide", "ToyToilet", "ToyXylophone", "ToyGarden",
                               "ToyMagicPlant", "ToyPool", "ToyIceRink", "ChristmasTreeObj", "AdventCalendarObj",
                               "ToySwing", "ToyRockingHorse", "ToyPlane", "ToyGymLadder", "ToySeesaw", "ToyBallPit",
                               "ToyCar", "ToyTreadmill", "ToySkate", "ToyCannon"})
        SavedData::SetInt(std::string("Item_") + name + "_claimed", 1);
    Jumper();
    EXPECT_EQ(game->level.checkpointIndex, 15);
    ClimbThePath();
    EXPECT_EQ(game->animalY + 10 * game->chunkIndex, 15) << "the gift row";
    EXPECT_EQ(game->state, JumperState::FAILED);
    EXPECT_FALSE(game->fell);
    Step(64);
    EXPECT_EQ(game->state, JumperState::FAILED) << "1 s after the gift";
    Step();
    EXPECT_EQ(game->state, JumperState::WIN);
    EXPECT_TRUE(Shown(game->winPopUp));
    RewardData reward = game->CreateRewardData();
    EXPECT_EQ(reward.score, 15) << "rows climbed";
    Step(300);  // the coins land on the counter
    if (itemLeft) {
      EXPECT_EQ(SavedData::GetInt("MinigameLevel", 0), 1);
      EXPECT_EQ(SavedData::GetJSON("GiftList"),
                R"({"list":[{"x":0,"z":0,"type":1,"coinAmount":0,"giftName":"ToyBall"}]})");
      EXPECT_EQ(SavedData::GetInt("MinigameJumperNotGiftLevel", 0), 0);
      EXPECT_EQ(reward.giftSprite, game->giftBoxSprite);
      EXPECT_EQ(SavedCoins(), game->coinsCollected);
    } else {
      EXPECT_EQ(SavedData::GetInt("MinigameLevel", 0), 0);
      EXPECT_EQ(SavedData::GetJSON("GiftList"), R"({"list": []})");
      EXPECT_EQ(SavedData::GetInt("MinigameJumperNotGiftLevel", 0), 1);
      EXPECT_EQ(reward.giftSprite, game->coinBagSprite);
      EXPECT_EQ(SavedCoins(), game->coinsCollected + 30) << "the bag's coins are not counted as collected";
    }
  }
}

// A collapsing path platform that breaks under the pet costs a life; the pet is set back on it made stable,
// fades in over 0.65 s (state CONTINUE) and plays on.
TEST_F(JumperPlayTest, SetBackOnACollapsingPlatformMakesItStable) {
  settings().rewarded_ads_enabled = false;
  Jumper();
  int side = PathSide();
  JumperPlatformV2* platform = PathPlatformAbove();
  ASSERT_NE(platform, nullptr);
  platform->isCollapsing = true;
  platform->collapseTime = platform->collapseTimeStart = 0.5f;
  JumpAndLand(side);
  ASSERT_EQ(game->currentPlatform.get(), platform);
  Step(32);  // 0.5 s on it
  EXPECT_EQ(game->state, JumperState::FAILED);
  EXPECT_TRUE(game->fell);
  EXPECT_TRUE(StepUntil([&] { return game->state == JumperState::CONTINUE; }, 200));
  EXPECT_FALSE(platform->isCollapsing);
  EXPECT_EQ(platform->spriteRend->sprite, game->stableSprite);
  EXPECT_EQ(game->currentPlatform.get(), platform);
  EXPECT_TRUE(platform->hasAnimal);
  EXPECT_EQ(game->animalX, 3 + side);
  EXPECT_FLOAT_EQ(PetAt().x, 3.0f * side);
  EXPECT_FLOAT_EQ(PetAt().y, 6);
  engine::Skeleton* skeleton = game->skelAnim->skeleton();
  ASSERT_NE(skeleton, nullptr);
  Step();
  EXPECT_FLOAT_EQ(skeleton->color.a, 1 - (0.65f - 1.0f / 64) / 0.65f);
  Step(40);  // 41/64 s < 0.65 s
  EXPECT_EQ(game->state, JumperState::CONTINUE);
  Step();
  EXPECT_EQ(game->state, JumperState::GAMEPLAY);
  EXPECT_FLOAT_EQ(skeleton->color.a, 1);
}

// A fake platform that the pet lands on goes back to its pool and leaves its ring slot at once: when the
// pool hands it to a newer row, recycling the old slot does not take it from under that row.
TEST_F(JumperPlayTest, AFakePlatformTakenBackLeavesItsRingSlot) {
  Jumper();
  int side = PathSide();
  JumperPlatformV2* platform = PathPlatformAbove();
  ASSERT_NE(platform, nullptr);
  platform->isFake = true;
  JumpAndLand(side);
  EXPECT_EQ(game->state, JumperState::FAILED);
  EXPECT_FALSE(platform->gameObject()->activeSelf());
  EXPECT_EQ(game->PlatformAt(game->level.RingRow(1), 3 + side), nullptr);
  for (int row = 0; row < 2 * game->level.gridHeight; ++row) {
    game->level.GenerateRow(*game);
    for (int r = 0; r < game->level.gridHeight; ++r)
      for (int c = 0; c < game->level.gridWidth; ++c)
        if (JumperPlatformV2* p = game->PlatformAt(r, c))
          EXPECT_TRUE(p->gameObject()->activeSelf()) << "row " << row << " slot " << r << "," << c;
  }
}

// Once the camera target reaches 60 the level, pet, camera and jump ends move 60 down, and the rows and the
// pet's row count 10 fewer.
TEST_F(JumperPlayTest, TheShiftMovesEverythingSixtyDown) {
  Jumper();
  JumperPlatformV2* platform = PathPlatformAbove();
  ASSERT_NE(platform, nullptr);
  float platformY = platform->transform()->position().y;
  float cameraY = engine::Camera::main()->transform()->position().y;
  int gridIndex = game->level.gridIndex;
  game->jumperY = 60;
  game->jumpEnd = {3, 60, 0};
  Step();
  EXPECT_EQ(game->chunkIndex, 1);
  EXPECT_FLOAT_EQ(game->jumperY, 0);
  EXPECT_FLOAT_EQ(platform->transform()->position().y, platformY - 60);
  EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().y, cameraY - 60);
  EXPECT_FLOAT_EQ(PetAt().y, -60);
  EXPECT_FLOAT_EQ(game->jumpEnd.y, 0);
  EXPECT_EQ(game->level.gridIndex, gridIndex - 10);
  EXPECT_EQ(game->animalY, -10);
}

// The progress bar: the share of the level climbed, the icon capped at the bar's height; a level without an
// end leaves it empty (no division by zero).
TEST(JumperProgressTest, TheBarShowsTheShareClimbedAndStaysEmptyWithoutAnEnd) {
  struct Case {
    int rows, checkpoint;
    float height, fill;
  };
  for (auto c : {Case{0, 15, 0, 0}, Case{6, 15, 240, 0.4f}, Case{15, 15, 600, 1}, Case{30, 15, 600, 2},
                 Case{5, 0, 0, 0}, Case{5, -3, 0, 0}}) {
    engine::Vector2 t = JumperControllerV2::ProgressTargets(c.rows, c.checkpoint, 600);
    EXPECT_FLOAT_EQ(t.x, c.height) << c.rows << "/" << c.checkpoint;
    EXPECT_FLOAT_EQ(t.y, c.fill) << c.rows << "/" << c.checkpoint;
    EXPECT_TRUE(std::isfinite(t.y));
  }
}

// The pet's contacts: an obstacle of the scene's pool flying into the pet makes it fall and shows its hit
// effect; the coin it carries 1.4 above it, touching the pet too, is taken once.
TEST_F(JumperPlayTest, AnObstacleTouchingThePetMakesItFallAndItsCoinIsTakenOnce) {
  Jumper();
  engine::Vector3 pet = PetAt();
  game->SpawnObstacle(0, pet.x + 0.5f, pet.y + 0.2f, JumperMoveSpeeds::Normal);
  ASSERT_EQ(game->spawnedObstacles.size(), 1u);
  JumperObstacle* obstacle = game->spawnedObstacles[0].get();
  Step(3);
  EXPECT_EQ(game->state, JumperState::FAILED);
  EXPECT_TRUE(game->fell);
  EXPECT_TRUE(obstacle->hitEffect->activeSelf());

  JumperCoinV2* coin = obstacle->attachedCoin.get();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(game->coinsCollected, 1);
  game->CollectCoin(coin->gameObject());
  EXPECT_EQ(game->coinsCollected, 1) << "a flying coin is taken once";
  EXPECT_FALSE(coin->gameObject()->activeSelf());
}

// The arrows: a touch that begins on one jumps that way and holds it enlarged (1.25) while the finger stays;
// a held finger jumps no more; a touch beginning elsewhere jumps toward its side of the pet's column (here
// queued, in the second half of the jump).
TEST_F(JumperPlayTest, TheArrowsJumpOnlyForTouchesThatBeginOnThemAndGrowWhileHeld) {
  Jumper();
  engine::Vector2 right = engine::RectTransform::FrameOf(game->btnRight.get()).origin;
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, right});
  Step();
  EXPECT_TRUE(game->jumping);
  EXPECT_EQ(game->animalX, 4);
  EXPECT_FLOAT_EQ(game->btnRight->transform()->localScale().x, 1.25f);
  EXPECT_FLOAT_EQ(game->btnLeft->transform()->localScale().x, 1);
  Step(20);  // held into the second half of the jump
  EXPECT_EQ(game->queuedInput, 0);
  EXPECT_FLOAT_EQ(game->btnRight->transform()->localScale().x, 1.25f);
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, right});
  Step(2);
  EXPECT_FLOAT_EQ(game->btnRight->transform()->localScale().x, 1);
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 1, {420, 540}});
  Step();
  EXPECT_EQ(game->queuedInput, -1) << "left of the pet's column";
}

// The camera heads for 2 above the pet's highest point so far plus 4 (1 on narrow screens, where it also stays at
// least 6.55 high until the first shift); the sky spans the view, coloured by the height climbed.
TEST_F(JumperPlayTest, TheCameraFramesThePetAndTheSkySpansTheView) {
  struct Case {
    int width, height;
    float offset;
  };
  for (auto c : {Case{1920, 1080, 4}, Case{1024, 768, 1}}) {
    FreshGame();
    engine::Application::Facts().screenWidth = c.width;
    engine::Application::Facts().screenHeight = c.height;
    Jumper();
    EXPECT_FLOAT_EQ(game->jumperCamOffset, c.offset) << c.width;
    EXPECT_EQ(engine::Log::Contains("move camera down ?"), c.offset == 1) << c.width;
    game->jumperY = 0.5f;
    EXPECT_FLOAT_EQ(game->CameraTarget().y, c.offset == 1 ? 6.55f : 2.5f) << c.width;
    game->chunkIndex = 1;
    EXPECT_FLOAT_EQ(game->CameraTarget().y, 2.5f) << c.width << ": no floor after a shift";
    game->chunkIndex = 0;
    JumpAndLand(PathSide());
    // The arc's top: 6t + 12t(1 − t) is highest at t = 0.75, at 6.75.
    EXPECT_FLOAT_EQ(game->jumperY, 6.75f + c.offset) << c.width;
  }
  engine::Camera* camera = engine::Camera::main();
  Step();
  engine::Vector3 sky = game->sky->transform()->localScale();
  EXPECT_FLOAT_EQ(sky.x, 2 * 9 * 1024.0f / 768);
  EXPECT_FLOAT_EQ(sky.y, 18);
  float h = camera->transform()->position().y;
  engine::Material& material = game->sky->material();
  EXPECT_EQ(material.GetColor("_TopColor"), game->skyGradient.Evaluate(0.0001f * (h - 18)));
  EXPECT_EQ(material.GetColor("_BottomColor"), game->skyGradient.Evaluate(0.0001f * (h + 18)));
  EXPECT_EQ(game->skyGradient.colorKeys.size(), 3u) << "read from the scene";
}

}  // namespace
