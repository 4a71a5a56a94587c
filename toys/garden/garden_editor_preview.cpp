/*
 * Copies one stage picture of a plant onto child sprite renderers; Load fills the settings, Start
 * gathers the renderers and Update writes to them.
 */
#include "toys/garden/garden_editor_preview.h"

#include <string>

#include "engine/content.h"

void EditorGardenToyMain::Load(const engine::Values& v) {
  hasSprites = v.Get("sprites", sprites);
  v.Get("stage", stage);
}

void EditorGardenToyMain::Collect() {
  plantRenderers.clear();
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (r->gameObject() != gameObject() && r->gameObject()->name() == "renderer") plantRenderers.emplace_back(r);
}

void EditorGardenToyMain::Start() { Collect(); }

void EditorGardenToyMain::Update() {
  if (stage == 0) return;
  if (plantRenderers.empty()) Collect();
  std::string sprite;
  if (hasSprites) {
    // Stages count from 1: with five pictures stage 5 reads index 4, and stage 6 returns before
    // any write.
    if (stage < 1 || stage > static_cast<int>(sprites.stages.size())) return;
    sprite = sprites.stages[static_cast<size_t>(stage - 1)];
  }
  for (auto& r : plantRenderers)
    if (r) r->sprite = sprite;
}
