/*
 * Runs a menu badge as a small state machine: Show and Hide only set the state and its starting
 * values, and Update moves the scale frame by frame. The scale and its velocity carry over between
 * frames, so growing and shrinking are one continuous damped motion. Once the badge is grown, the
 * separate LerpScale takes over with the pulse.
 */
#include "house/menus/new_item_notification.h"

#include <algorithm>
#include <cmath>

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/render/sprite_table.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"
#include "house/menus/menu_keys.h"
#include "shell/audio/sound_controller.h"
#include "shell/effects/lerp_scale.h"

using Pipwick::SavedData;

void NewItemNotification::Load(const engine::Values& v) {
  v.Get("placeholder", placeholder);
  v.Get("lerpScale", lerpScale);
  v.Get("smoothTime", smoothTime);
  v.Get("endScale", endScale);
}

void NewItemNotification::Awake() {
  state = NotificationState::CanBeEnabled;
  ResetScale();
}

void NewItemNotification::Show(NotificationType type, const std::string& picture) {
  if (SoundController* sounds = SoundController::instance()) sounds->PlaySound(Sounds::NotificationOn);
  notificationType = type;
  sprite = picture;
  SetImage();
  // Also clears the velocity left by an unfinished shrink, which would otherwise carry into the
  // new growth.
  ResetScale();
  state = NotificationState::Enabled;
}

void NewItemNotification::Hide() {
  sprite.clear();
  if (lerpScale) lerpScale->EndLerp();
  state = NotificationState::Disabled;
}

void NewItemNotification::HidePermanent() {
  // Has to come from the placeholder's own sprite, since Hide clears only the badge's field and
  // leaves the picture visible while it shrinks.
  if (placeholder && !placeholder->sprite.empty()) SavedData::SetInt(MenuKeys::Notif(placeholder->sprite), 1);
  Hide();
}

void NewItemNotification::SetImage() {
  if (!placeholder) return;
  placeholder->sprite = sprite;
  engine::SpriteInfo info;
  if (sprite.empty() || !engine::SpriteTable::Find(sprite, info) || info.width <= 0 || info.height <= 0) return;
  // The tighter side decides: 400 x 300 gives min(0.333, 0.25) = 0.25, hence 100 x 75. Smaller
  // pictures are enlarged the same way.
  float factor = std::min(CONST_MAX_SIZE / info.height, CONST_MAX_SIZE / info.width);
  if (auto* rect = placeholder->GetComponent<engine::RectTransform>())
    rect->sizeDelta = {std::floor(factor * info.width), std::floor(factor * info.height)};
}

void NewItemNotification::ResetScale() {
  scale = 0;
  velocity = 0;
  ApplyScale();
}

bool NewItemNotification::PulseRunning() const { return lerpScale && lerpScale->lerpState != LerpState::Neutral; }

void NewItemNotification::ApplyScale() { transform()->SetLocalScale({scale, scale, scale}); }

void NewItemNotification::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  if (state == NotificationState::Enabled) {
    if (PulseRunning()) return;
    scale = engine::Mathf::SmoothDamp(scale, endScale, velocity, smoothTime, dt);
    ApplyScale();
    // Smooth damping slows as it nears its target, so the pulse starts within 0.01 of it, at 1.19
    // for an endScale of 1.2.
    if (scale >= endScale - 0.01f && lerpScale) lerpScale->StartLerp();
  } else if (state == NotificationState::Disabled) {
    scale = engine::Mathf::SmoothDamp(scale, 0, velocity, smoothTime, dt);
    // Cuts off the slow tail of the shrink; the new state then leaves Update idle until the next
    // Show or Hide.
    if (scale <= 0.05f) {
      scale = 0;
      state = NotificationState::CanBeEnabled;
    }
    ApplyScale();
  }
}
