#pragma once

#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"

/// The lawn around the garden bed: when it starts it cuts the area from `startPos` to `endPos` (world x, y)
/// into `verticalSliceCount` rows by `horizontalSliceCount` columns and puts `grassCountPerChunk` tufts in
/// each cell, at uniformly random points of the cell and the spawner's depth, each a copy of a uniformly
/// chosen template, unrotated, under the spawner (228 tufts with the defaults). Nothing without templates.
///
/// Content fields: "startPos", "endPos", "grassTemplates", "grassCountPerChunk", "verticalSliceCount",
/// "horizontalSliceCount".
class GrassSpawner : public engine::Component {
 public:
  engine::Vector3 startPos;
  engine::Vector3 endPos;
  std::vector<engine::Prefab> grassTemplates;
  int grassCountPerChunk = 4;
  int verticalSliceCount = 3;
  int horizontalSliceCount = 19;

  void Start() override;
  void Load(const engine::Values& values) override;
};
