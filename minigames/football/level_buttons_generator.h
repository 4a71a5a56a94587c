#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

/// The debug level picker of the football scene: one button per level template packaged in
/// `generatedPath`, in name order. The template button `level` serves the first level and a copy under
/// `root` is made for each further one; each label reads "Level: " + the name without its last 7
/// characters (a name of 7 characters or fewer shows whole), and the picker grows by each copy's height +
/// 20. A click saves the text "TestLevelToPlay" = the level's name and reloads the active scene.
///
/// Content fields: "level" (the button; its label is the first text below it), "root", "generatedPath",
/// "rect" (the picker's rectangle, this object's when missing).
class LevelButtonsGenerator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> level;
  engine::Ref<engine::GameObject> root;
  std::string generatedPath = "Generated";
  std::vector<std::string> levels;
  engine::Ref<engine::RectTransform> rect;

  /// The label shown for a level named `name`.
  static std::string Label(const std::string& name);
  /// A level's button was clicked.
  void Choose(const std::string& name);

  void Load(const engine::Values& values) override;
  void Start() override;
};
