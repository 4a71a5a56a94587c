#include "minigames/jumper/jumper_coin_v2.h"

#include <algorithm>

#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/testing/minigame_fixture.h"

namespace {

using engine::GameObject;

class JumperCoinTest : public minigames::testing::MinigameFixture {
 protected:
  static bool Listed(JumperControllerV2* game, GameObject* object) {
    const auto& list = game->transformsToReposition;
    return std::count(list.begin(), list.end(), object) == 1;
  }
};

// A platform coin moves with the shift exactly while it is active; a flying coin never joins. A flying coin
// is taken once until it is re-armed, which shows it again.
TEST_F(JumperCoinTest, PlatformCoinsFollowTheShiftAndFlyingCoinsAreTakenOnce) {
  JumperControllerV2* game = LoadGame<JumperControllerV2>(GamesList::Jumper);
  ASSERT_NE(game, nullptr);

  auto* platformCoin = GameObject::Create("Coin");
  platformCoin->AddComponent<JumperCoinV2>();
  EXPECT_TRUE(Listed(game, platformCoin));
  platformCoin->SetActive(false);
  EXPECT_FALSE(Listed(game, platformCoin));
  platformCoin->SetActive(true);
  platformCoin->SetActive(true);
  EXPECT_TRUE(Listed(game, platformCoin));

  auto* flyingObject = GameObject::Create("FlyingCoin");
  flyingObject->SetActive(false);
  auto* flying = flyingObject->AddComponent<JumperCoinV2>();
  flying->isFlying = true;
  flying->ResetCollected();
  EXPECT_TRUE(flyingObject->activeSelf());
  EXPECT_FALSE(Listed(game, flyingObject));
  EXPECT_TRUE(flying->TryCollect());
  EXPECT_FALSE(flyingObject->activeSelf());
  EXPECT_FALSE(flying->TryCollect());
  flying->ResetCollected();
  EXPECT_TRUE(flyingObject->activeSelf());
  EXPECT_TRUE(flying->TryCollect());
}

}  // namespace
