#include <cmath>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "foundation/saved_data.h"
#include "minigames/football/football_camera.h"
#include "minigames/football/football_controller.h"
#include "minigames/football/football_enemy.h"
#include "minigames/football/football_pitch.h"
#include "minigames/testing/minigame_fixture.h"

namespace {

using Pipwick::SavedData;

// The game scene with a small pitch in place of its level: field players A (−8, 0), B (−2, 0) and C (4, 0)
// in a row, the goal at (10.5, 1) whose mouth runs from (10, −1) to (11, 3), the ball at A, and `extra`
// objects (gnomes, obstacles, coins) under the pitch.
class FootballPlayTest : public minigames::testing::MinigameFixture {
 protected:
  void FreshGame() {
    MinigameFixture::TearDown();
    SetUp();
  }
  void LoadPitch(const std::string& extra = "", const std::string& bValues = "", bool rewardedAds = true) {
    settings().rewarded_ads_enabled = rewardedAds;
    game = LoadGame<FootballController>(GamesList::Football);
    ASSERT_NE(game, nullptr);
    std::string zone = R"("tag": "BallZone", "components": [{"type": "CircleCollider2D", "isTrigger": true, "radius": 1}, )";
    std::string text = R"({"objects": [{"id": "root", "name": "Pitch00", "tag": "GeneratedLevel",
      "components": [{"type": "FootballLevel", "player": {"ref": "a"}}],
      "children": [
        {"name": "Players", "children": [
          {"id": "a", "name": "A", "position": [-8, 0, 90], )" + zone + R"({"type": "Player"}]},
          {"id": "b", "name": "B", "position": [-2, 0, 90], )" + zone + R"({"type": "Player")" + bValues + R"(}]},
          {"id": "c", "name": "C", "position": [4, 0, 90], )" + zone + R"({"type": "Player"}]}]},
        {"name": "Enemies", "tag": "EnemyHolder", "children": [)" + extra + R"(]},
        {"id": "goal", "name": "Goal", "tag": "BallZone", "position": [10.5, 1, 90], "components": [
          {"type": "BoxCollider2D", "isTrigger": true, "size": [3, 12]},
          {"type": "Goal", "maxTopPos": {"ref": "top"}, "minBotPos": {"ref": "bottom"}}],
          "children": [{"id": "top", "name": "Top", "position": [0.5, 2, 0]},
                       {"id": "bottom", "name": "Bottom", "position": [-0.5, -2, 0]}]},
        {"id": "ball", "name": "Ball", "tag": "Ball", "position": [-8, 0, 90], "components": [
          {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3},
          {"type": "Ball"}]}]}]})";
    game->levelToPlay = engine::Prefab::FromText("Pitch00", text);
    game->Reload();
    Step(2);
    ASSERT_EQ(game->state, FootballGameState::Playing);
    ASSERT_TRUE(Ball::instance());
  }
  Player* Field(const char* name) const {
    for (auto& p : game->players)
      if (p && p->gameObject()->name() == name) return p.get();
    return nullptr;
  }
  static engine::Vector3 BallAt() { return Ball::instance()->transform()->position(); }
  void Tap(float x, float y) { TouchWorld({x, y, 90}); }
  void TapPlayer(const char* name) { TouchWorld(Field(name)->transform()->position()); }
  bool FlightEnded() {
    return StepUntil([] { return !Ball::instance()->flight(); }, 600);
  }

  FootballController* game = nullptr;
};

std::string Gnome(float x, float y, int type, const std::string& more = "") {
  return R"({"template": "FootballGnome", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(, 90], "components": [{"type": "Enemy", "enemyType": )" + std::to_string(type) + more + "}]}";
}
std::string Obstacle(float x) {
  return R"({"name": "Barrier", "position": [)" + std::to_string(x) +
         R"(, 0, 90], "components": [{"type": "StaticBarier"}], "children": [{"name": "Post", "tag": "Obstacle",
         "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 3]}]}]})";
}

// Field players are found under the loaded instance, whose name drops its 7-letter copy suffix.
TEST_F(FootballPlayTest, TheLevelLoadsWithItsFieldPlayersAndShownName) {
  LoadPitch();
  EXPECT_EQ(game->levelRoot->name(), "Pitch00(Clone)");
  EXPECT_EQ(game->levelName, "Pitch00");
  EXPECT_TRUE(LogContains("Current level id: 0 | name: Pitch00"));
  ASSERT_EQ(game->players.size(), 3u);
  EXPECT_EQ(game->activePlayer.get(), Field("A"));
}

// A tap on the active player does nothing; a tap during a flight is queued and starts when the ball reaches
// the flight's target; a shot above the mouth flies to its top corner and wins: "FootballWins" + 1 and
// "ScrollToFootballTrophy" 1.
TEST_F(FootballPlayTest, PassesAQueuedPassAndAShotIntoTheTopCorner) {
  LoadPitch();
  SavedData::SetInt("FootballWins", 0);
  TapPlayer("A");
  EXPECT_FALSE(Ball::instance()->flight());
  EXPECT_TRUE(game->canControl);

  TapPlayer("B");
  ASSERT_TRUE(Ball::instance()->flight());
  EXPECT_FALSE(game->canControl);
  EXPECT_EQ(game->activePlayer.get(), Field("B"));
  TapPlayer("C");  // while the ball flies
  EXPECT_EQ(game->nextPlayer.get(), Field("C"));
  ASSERT_TRUE(StepUntil([&] { return game->activePlayer.get() == Field("C"); }, 300));
  EXPECT_EQ(game->lastPlayer.get(), Field("B"));
  EXPECT_LT(BallAt().x, -2) << "the queued pass starts in B's zone, before the ball stops";
  ASSERT_TRUE(FlightEnded());
  EXPECT_FLOAT_EQ(BallAt().x, 4);
  EXPECT_TRUE(game->canControl);

  Tap(10.5f, 5);
  ASSERT_TRUE(FlightEnded());
  EXPECT_FLOAT_EQ(BallAt().x, 11);
  EXPECT_FLOAT_EQ(BallAt().y, 3);
  EXPECT_EQ(game->state, FootballGameState::Won);
  EXPECT_TRUE(Shown(game->winPopUp));
  EXPECT_EQ(SavedData::GetInt("FootballWins", -1), 1);
  EXPECT_EQ(SavedData::GetInt("ScrollToFootballTrophy", 0), 1);
  EXPECT_TRUE(LogContains("Won football level 0"));
}

// A pass from A to C flies over B's zone: only C's zone gives control back.
TEST_F(FootballPlayTest, OnlyTheTargetsZoneGivesControlBack) {
  LoadPitch();
  TapPlayer("C");
  ASSERT_TRUE(StepUntil([] { return BallAt().x > -2; }, 300));
  EXPECT_FALSE(game->canControl);
  ASSERT_TRUE(FlightEnded());
  EXPECT_TRUE(game->canControl);
}

// Two field players under one finger: one pass, to the first found.
TEST_F(FootballPlayTest, OneTapStartsOnePass) {
  LoadPitch(R"({"name": "Twin", "tag": "BallZone", "position": [-2, 0, 90], "components": [
    {"type": "CircleCollider2D", "isTrigger": true, "radius": 1}, {"type": "Player"}]})");
  TapPlayer("B");
  EXPECT_EQ(game->activePlayer.get(), Field("B"));
  EXPECT_EQ(game->lastPlayer.get(), Field("A"));
}

// Rewarded ads off, three icons: each obstacle hit continues from the last field player and hides icons 2,
// 1, 0; the continue's ball and camera end where the continue sends them (the lost pass's flights were
// stopped); the fourth loss shows the lose popup; a coin picked up stays counted; `Reload` restores the
// icons and finds the field players under the new instance.
TEST_F(FootballPlayTest, ThreeContinuesThenTheLosePopupAndAReloadRestoresTheLives) {
  LoadPitch(Obstacle(-5) + R"(, {"name": "Coin", "position": [-6.5, 0, 90], "components": [
    {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3}, {"type": "FootballCoin"}]})",
            "", false);
  SavedData::SetInt("CoinsFromFootball", 0);
  ASSERT_EQ(game->livesRemaining, 3);
  float cameraStart = FootballCamera::instance()->transform()->position().x;
  for (int loss = 1; loss <= 3; loss++) {
    TapPlayer("B");
    ASSERT_TRUE(StepUntil([&] { return game->state != FootballGameState::Playing; }, 300)) << loss;
    EXPECT_EQ(game->state, FootballGameState::Continue) << loss;
    EXPECT_FALSE(game->lives[static_cast<size_t>(3 - loss)]->gameObject()->activeSelf()) << loss;
    EXPECT_TRUE(LogContains("Set collision obstacle: Post")) << loss;
    ASSERT_TRUE(StepUntil([&] { return game->state == FootballGameState::Playing; }, 600)) << loss;
    EXPECT_FLOAT_EQ(BallAt().x, -8) << loss << ": back at A when play resumes";
    EXPECT_FLOAT_EQ(BallAt().y, 0) << loss;
    ASSERT_TRUE(StepUntil([&] { return !game->cameraMove(); }, 600)) << loss;
    EXPECT_FLOAT_EQ(FootballCamera::instance()->transform()->position().x, cameraStart) << loss;
    EXPECT_EQ(game->activePlayer.get(), Field("A")) << loss;
    EXPECT_TRUE(game->canControl) << loss;
  }
  TapPlayer("B");
  ASSERT_TRUE(StepUntil([&] { return game->state != FootballGameState::Playing; }, 300));
  EXPECT_EQ(game->state, FootballGameState::Lost);
  EXPECT_TRUE(Shown(game->losePopUp));
  EXPECT_EQ(SavedData::GetInt("CoinsFromFootball", 0), 1);

  engine::GameObject* old = game->levelRoot.get();
  game->Reload();
  EXPECT_NE(game->levelRoot.get(), old);
  EXPECT_EQ(game->livesRemaining, 3);
  for (auto& icon : game->lives) EXPECT_TRUE(icon->gameObject()->activeSelf());
  EXPECT_EQ(game->state, FootballGameState::Playing);
  EXPECT_FALSE(Shown(game->losePopUp));
  ASSERT_EQ(game->players.size(), 3u);
  for (auto& p : game->players) EXPECT_TRUE(p->transform()->IsChildOf(game->levelRoot->transform()));
  Step();
  EXPECT_FALSE(game->activePlayer.get() == nullptr);
  EXPECT_EQ(SavedData::GetInt("CoinsFromFootball", 0), 1);
}

// A gnome in the ball's way: with a life left the loss is answered at once and the gnome does not take the
// ball (it is removed, being in view); without one (rewarded ads on) it carries the ball off.
TEST_F(FootballPlayTest, AGnomesCatchWithAndWithoutALife) {
  LoadPitch(Gnome(-5, 0, 4), "", false);
  TapPlayer("B");
  ASSERT_TRUE(StepUntil([&] { return game->state != FootballGameState::Playing; }, 300));
  EXPECT_EQ(game->state, FootballGameState::Continue);
  EXPECT_FALSE(Ball::instance()->taken);
  EXPECT_EQ(Ball::instance()->transform()->parent(), nullptr);
  Step();
  EXPECT_TRUE(engine::FindObjectsOfType<Enemy>().empty()) << "a gnome that started in view goes on a continue";

  FreshGame();
  LoadPitch(Gnome(-5, 0, 4));
  TapPlayer("B");
  ASSERT_TRUE(StepUntil([&] { return game->state != FootballGameState::Playing; }, 300));
  EXPECT_EQ(game->state, FootballGameState::Lost);
  EXPECT_TRUE(Shown(game->watchAdToContinuePopUp));
  Enemy* gnome = engine::FindObjectOfType<Enemy>();
  ASSERT_NE(gnome, nullptr);
  EXPECT_TRUE(Ball::instance()->taken);
  EXPECT_EQ(Ball::instance()->transform()->parent(), gnome->transform());
  EXPECT_FALSE(Ball::instance()->flight());
  EXPECT_FALSE(game->canControl);
}

// A continue removes the gnomes that started in view, except a vertical one (which sways on); the gnomes that
// started out of view go back to their starts.
TEST_F(FootballPlayTest, AContinueRemovesTheGnomesThatStartedInViewExceptVerticalOnes) {
  LoadPitch(Obstacle(-5) + "," + Gnome(0, 5, 1) + "," + Gnome(-6, -5, 4) + "," + Gnome(60, 0, 0), "", false);
  std::vector<Enemy*> gnomes = engine::FindObjectsOfType<Enemy>();
  ASSERT_EQ(gnomes.size(), 3u);
  engine::Ref<Enemy> vertical = gnomes[0], standing = gnomes[1], follower = gnomes[2];
  follower->transform()->SetPosition({58, 0, 90});  // as if it had run a little
  TapPlayer("B");
  ASSERT_TRUE(StepUntil([&] { return game->state == FootballGameState::Continue; }, 300));
  EXPECT_EQ(follower->transform()->position(), engine::Vector3(60, 0, 90));
  Step();
  EXPECT_FALSE(standing);
  EXPECT_TRUE(vertical);
  EXPECT_TRUE(follower);
}

// A follower beyond 2 units past the view's right edge stands; once within them it faces the ball on its
// left and runs at the point 0.75 below it.
TEST_F(FootballPlayTest, AFollowerWaitsOutOfViewThenChasesBelowTheBall) {
  LoadGame<FootballController>(GamesList::Football);
  FootballCamera* camera = FootballCamera::instance();
  float edge = camera->transform()->position().x + camera->halfWidth;
  LoadPitch(Gnome(edge + 2.5f, 0, 0));
  camera = FootballCamera::instance();
  Enemy* gnome = engine::FindObjectOfType<Enemy>();
  ASSERT_NE(gnome, nullptr);
  StepSeconds(0.5);
  EXPECT_FALSE(gnome->active());
  EXPECT_FLOAT_EQ(gnome->transform()->position().x, edge + 2.5f);
  EXPECT_FALSE(gnome->right);
  camera->transform()->Translate({1, 0, 0});
  StepSeconds(0.5);
  EXPECT_TRUE(gnome->active());
  EXPECT_LT(gnome->transform()->position().x, edge + 2.5f);
  EXPECT_LT(gnome->transform()->position().y, 0) << "aims 0.75 below the ball";
  EXPECT_FALSE(gnome->right);
}

// A field player with a gnome: the horizontal gnome appears after its delay beyond the view, at a whole
// speed from 3 to 8 for speed 0; a loss before the delay cancels it.
TEST_F(FootballPlayTest, AFieldPlayersGnomeSpawnsAfterItsDelayUnlessTheAttemptIsLost) {
  LoadPitch("", R"(, "hasEnemy": true, "enemySpeed": 0, "enemyDelay": 1)");
  TapPlayer("B");
  EXPECT_EQ(game->pendingSpawns(), 1);
  StepSeconds(1.05);
  ASSERT_EQ(game->spawnedEnemies.size(), 1u);
  Enemy* gnome = game->spawnedEnemies[0].get();
  EXPECT_EQ(gnome->type, FootballEnemyType::Horizontal);
  EXPECT_GE(gnome->moveSpeed, 3);
  EXPECT_LE(gnome->moveSpeed, 8);
  EXPECT_EQ(gnome->moveSpeed, std::floor(gnome->moveSpeed));
  EXPECT_FALSE(Field("B")->hasEnemy) << "once per level";

  FreshGame();
  LoadPitch(Obstacle(1), R"(, "hasEnemy": true, "enemySpeed": 4, "enemyDelay": 1)", false);
  TapPlayer("B");
  ASSERT_TRUE(FlightEnded());
  TapPlayer("C");
  ASSERT_TRUE(StepUntil([&] { return game->state == FootballGameState::Continue; }, 300));
  EXPECT_EQ(game->pendingSpawns(), 0);
  StepSeconds(1.5);
  EXPECT_TRUE(game->spawnedEnemies.empty());
  EXPECT_TRUE(engine::FindObjectsOfType<Enemy>().empty());
}

}  // namespace
