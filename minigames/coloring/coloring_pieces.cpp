/*
 * Three small components that surround a picture: one finds the collider of the paintable area,
 * one ties a palette button to the shared controller, and one fits the background to the camera
 * view. The palette looks the controller up at each use and skips the call when there is none.
 */
#include "minigames/coloring/coloring_pieces.h"

#include <algorithm>
#include <string>

#include "engine/content.h"
#include "engine/render/sprite_table.h"
#include "minigames/coloring/coloring_controller.h"

namespace {
// Alpha is scaled too and nothing is clamped here: a channel of 1 times 1.1 gives 1.1.
engine::Color Times(engine::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
}  // namespace

void PictureDrawArea::Load(const engine::Values& v) { v.Get("drawAreaCollider", drawAreaCollider); }

void PictureDrawArea::Awake() {
  if (!drawAreaCollider) drawAreaCollider = gameObject()->GetComponent<engine::Collider2D>();
}

void ColoringPalette::Load(const engine::Values& v) {
  v.Get("btn", btn);
  v.Get("color", color);
  v.Get("index", index);
}

void ColoringPalette::Start() {
  if (!btn) btn = gameObject()->GetComponent<engine::Button>();
  if (btn) {
    engine::ColorBlock tints = btn->colors;
    tints.normalColor = color;
    tints.highlightedColor = Times(color, 1.1f);
    tints.pressedColor = Times(color, 0.9f);
    tints.selectedColor = color;
    tints.disabledColor = Times(color, 0.8f);
    btn->colors = tints;
    // The handler outlives this call, so it keeps a Ref and tests it on every tap.
    engine::Ref<ColoringPalette> self(this);
    btn->onClick.Add([self] {
      if (auto* game = ColoringController::instance(); game && self) game->ChoosePaletteColor(*self, true);
    });
  }
  if (index == 7)
    if (auto* game = ColoringController::instance()) game->ChoosePaletteColor(*this, false);
}

void ColoringBackground::Load(const engine::Values& v) {
  std::string sprite;
  if (v.Get("tex", sprite) && !sprite.empty()) tex = engine::SpriteTable::Pixels(sprite);
  v.Get("gameCam", gameCam);
}

void ColoringBackground::Update() {
  engine::Camera* cam = gameCam ? gameCam.get() : engine::Camera::main();
  if (!cam || !tex) return;
  const float h = 2 * cam->orthographicSize;
  const float w = h * cam->aspect();
  // With orthographic size 5 and aspect 1.5, h is 10 and w is 15; a 200 × 100 picture gives x =
  // 0.3, so the scale becomes (15, 10, 1).
  float x = w * static_cast<float>(tex->width()) / static_cast<float>(tex->height()) / 100.0f;
  transform()->SetLocalScale({std::max(x, w), h, 1});
}
