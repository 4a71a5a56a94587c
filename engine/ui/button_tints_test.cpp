/*
 * Builds a button from JSON content and checks that the colours and fade time it names are taken
 * over, while the settings it leaves out keep their defaults.
 */
#include "engine/testing/engine_fixture.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

class ButtonTintsTest : public testing::EngineFixture {};

TEST_F(ButtonTintsTest, ContentSetsTheTintsItNamesAndLeavesTheOthers) {
  GameObject* go = Instantiate(R"({"objects": [{"name": "Swatch", "components": [{"type": "UI.Button",
      "colors": {"normalColor": [1, 0, 0, 1], "pressedColor": [0.5, 0, 0, 1], "fadeDuration": 0.25}}]}]})");
  // Stops the test here on failure, since the next line dereferences the object.
  ASSERT_NE(go, nullptr);
  const ColorBlock& c = go->GetComponent<Button>()->colors;
  EXPECT_EQ(c.normalColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(c.pressedColor, (Color{0.5f, 0, 0, 1}));
  EXPECT_FLOAT_EQ(c.fadeDuration, 0.25f);
  // Compared with a fresh ColorBlock, so the test holds if the default tint changes.
  EXPECT_EQ(c.highlightedColor, ColorBlock().highlightedColor);
  EXPECT_FLOAT_EQ(c.colorMultiplier, 1);
}

}  // namespace
}  // namespace engine
