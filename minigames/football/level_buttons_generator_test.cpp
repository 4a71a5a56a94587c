/*
 * Checks the level picker from scene to store: a small JSON scene is loaded, one frame is run, and
 * the generated buttons, their captions and the grown picker are read back. A click is then fired
 * on one button and its choice read from the saved data, so the fixture registers the mini-games'
 * components and initialises the store before the scene loads.
 */
#include "minigames/football/level_buttons_generator.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/saved_data.h"
#include "minigames/minigames_components.h"

namespace {

using Pipwick::SavedData;

class LevelButtonsGeneratorTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterMinigamesComponents();
  }
  void SetUp() override {
    EngineFixture::SetUp();
    SavedData::Init();
  }
};

// One button per packaged level, in name order, the template serving the first; the picker grows by each
// copy's height + 20; a click saves the level's name.
TEST_F(LevelButtonsGeneratorTest, OneButtonPerPackagedLevelAndAClickPicksIt) {
  // `root` names the picker itself and the template is its child, so one search under the picker
  // finds template and copies alike.
  LoadScene(R"({"objects": [{"id": "picker", "name": "Picker", "components": [
      {"type": "UI.RectTransform", "sizeDelta": [300, 100]},
      {"type": "LevelButtonsGenerator", "level": {"ref": "button"}, "root": {"ref": "picker"}}],
    "children": [{"id": "button", "name": "LevelButton", "components": [
      {"type": "UI.RectTransform", "sizeDelta": [300, 80]}, {"type": "UI.Image"}, {"type": "UI.Button"}],
      "children": [{"name": "Label", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Text"}]}]}]}]})",
            "Picker");
  Step();
  auto* picker = engine::GameObject::Find("Picker");
  auto* generator = picker->GetComponent<LevelButtonsGenerator>();
  ASSERT_EQ(generator->levels.size(), 16u);
  EXPECT_EQ(generator->levels.front(), "Level01");
  EXPECT_EQ(generator->levels.back(), "Level16");
  auto buttons = picker->GetComponentsInChildren<engine::Button>();
  ASSERT_EQ(buttons.size(), 16u);
  EXPECT_EQ(buttons[1]->GetComponentInChildren<engine::Text>()->text, "Level: Level02");
  // 16 levels need 15 copies, so the height is 100 + 1500 = 1600.
  EXPECT_FLOAT_EQ(picker->GetComponent<engine::RectTransform>()->sizeDelta.y, 100 + 15 * (80 + 20));
  EXPECT_EQ(LevelButtonsGenerator::Label("Level12_Layout"), "Level: Level12");

  // Index 1 is a copy, so the click shows that a copy carries its own level, not the template's.
  buttons[1]->onClick.Invoke();
  EXPECT_EQ(SavedData::GetString("TestLevelToPlay", ""), "Level02");
}

}  // namespace
