/*
 * Sorts the touches on one strip item into taps, upward or downward pulls and sideways drags.
 * OnTouch resets the travel sums, Update adds each frame's movement to them, and the controller is
 * called once the gesture is clear. Clearing touch ends the item's part, so one touch acts at most
 * once.
 */
#include "minigames/hats/postcard_sticker.h"

#include <cmath>

#include "engine/content.h"
#include "engine/device.h"
#include "engine/physics2d/collider2d.h"
#include "minigames/hats/postcard_controller.h"

void PostcardSticker::Load(const engine::Values& v) {
  v.Get("index", index);
  v.Get("img", img);
  v.Get("btn", btn);
  v.Get("adLock", adLock);
}

void PostcardSticker::Start() {
  if (!GetComponent<engine::BoxCollider2D>()) gameObject()->AddComponent<engine::BoxCollider2D>();
  maxDiff = 40;
}

void PostcardSticker::OnTouch(const PipTouchPtr& record) {
  diffX = diffY = 0;
  touch = record;
  if (touch) previous_ = touch->touch.position;
}

void PostcardSticker::Update() {
  if (!touch) return;
  PostcardController* game = PostcardController::instance();
  const engine::Vector2 now = touch->touch.position;
  // Absolute steps are summed, so 30 pixels up and 30 back count as 60 and are no longer a tap.
  diffX += std::fabs(now.x - previous_.x);
  diffY += std::fabs(now.y - previous_.y);
  previous_ = now;
  const bool ended = touch->touch.phase == engine::TouchPhase::Ended || touch->touch.phase == engine::TouchPhase::Canceled ||
                     !touch->active;
  const bool locked = game && game->IsLocked(index);
  if (ended) {
    const bool tap = !touch->canceled && diffX <= maxDiff && diffY <= maxDiff;
    touch = nullptr;
    if (!tap || !game) return;
    if (locked) {
      game->StickerUnlock(index);
      game->DisableScroll();
    } else {
      game->CreateStamp(index, engine::Vector2{static_cast<float>(engine::Screen::width()) * 0.5f,
                                               static_cast<float>(engine::Screen::height()) * 0.5f});
    }
    return;
  }
  // The sums never shrink during a touch: once diffX reaches maxDiff, the gesture cannot become a
  // pull.
  if (!locked && game && diffY > maxDiff && diffX < maxDiff) {
    PipTouchPtr record = touch;
    touch = nullptr;
    game->CreateStamp(index, record);
  }
}
