/*
 * Drives single obstacles through simulated time and checks their position, mirroring and material
 * values. `MakeObstacle` builds each one directly, without the controller or the obstacle pools,
 * and both tests step once so that the crossing is running before they measure.
 */
#include "minigames/jumper/jumper_obstacle.h"

#include "engine/testing/engine_fixture.h"

namespace {

using engine::GameObject;

class JumperObstacleTest : public engine::testing::EngineFixture {
 protected:
  JumperObstacle* MakeObstacle(float x, JumperMoveSpeeds speed, JumperObstacleType type) {
    auto* go = GameObject::Create("Obstacle");
    go->transform()->SetPosition({x, 30, 0});
    // Kept inactive while the fields are filled, because the start reads x, speed and lanes; an
    // earlier start would cross with the defaults.
    go->SetActive(false);
    auto* obstacle = go->AddComponent<JumperObstacle>();
    obstacle->leftX = -15;
    obstacle->rightX = 15;
    obstacle->moveSpeed = speed;
    obstacle->obstacleType = type;
    obstacle->meshRenderer = go->AddComponent<engine::MeshRenderer>();
    go->SetActive(true);  // starts: ResetInfo
    return obstacle;
  }
};

// An obstacle crosses from its side to the other lane in its speed's time (12, 10, 8 s), mirrored when it
// gets there, and comes back; its wind values lie in their ranges.
TEST_F(JumperObstacleTest, ObstaclesCrossInTheirSpeedsTimeAndTurnAtTheEnds) {
  struct Case {
    JumperMoveSpeeds speed;
    float seconds;
  };
  for (auto [speed, seconds] : std::initializer_list<Case>{
           {JumperMoveSpeeds::Slow, 12}, {JumperMoveSpeeds::Normal, 10}, {JumperMoveSpeeds::Fast, 8}}) {
    JumperObstacle* obstacle = MakeObstacle(15, speed, JumperObstacleType::Meteor);
    Step();
    engine::Transform* t = obstacle->transform();
    // Starting at x 15 is the right side, so the scale is positive.
    EXPECT_FLOAT_EQ(t->localScale().x, 1);
    float wind = obstacle->meshRenderer->material().GetFloat("_windSpeed");
    float curves = obstacle->meshRenderer->material().GetFloat("_Curves");
    EXPECT_TRUE(wind >= 10 && wind <= 20) << wind;
    EXPECT_TRUE(curves >= 2 && curves <= 3.2f) << curves;
    // Stops a quarter second short of the turn, then goes half a second on to land just past it:
    // for 12 s, about 11.75 s and 12.25 s.
    StepSeconds(seconds - 0.25);
    EXPECT_GT(t->position().x, -15 + 0.01f) << seconds;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(t->localScale().x, -1) << seconds;
    EXPECT_GT(t->position().x, -15) << "on its way back";
    engine::Destroy(obstacle->gameObject());
    Step();
  }
}

// Given back to its pool an obstacle stops where it is; a balloon bobs by cos(time) × 0.0075 a frame.
TEST_F(JumperObstacleTest, ReleasedObstaclesStopAndBalloonsBob) {
  // The factory returns null because nothing is taken from this pool; only its release callback
  // matters here.
  engine::ObjectPool<JumperObstacle> pool([]() -> JumperObstacle* { return nullptr; }, {},
                                          [](JumperObstacle* o) {
                                            o->gameObject()->SetActive(false);
                                            o->inPool = false;
                                          });
  JumperObstacle* balloon = MakeObstacle(-15, JumperMoveSpeeds::Normal, JumperObstacleType::Balloon);
  balloon->pool = &pool;
  balloon->inPool = true;
  Step();
  float y = balloon->transform()->position().y;
  // Read before the step, since `Update` uses `cosTime` first and advances it afterwards.
  float cosTime = balloon->cosTime;
  Step();
  EXPECT_NEAR(balloon->transform()->position().y, y + std::cos(cosTime) * 0.0075f, 1e-5f);
  StepSeconds(2);
  balloon->ReleaseFromPool();
  EXPECT_FALSE(balloon->moving());
  float x = balloon->transform()->position().x;
  // Shown again so that a crossing still alive would move x during the next second.
  balloon->gameObject()->SetActive(true);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(balloon->transform()->position().x, x);
}

}  // namespace
