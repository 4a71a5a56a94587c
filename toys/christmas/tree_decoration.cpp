/*
 * Drags one decoration with the finger that pressed it and decides on release whether it stays or
 * flies home. The press records the grip offset and the finger's id, `Update` follows that finger
 * while `touching` is set, and the release either drops the object in front or hands it to
 * `ReturnToOrigin`. The transform moves first and `SyncRect` then brings the rectangle after it; a
 * new parent needs that call too.
 */
#include "toys/christmas/tree_decoration.h"

#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/motion.h"
#include "engine/ui/rect_transform.h"
#include "toys/christmas/christmas_tree.h"

void TreeDecoration::Play(const engine::AudioClip& clip) {
  // The sound comes from an `AudioSource` on the placed decorations' object, so without that
  // object the decoration stays silent.
  if (!placedDecorationTransform || !clip) return;
  if (auto* source = placedDecorationTransform->GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void TreeDecoration::MoveTo(engine::Vector3 at) {
  transform()->SetPosition(at);
  SyncRect();
}

void TreeDecoration::SyncRect() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  // The pivot's screen point moves by the parent's screen scale per unit of anchored position.
  engine::RectTransform::Frame frame = engine::RectTransform::FrameOf(gameObject());
  // Dividing by the object's own scale leaves the parent's: a frame scale of 3 over a local scale
  // of 1.5 gives 2, so a pivot 10 away shifts `anchoredPosition` by 5. A zero scale on either axis
  // ends the method before it is divided by.
  engine::Vector3 own = transform()->localScale();
  float sx = own.x != 0 ? frame.scale.x / own.x : 0;
  float sy = own.y != 0 ? frame.scale.y / own.y : 0;
  if (sx == 0 || sy == 0) return;
  engine::Vector3 at = transform()->position();
  rect->anchoredPosition = rect->anchoredPosition + engine::Vector2{(at.x - frame.origin.x) / sx, (at.y - frame.origin.y) / sy};
}

void TreeDecoration::FollowPointer(engine::Vector2 pointer) {
  // Pointer and offset both have z 0, so dragging flattens the object to z 0 and the drop has to
  // assign a depth again.
  MoveTo(engine::Vector3{pointer.x, pointer.y, 0} - touchOffset);
}

void TreeDecoration::OnPointerDown(engine::PointerEventData& data) {
  engine::Vector3 at = transform()->position();
  // Pressed at x 110 with the object at 100, the offset is 10; a pointer at 150 then puts the
  // object at 140, and it does not jump under the finger.
  touchOffset = {data.position.x - at.x, data.position.y - at.y, 0};
  Play(decorationPickedUpClip);
  if (placedDecorationTransform) {
    transform()->SetParent(placedDecorationTransform->transform());
    transform()->SetAsLastSibling();
    SyncRect();
  }
  touching = true;
  pointerId_ = data.pointerId;
}

void TreeDecoration::Update() {
  if (!touching) return;
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.fingerId == pointerId_) FollowPointer(touch.position);
}

void TreeDecoration::OnPointerUp(engine::PointerEventData& data) {
  // Applied before the overlap test, which must judge the release point and not the position from
  // the last `Update`.
  if (touching) FollowPointer(data.position);
  touching = false;
  engine::Vector3 at = transform()->position();
  if (!engine::Physics2D::OverlapPoint({at.x, at.y})) {
    if (decorationBoxTransform) transform()->SetParent(decorationBoxTransform->transform());
    SyncRect();
    ReturnToOrigin(false);
    return;
  }
  transform()->SetAsLastSibling();
  MoveTo({at.x, at.y, ChristmasTree::GetNewPosZ()});
  Play(decorationPlacedClip);
}

void TreeDecoration::ReturnToOrigin(bool instant) {
  if (!placeholder) return;
  engine::Vector3 target = placeholder->transform()->position();
  if (instant) {
    engine::Motion::Stop(gameObject());
    MoveTo(target);
    return;
  }
  engine::Motion::MoveTo(gameObject(), engine::MotionArgs().amount(target).speed(speed).easeType(engine::Ease::OutCubic)
                                           .onUpdate([self = engine::Ref<TreeDecoration>(this)] {
                                             if (self) self->SyncRect();
                                           }));
}

void TreeDecoration::Load(const engine::Values& v) {
  v.Get("index", index);
  v.Get("speed", speed);
  v.Get("placeholder", placeholder);
  v.Get("decorationBoxTransform", decorationBoxTransform);
  v.Get("placedDecorationTransform", placedDecorationTransform);
  v.Get("decorationPickedUpClip", decorationPickedUpClip);
  v.Get("decorationPlacedClip", decorationPlacedClip);
  v.Get("origin", origin);
}
