/*
 * Checks two garden helpers on real scene objects: a grass spawner has to fill its grid cells
 * evenly, and a stage preview has to write the chosen picture to the right renderers. Each test
 * builds its object from content text and steps the scene so that the components run before it
 * looks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/content.h"
#include "engine/render/renderer.h"
#include "toys/garden/garden_editor_preview.h"
#include "toys/garden/garden_grass_spawner.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector3;

class GardenLawnTest : public toys::testing::ToyFixture {};

TEST_F(GardenLawnTest, TheLawnPutsFourTuftsInEachOfItsThreeByNineteenCells) {
  engine::GameObject* lawn = Instantiate(R"({"objects": [{"name": "Lawn", "position": [0, 0, 0.5], "components": [
      {"type": "GrassSpawner", "startPos": [-1.9, 0, 0], "endPos": [1.9, 0.3, 0],
       "grassTemplates": [{"template": "GardenGrassTuft"}, {"template": "GardenGrassTuft"}]}]}]})",
                                         "Lawn");
  Step();
  // Three rows of 19 cells with four tufts each make 228.
  ASSERT_EQ(lawn->transform()->childCount(), 228);
  int perCell[3][19] = {};
  for (int i = 0; i < lawn->transform()->childCount(); ++i) {
    engine::Transform* t = lawn->transform()->GetChild(i);
    Vector3 p = t->position();
    EXPECT_FLOAT_EQ(p.z, 0.5f) << "at the spawner's depth";
    EXPECT_FLOAT_EQ(t->eulerAngles().z, 0);
    // This inverts the spawner's grid: 3.8 over 19 columns is 0.2 wide and 0.3 over 3 rows is 0.1
    // high, so x -1.25 gives 0.65 / 0.2 = 3.25, column 3.
    int column = static_cast<int>((p.x + 1.9f) / 0.2f), row = static_cast<int>(p.y / 0.1f);
    ASSERT_TRUE(column >= 0 && column < 19 && row >= 0 && row < 3) << p.x << ", " << p.y;
    ++perCell[row][column];
  }
  for (auto& row : perCell)
    for (int n : row) EXPECT_EQ(n, 4);
}

TEST_F(GardenLawnTest, ThePreviewShowsTheChosenStageOnTheRenderersNamedRenderer) {
  engine::GameObject* bed = Instantiate(R"({"objects": [{"name": "Preview", "components": [
      {"type": "EditorGardenToyMain", "sprites": {"stages": ["a1", "a2", "a3", "a4", "a5"]}, "stage": 3}],
      "children": [{"name": "renderer", "components": [{"type": "SpriteRenderer", "sprite": "x"}]},
                   {"name": "renderer", "components": [{"type": "SpriteRenderer", "sprite": "x"}]},
                   {"name": "soil", "components": [{"type": "SpriteRenderer", "sprite": "x"}]}]}]})",
                                        "Preview");
  auto* preview = bed->GetComponent<EditorGardenToyMain>();
  Step();
  auto sprite = [&](int i) { return bed->transform()->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite; };
  EXPECT_EQ(sprite(0), "a3");
  EXPECT_EQ(sprite(1), "a3");
  EXPECT_EQ(sprite(2), "x") << "only the renderers named \"renderer\"";
  preview->stage = 0;
  // The marker differs from all the stage pictures, so a write during the next step would show.
  bed->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite = "kept";
  Step();
  EXPECT_EQ(sprite(0), "kept") << "stage 0 leaves them alone";
  preview->stage = 5;
  // The five pictures are still held and stage 5 is valid, so the empty result comes from the
  // flag.
  preview->hasSprites = false;
  Step();
  EXPECT_EQ(sprite(0), "") << "no plant set: no picture";
}

}  // namespace
