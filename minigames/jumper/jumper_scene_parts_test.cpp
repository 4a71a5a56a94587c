#include <algorithm>
#include <string>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "foundation/saved_data.h"
#include "minigames/jumper/jumper_background.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/jumper/jumper_effect_v2.h"
#include "minigames/jumper/jumper_game_over_v2.h"
#include "minigames/testing/minigame_fixture.h"

namespace {

using engine::GameObject;
using Pipwick::SavedData;

// The small parts of the Jumper scene, on the packaged scene's controller.
class JumperScenePartsTest : public minigames::testing::MinigameFixture {
 protected:
  void FreshGame() {
    MinigameFixture::TearDown();
    SetUp();
  }
  JumperControllerV2* Jumper(int level = 0) {
    SavedData::SetInt("MinigameLevel", level);
    return LoadGame<JumperControllerV2>(GamesList::Jumper);
  }
  GameObject* Make(const std::string& text) {
    return engine::Content::Instantiate(engine::Prefab::FromText("Part", text));
  }
  /// A chunk of two layers (distances 5 and 2, 25 and 30 behind).
  BackgroundChunk* Chunk(int index, bool handOverHand) {
    GameObject* go = Make(R"({"objects": [{"name": "Chunk", "components": [{"type": "BackgroundChunk", "chunkIndex": )" +
                          std::to_string(index) + R"(, "handOverHand": )" + (handOverHand ? "true" : "false") +
                          R"(, "layers": [{}, {"distance": 2, "distanceFromCam": 30}]}], "children": [
                          {"name": "Far", "active": false}, {"name": "Near", "active": false}]}]})");
    return go ? go->GetComponent<BackgroundChunk>() : nullptr;
  }
  static bool Shown(BackgroundChunk* chunk) { return chunk->transform()->children()[0]->gameObject()->activeSelf(); }
};

// A chunk shows while the shifts are within 2 of it, its layers placed by the camera's climb; hand over
// hand it shows from 2 before and, 2 past it, moves 4 ahead.
TEST_F(JumperScenePartsTest, BackgroundChunksShowAroundTheirShiftAndHandOver) {
  JumperControllerV2* game = Jumper();
  BackgroundChunk* chunk = Chunk(3, false);
  ASSERT_NE(chunk, nullptr);
  struct Case {
    int shifts;
    bool shown;
  };
  for (auto c : {Case{0, false}, Case{1, true}, Case{5, true}, Case{6, false}}) {
    game->chunkIndex = c.shifts;
    Step();
    EXPECT_EQ(Shown(chunk), c.shown) << c.shifts;
  }
  game->chunkIndex = 2;
  Step();
  float cameraY = engine::Camera::main()->transform()->position().y;
  engine::Vector3 far = chunk->transform()->children()[0]->localPosition();
  engine::Vector3 near = chunk->transform()->children()[1]->localPosition();
  EXPECT_FLOAT_EQ(far.y, (cameraY - 60) * 5);
  EXPECT_FLOAT_EQ(far.z, 25);
  EXPECT_FLOAT_EQ(near.y, (cameraY - 60) * 2);
  EXPECT_FLOAT_EQ(near.z, 30);

  BackgroundChunk* turn = Chunk(0, true);
  game->chunkIndex = 0;
  Step();
  EXPECT_TRUE(Shown(turn));
  EXPECT_EQ(turn->chunkIndex, 0);
  game->chunkIndex = 2;
  Step();
  EXPECT_EQ(turn->chunkIndex, 4);
}

// An effect moves with the shift while it is active; at level 0 it pulses from 0.75.
TEST_F(JumperScenePartsTest, EffectsMoveWithTheShiftWhileActiveAndPulseAtLevelZero) {
  for (int level : {0, 1}) {
    FreshGame();
    JumperControllerV2* game = Jumper(level);
    GameObject* effect = Make(R"({"objects": [{"name": "Effect", "components": [{"type": "JumperEffectV2"}]}]})");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(std::count(game->transformsToReposition.begin(), game->transformsToReposition.end(), effect), 1) << level;
    EXPECT_FLOAT_EQ(effect->transform()->localScale().x, level == 0 ? 0.75f : 1) << level;
    Step(16);
    float scale = effect->transform()->localScale().x;
    if (level == 0) {
      EXPECT_GT(scale, 0.75f);
      EXPECT_LT(scale, 0.85f);
    } else {
      EXPECT_FLOAT_EQ(scale, 1);
    }
    effect->SetActive(false);
    EXPECT_EQ(std::count(game->transformsToReposition.begin(), game->transformsToReposition.end(), effect), 0) << level;
  }
}

// The result panel shows the run and the best before it, saves a new best, shows the gift only after a won
// room item, and its back raises the controller's `goBack` and closes it.
TEST_F(JumperScenePartsTest, TheResultPanelShowsTheRunAndSavesANewBest) {
  JumperControllerV2* game = Jumper();
  SavedData::SetInt("JumperHighscoreV2", 10);
  game->level.gridTotalIndex = 7 + 12;
  game->coinsCollected = 4;
  GameObject* panel = Make(R"({"objects": [{"id": "panel", "name": "Panel", "components": [{"type": "JumperGameOverV2",
      "coinsText": {"ref": "coins"}, "scoreText": {"ref": "score"}, "bestText": {"ref": "best"}, "gift": {"ref": "gift"},
      "purpleLight": {"ref": "light"}, "purpleLightSpeed": 64}], "children": [
      {"id": "coins", "components": [{"type": "UI.Text"}]}, {"id": "score", "components": [{"type": "UI.Text"}]},
      {"id": "best", "components": [{"type": "UI.Text"}]}, {"id": "gift"}, {"id": "light"}]}]})");
  ASSERT_NE(panel, nullptr);
  Step();
  auto* over = panel->GetComponent<JumperGameOverV2>();
  EXPECT_EQ(over->coinsText->text, "4");
  EXPECT_EQ(over->scoreText->text, "12");
  EXPECT_EQ(over->bestText->text, "Best: 10");
  EXPECT_EQ(SavedData::GetInt("JumperHighscoreV2", 0), 12);
  EXPECT_FALSE(over->gift->activeSelf());
  EXPECT_FALSE(over->purpleLight->activeSelf());
  over->Back();
  EXPECT_TRUE(game->goBack);
  EXPECT_FALSE(panel->activeSelf());
}

// The debug console's end of level wins at once with the next room item.
TEST_F(JumperScenePartsTest, DebugEndLevelWinsAtOnce) {
  SavedData::SetJSON("GiftList", R"({"list":[]})");
  JumperControllerV2* game = Jumper();
  game->DebugEndLevel();
  EXPECT_EQ(game->state, JumperState::WIN);
  EXPECT_TRUE(game->giftCollected);
  EXPECT_EQ(SavedData::GetInt("MinigameLevel", 0), 1);
}

}  // namespace
