#pragma once

#include "engine/game_object.h"

/// A side of the view.
enum class Direction { Right = 0, Left = 1 };

/// Puts its object on the left or right edge of the main camera's view when it starts (y and z kept).
class PositionAtCameraEdge : public engine::Component {
 public:
  Direction side = Direction::Left;

  void Load(const engine::Values& values) override;
  void Start() override;
};
