/*
 * Scatters grass over a rectangle once, at start, by walking a grid and drawing random points
 * inside each cell, which spreads the tufts more evenly than drawing over the whole area.
 */
#include "toys/garden/garden_grass_spawner.h"

#include "engine/random.h"

void GrassSpawner::Load(const engine::Values& v) {
  v.Get("startPos", startPos);
  v.Get("endPos", endPos);
  v.Get("grassTemplates", grassTemplates);
  v.Get("grassCountPerChunk", grassCountPerChunk);
  v.Get("verticalSliceCount", verticalSliceCount);
  v.Get("horizontalSliceCount", horizontalSliceCount);
}

void GrassSpawner::Start() {
  // Both slice counts are divisors below, so zero must leave here.
  if (grassTemplates.empty() || verticalSliceCount <= 0 || horizontalSliceCount <= 0) return;
  float cellW = (endPos.x - startPos.x) / static_cast<float>(horizontalSliceCount);
  float cellH = (endPos.y - startPos.y) / static_cast<float>(verticalSliceCount);
  float z = transform()->position().z;
  for (int row = 0; row < verticalSliceCount; ++row)
    for (int column = 0; column < horizontalSliceCount; ++column)
      for (int i = 0; i < grassCountPerChunk; ++i) {
        // With x from -1.9 to 1.9 and 19 columns a cell is 0.2 wide, so column 3 draws between
        // -1.3 and -1.1.
        float x = startPos.x + cellW * (static_cast<float>(column) + engine::Random::Range(0.0f, 1.0f));
        float y = startPos.y + cellH * (static_cast<float>(row) + engine::Random::Range(0.0f, 1.0f));
        const engine::Prefab& tuft =
            grassTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(grassTemplates.size())))];
        if (engine::GameObject* go = engine::Content::Instantiate(tuft, engine::Vector3{x, y, z}, transform()))
          go->transform()->SetRotation(engine::Quaternion::Identity());
      }
}
