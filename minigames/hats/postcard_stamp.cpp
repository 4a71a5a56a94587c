/*
 * Moves a placed stamp with the finger that holds it and decides on release whether it stays.
 * OnTouch stores the touch record and the grab offset, Update follows that record until it ends,
 * and IsOnHat then gives the verdict. A rejected stamp leaves the controller's list before it is
 * destroyed.
 */
#include "minigames/hats/postcard_stamp.h"

#include <algorithm>
#include <limits>

#include "engine/physics2d/physics2d.h"
#include "minigames/hats/postcard_controller.h"
#include "shell/audio/sound_controller.h"

void PostcardStamp::OnTouch(const PipTouchPtr& record) {
  if (!record) return;
  state = State::DRAG;
  touch = record;
  engine::Vector3 p = transform()->position();
  // Grabbed at x 2.5 while standing at 3, the stamp keeps an offset of 0.5 and does not jump to
  // the finger.
  touchOffset = {p.x - touch->pos.x, p.y - touch->pos.y, 0};
  if (auto* game = PostcardController::instance()) game->SortStamps(this);
}

void PostcardStamp::Update() {
  if (!touch) return;
  transform()->SetPosition({touch->pos.x + touchOffset.x, touch->pos.y + touchOffset.y, forceZ});
  // An inactive record also counts as a release, whatever its phase.
  const bool ended = touch->touch.phase == engine::TouchPhase::Ended || touch->touch.phase == engine::TouchPhase::Canceled ||
                     !touch->active;
  if (!ended) return;
  touch = nullptr;
  state = State::NONE;
  if (IsOnHat()) return;
  if (auto* game = PostcardController::instance()) game->RemoveStamp(this);
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::DecorateRemoveItem);
  engine::Destroy(gameObject());
}

bool PostcardStamp::IsOnHat() {
  if (!myCollider) return false;
  // The collider's bounds in world units (the object is not turned).
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  engine::Vector3 s = transform()->lossyScale();
  for (const auto& outline : myCollider->Outlines())
    for (const auto& p : outline.points) {
      minX = std::min(minX, p.x * s.x);
      maxX = std::max(maxX, p.x * s.x);
      minY = std::min(minY, p.y * s.y);
      maxY = std::max(maxY, p.y * s.y);
    }
  // An outline without points leaves the start values, where minX exceeds maxX.
  if (minX > maxX) return false;
  engine::Vector3 at = transform()->position();
  // Its own collider must be off during the query, or the stamp would find itself.
  myCollider->SetEnabled(false);
  bool any = !engine::Physics2D::OverlapBoxAll({at.x, at.y}, {maxX - minX, maxY - minY}, 0).empty();
  myCollider->SetEnabled(true);
  return any;
}

void PostcardStamp::ApplyStamp() { engine::Destroy(gameObject()); }
