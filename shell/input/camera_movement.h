#pragma once

#include "engine/game_object.h"
#include "shell/input/pip_touch.h"

/// The house camera's sideways pan, on the house's main camera. While it follows a finger the view moves
/// opposite to the finger, one world unit per world unit of finger travel, without inertia; it stops
/// following on the frame the finger lifts (that frame still moves).
class CameraMovement : public engine::Component {
 public:
  bool dragging = false;
  float last_x = 0;  // the finger's previous x relative to the camera (world units)
  PipTouchPtr touch;

  /// Starts following `record` (replacing any finger followed before).
  void BeginDragging(const PipTouchPtr& record);
  /// Moves the camera sideways by `dx`, clamped so that the view stays inside the house's room (no limits
  /// without a house); returns `dx` unchanged.
  float MovePosition(float dx);

  // The pan near the screen's side edges while a finger carries something (a pet, an item, a free toy).
  /// Within this many pixels of a side edge the camera moves towards it, at this many world units a second
  /// at the very edge and proportionally less further in.
  static constexpr float EDGE_MARGIN = 128;
  static constexpr float EDGE_SPEED = 16;
  /// This frame's share of that pan for a carrying finger at screen x (through `MovePosition`); nothing
  /// away from the edges.
  void ScrollNearEdges(float fingerScreenX);

  void Update() override;
};
