#include "minigames/football/football_coin.h"

#include <gtest/gtest.h>

#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data.h"
#include "minigames/minigames_components.h"

namespace {

using Pipwick::SavedData;

class FootballCoinTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterMinigamesComponents();
  }
  void SetUp() override {
    EngineFixture::SetUp();
    SavedData::Init();
  }
  // Two coins (1 and 3) at x 2 and 4, and a ball at x 0 that does not fall.
  void LoadPitch() {
    LoadScene(R"({"objects": [
      {"name": "Coin1", "position": [2, 1, 90], "components": [
        {"type": "SpriteRenderer"}, {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3},
        {"type": "FootballCoin"}]},
      {"name": "Coin3", "position": [4, 1, 90], "components": [
        {"type": "SpriteRenderer"}, {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3},
        {"type": "FootballCoin", "coinAmount": 3}]},
      {"name": "Ball", "tag": "Ball", "position": [0, 0.9, 90], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3}]}
    ]})");
    Step();
  }
  static void MoveBall(float x) {
    auto* ball = engine::GameObject::Find("Ball");
    ball->transform()->SetPosition({x, 0.9f, 90});
  }
};

// The coin drops 0.1 and bobs 0.2 up and down, a second each way.
TEST_F(FootballCoinTest, ACoinBobsAroundItsPlace) {
  LoadPitch();
  engine::Transform* coin = engine::GameObject::Find("Coin1")->transform();
  float low = 10, high = -10;
  for (int frame = 0; frame < 64 * 2; frame++) {
    low = std::min(low, coin->position().y);
    high = std::max(high, coin->position().y);
    Step();
  }
  EXPECT_NEAR(low, 0.9f, 1e-3);
  EXPECT_NEAR(high, 1.1f, 0.01);
}

// The ball picks each coin up once: its amount is banked at once, another touch counts nothing, and the
// coin rises, fades and goes.
TEST_F(FootballCoinTest, TheBallBanksEachCoinOnce) {
  SavedData::SetInt("CoinsFromFootball", 5);
  LoadPitch();
  MoveBall(2);
  Step(2);
  EXPECT_EQ(SavedData::GetInt("CoinsFromFootball", 0), 6);
  auto* coin1 = engine::GameObject::Find("Coin1");
  ASSERT_NE(coin1, nullptr);
  EXPECT_TRUE(coin1->GetComponent<FootballCoin>()->pickedUp());
  coin1->GetComponent<FootballCoin>()->PickUp();
  MoveBall(0);
  Step(2);
  MoveBall(2);
  Step(2);
  EXPECT_EQ(SavedData::GetInt("CoinsFromFootball", 0), 6) << "a second touch of the fading coin";
  MoveBall(4);
  Step(2);
  EXPECT_EQ(SavedData::GetInt("CoinsFromFootball", 0), 9);
  StepSeconds(0.3);
  EXPECT_EQ(engine::GameObject::Find("Coin1"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Coin3"), nullptr);
}

}  // namespace
