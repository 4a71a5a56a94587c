#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/event_system.h"

/// One decoration of the tree popup, dragged from the box onto the tree picture. A press picks it up (it
/// moves on top of the placed decorations and follows the finger); a release on a collider (the tree
/// picture) leaves it there, 0.01 in front of the last one placed; a release beside the tree sends it
/// back to its box slot at `speed`. Its interface rectangle (where a finger finds it) follows its position.
///
/// Content fields: "index", "speed", "placeholder", "decorationBoxTransform", "placedDecorationTransform"
/// (objects), "decorationPickedUpClip", "decorationPlacedClip" (clips), "origin".
class TreeDecoration : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  int index = 0;
  /// Speed of the flight back to the box, in interface units per second.
  float speed = 500;
  engine::Ref<engine::GameObject> placeholder;
  engine::Ref<engine::GameObject> decorationBoxTransform;
  engine::Ref<engine::GameObject> placedDecorationTransform;
  engine::AudioClip decorationPickedUpClip;
  engine::AudioClip decorationPlacedClip;
  engine::Vector3 origin;
  engine::Vector3 touchOffset;
  bool touching = false;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  /// Back to the box slot's position: at once (running flights stopped), or flying at `speed`.
  void ReturnToOrigin(bool instant);
  /// Places the decoration at a world (screen) point; its interface rectangle, where a finger finds it,
  /// moves along.
  void MoveTo(engine::Vector3 at);
  /// Moves the interface rectangle's pivot onto the decoration's position (after a move or a new parent).
  void SyncRect();

  void Update() override;
  void Load(const engine::Values& values) override;

 private:
  void Play(const engine::AudioClip& clip);
  void FollowPointer(engine::Vector2 pointer);
  /// The finger that picked the decoration up.
  int pointerId_ = 0;
};
