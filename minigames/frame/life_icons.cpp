/*
 * Sets the starting lives from the icons in the scene and removes an icon when a life is used,
 * either at once or by a fade spread over frames.
 */
#include "minigames/frame/life_icons.h"

#include "ads/ad_services.h"
#include "engine/time.h"

int LifeIcons::StartLives(const std::vector<engine::Ref<engine::Image>>& icons) {
  if (!Pipwick::AdServices::RewardedAdsEnabled()) return static_cast<int>(icons.size());
  for (const auto& icon : icons)
    if (icon) icon->gameObject()->SetActive(false);
  return 0;
}

void LifeIcons::Hide(const std::vector<engine::Ref<engine::Image>>& icons, int index) {
  if (index < 0 || index >= static_cast<int>(icons.size()) || !icons[static_cast<size_t>(index)]) return;
  icons[static_cast<size_t>(index)]->gameObject()->SetActive(false);
}

engine::Routine LifeIcons::Fade(engine::Ref<engine::Image> icon, std::function<void()> done) {
  while (icon && icon->color.a > 0) {
    co_await engine::NextFrame{};
    // The icon may be destroyed during the wait, so it is checked again before use; `done` still
    // runs after this break.
    if (!icon) break;
    float dt = static_cast<float>(engine::Time::deltaTime());
    // At 64 frames a second alpha drops by about 0.039 a frame, so a full icon takes 26 frames.
    icon->color.a -= FADE_ALPHA_SPEED * dt;
    icon->transform()->SetLocalScale(icon->transform()->localScale() * (1 + FADE_SCALE_SPEED * dt));
  }
  if (done) done();
}
