#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "toys/garden/garden_plant.h"

/// Previews a bed's look at one stage on the scene object: every frame while `stage` is not 0, the child
/// sprite renderers named "renderer" show `stages[stage - 1]` of `sprites` (no sprite when no plant is set; a stage the plant lacks changes nothing),
/// collected when it starts and again while none are found.
///
/// Content fields: "sprites" ({"stages": [...]}), "stage".
class EditorGardenToyMain : public engine::Component {
 public:
  GardenPlantSriptableObject sprites;
  bool hasSprites = false;
  int stage = 1;
  std::vector<engine::Ref<engine::SpriteRenderer>> plantRenderers;

  void Start() override;
  void Update() override;
  void Load(const engine::Values& values) override;

 private:
  void Collect();
};
