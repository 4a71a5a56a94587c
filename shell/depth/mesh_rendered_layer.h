#pragma once

#include "engine/game_object.h"

/// Puts the object's mesh in its place among the sprites: when it starts, the sorting order of its
/// `MeshRenderer` becomes `orderInLayer`. Content field: "orderInLayer".
class MeshRenderedLayer : public engine::Component {
 public:
  int orderInLayer = 0;

  void Load(const engine::Values& values) override;
  void Start() override;
};
