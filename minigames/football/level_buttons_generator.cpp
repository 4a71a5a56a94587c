/*
 * Builds a list of level buttons when the scene starts and turns a click into a saved choice.
 * Start gathers the level names, reuses the existing button for the first, copies it for the
 * others and connects each to Choose. Choose saves the name before it reloads the scene, so the
 * value is already set when the scene starts again.
 */
#include "minigames/football/level_buttons_generator.h"

#include "engine/content.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/saved_data.h"

std::string LevelButtonsGenerator::Label(const std::string& name) {
  // A name of 10 characters keeps its first 3.
  constexpr size_t suffix = 7;
  return "Level: " + (name.size() > suffix ? name.substr(0, name.size() - suffix) : name);
}

void LevelButtonsGenerator::Load(const engine::Values& v) {
  v.Get("level", level);
  v.Get("root", root);
  v.Get("generatedPath", generatedPath);
  v.Get("rect", rect);
}

void LevelButtonsGenerator::Start() {
  if (!rect) rect = GetComponent<engine::RectTransform>();
  levels.clear();
  // A path without a slash stays whole, since npos + 1 wraps to 0.
  for (const std::string& path : engine::Content::ListTemplates(generatedPath))
    levels.push_back(path.substr(path.find_last_of('/') + 1));
  if (!level) return;
  engine::Ref<LevelButtonsGenerator> self = this;
  for (size_t i = 0; i < levels.size(); i++) {
    engine::GameObject* button = level.get();
    if (i > 0) {
      button = engine::Content::Instantiate(level.get(), root ? root->transform() : level->transform()->parent());
      if (!button) continue;
      auto* copyRect = button->GetComponent<engine::RectTransform>();
      if (rect && copyRect) rect->sizeDelta.y += copyRect->sizeDelta.y + 20;
    }
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->text = Label(levels[i]);
    if (auto* click = button->GetComponent<engine::Button>()) {
      std::string name = levels[i];
      // The handler holds its own copy of the name, so it doesn't depend on the levels vector, and
      // checks self before using it.
      click->onClick.Add([self, name] {
        if (self) self->Choose(name);
      });
    }
  }
}

void LevelButtonsGenerator::Choose(const std::string& name) {
  Pipwick::SavedData::SetString("TestLevelToPlay", name);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}
