/*
 * Wires the seed packs to the planting callback and flies a picture of a won pack from the
 * screen's corner to its place. AddAnimatedSeedPack sets up the picture, records the index and
 * starts DelayedMovement, which reads that index back after the wait and leaves the movement to
 * the tween in flight_. PlaceOnScreen works in screen pixels throughout, so the popup may still
 * change size during the flight.
 */
#include "toys/garden/seed_window.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/tween/easing.h"
#include "engine/ui/rect_transform.h"
#include "house/ui/popup_controller.h"

namespace {

/// Moves the rectangle so that its pivot lies on `screen` (pixels).
void PlaceOnScreen(engine::RectTransform* rect, engine::Vector2 screen) {
  if (!rect) return;
  engine::Vector2 perUnit = rect->ScreenScale();
  engine::Vector3 own = rect->transform()->localScale();
  // The parent's pixels per unit: the picture's own scale does not move its pivot.
  float sx = own.x != 0 ? perUnit.x / own.x : perUnit.x;
  float sy = own.y != 0 ? perUnit.y / own.y : perUnit.y;
  // The pixels still to go are divided by the parent's scale: with a total scale of 3 and an own
  // scale of 1.5 the parent gives 2, so 100 pixels add 50 to anchoredPosition.
  engine::Vector2 delta = screen - engine::RectTransform::FrameOf(rect->gameObject()).origin;
  // An axis scaled to 0 stays put instead of dividing by zero.
  if (sx != 0) rect->anchoredPosition.x += delta.x / sx;
  if (sy != 0) rect->anchoredPosition.y += delta.y / sy;
}

}  // namespace

void GardenSeedWindow::Load(const engine::Values& v) {
  v.Get("seedPacks", seedPacks);
  v.Get("movingPack", movingPack);
}

void GardenSeedWindow::InitWindow(std::function<void(GardenPlantType)> callback) {
  engine::Ref<GardenSeedWindow> self(this);
  for (auto& pack : seedPacks) {
    if (!pack) continue;
    pack->SetCallback([self, callback](GardenPlantType plant) {
      if (callback) callback(plant);
      // Tested after the callback, which may have taken the window down.
      if (!self) return;
      if (auto* popup = self->gameObject()->GetComponentInParent<PopupController>()) popup->Close(false);
    });
  }
}

void GardenSeedWindow::AddAnimatedSeedPack(int seedPackIndex) {
  if (seedPackIndex < 0 || seedPackIndex >= static_cast<int>(seedPacks.size()) || !seedPacks[static_cast<size_t>(seedPackIndex)]) {
    engine::Log::Warning("GardenSeedWindow::AddAnimatedSeedPack: no seed pack " + std::to_string(seedPackIndex) + " (" +
                         std::to_string(seedPacks.size()) + " packs); nothing flies in");
    return;
  }
  if (!movingPack || !gameObject()->activeInHierarchy()) {
    engine::Log::Info("GardenSeedWindow::AddAnimatedSeedPack: the window is not open; pack " +
                      std::to_string(seedPackIndex) + " is not shown flying in");
    return;
  }
  GardenSeedPack* pack = seedPacks[static_cast<size_t>(seedPackIndex)].get();
  if (pack->packImage) movingPack->sprite = pack->packImage->sprite;
  movingPack->gameObject()->SetActive(true);
  PlaceOnScreen(movingPack->GetComponent<engine::RectTransform>(), {0, 0});
  movingPackIndex = seedPackIndex;
  // A flight still under way would keep steering the shared picture and hide it on landing, while
  // the new one waits in the corner.
  if (flight_) flight_.Kill();
  StartCoroutine(DelayedMovement());
}

engine::Routine GardenSeedWindow::DelayedMovement() {
  // The window may still be growing in: the picture is kept on the corner and steered on the screen, its
  // target read afresh every frame.
  engine::Ref<engine::RectTransform> rect(movingPack ? movingPack->GetComponent<engine::RectTransform>() : nullptr);
  for (double waited = 0; waited < FLY_DELAY; waited += engine::Time::deltaTime()) {
    if (rect) PlaceOnScreen(rect.get(), {0, 0});
    co_await engine::NextFrame{};
  }
  // Checked after the wait, because the picture, the list or the index can have changed meanwhile.
  if (!movingPack || movingPackIndex < 0 || movingPackIndex >= static_cast<int>(seedPacks.size())) co_return;
  GardenSeedPack* pack = seedPacks[static_cast<size_t>(movingPackIndex)].get();
  engine::GameObject* target = pack && pack->packImage ? pack->packImage->gameObject() : (pack ? pack->gameObject() : nullptr);
  if (!target) co_return;
  engine::Ref<engine::GameObject> to(target);
  engine::Ref<engine::Image> picture = movingPack;
  flight_ = engine::Tweens::Value(this, 0.0f, 1.0f, FLY_TIME,
                                  [rect, to](float f) {
                                    if (!rect || !to) return;
                                    engine::Vector2 end = engine::RectTransform::FrameOf(to.get()).origin;
                                    // The flight starts at the origin, so the place is the pack's
                                    // position times f: for a pack at (800, 400), f 0.5 gives
                                    // (400, 200). Ease-in-back first takes f below 0, which dips
                                    // the picture past the corner.
                                    PlaceOnScreen(rect.get(), {end.x * f, end.y * f});
                                  })
                .SetEase(engine::Ease::InBack)
                .OnComplete([picture] {
                  if (picture) picture->gameObject()->SetActive(false);
                });
}
