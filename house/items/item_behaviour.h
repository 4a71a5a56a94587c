#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/input/camera_movement.h"
#include "shell/input/touch_receivers.h"

class AnimalBehaviour;

/// Where a draggable interface item is: at home, flying home, dragged, or hidden.
enum class ItemState { None = 0, Returning = 1, Dragging = 2, Hidden = 3 };

/// The base of the draggable picture items of the house's interface (the food box, the milk bottle, and
/// the speaker and vegetable items above the house). A touch takes the finger; while dragged the item
/// follows the finger in screen space and pans the house camera near the screen's side edges; when let go
/// or cancelled it flies back to where it started (0.25 s, ease-out-back) and is at home again when that
/// tween completes. The frame step does nothing in the base.
///
/// Content fields: "img" (the item's picture).
class ItemBehaviour : public engine::Component, public ITouchReceiver {
 public:
  /// Screen pixels from a side edge within which a dragged item pans the camera.
  static constexpr float EDGE_WIDTH = CameraMovement::EDGE_MARGIN;
  /// Camera speed at the very edge, in world units per second.
  static constexpr float EDGE_SPEED = CameraMovement::EDGE_SPEED;

  ItemState state = ItemState::None;
  engine::Ref<engine::Image> img;
  PipTouchPtr touch;
  /// The anchored start position (z 0).
  engine::Vector3 initialPos;
  engine::Tween moveTween;

  /// Remembers the anchored start position.
  virtual void Init();
  /// Sends a dragged or returning item home; nothing at home.
  virtual void CancelInteraction();
  /// Takes the finger: state `Dragging`.
  void OnTouch(const PipTouchPtr& touch) override;
  /// State `None`.
  virtual void ClearState();
  /// Cancels a running move, forgets the finger and flies home (state `Returning` until the flight ends).
  virtual void ReturnToOriginalPos();

  void Load(const engine::Values& values) override;

 protected:
  /// The item's pivot on the screen, in pixels.
  engine::Vector2 ScreenPosition() const;
  /// Moves the item so that its pivot is at `screen`.
  void MoveToScreen(engine::Vector2 screen);
  /// Pans the house camera when the finger is near a side edge (this frame's share).
  void ScrollNearEdges(engine::Vector2 finger) const;
  /// Every 2D collider overlapping a 1 × 1 box at the item's screen position projected through the house
  /// camera, in the physics' order. Empty without a camera.
  std::vector<engine::Collider2D*> CollidersUnderItem() const;
  /// The grown pets whose touch collider (tagged `tag`) lies under the item, in the physics' order.
  std::vector<AnimalBehaviour*> PetsUnderItem(const std::string& tag) const;
  engine::RectTransform* rect() const;
};
