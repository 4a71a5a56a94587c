#pragma once

#include <memory>

#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/selectable.h"

/// Marks a picture's paintable area: the collider inside which a stroke sounds. Content field:
/// "drawAreaCollider" (the object's own 2D collider when left out).
class PictureDrawArea : public engine::Component {
 public:
  engine::Ref<engine::Collider2D> drawAreaCollider;
  void Load(const engine::Values& values) override;
  void Awake() override;
};

/// One entry of the palette. At start its button's tints become normal = the colour, highlighted =
/// colour × 1.1, pressed = colour × 0.9, selected = the colour, disabled = colour × 0.8 (all four channels;
/// multiplier and fade kept), and entry 7 takes the palette mark. A tap chooses its colour
/// (`ColoringController::ChoosePaletteColor`). Content fields: "btn" (the object's own button when left out),
/// "color", "index".
class ColoringPalette : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;
  engine::Color color = engine::Color::white();
  int index = 0;
  void Load(const engine::Values& values) override;
  void Start() override;
};

/// Stretches the background over the view every frame: with w = 2 × orthographic size × aspect, the scale
/// is (w × the picture's width ÷ its height ÷ 100, 2 × orthographic size, 1), the x scale raised to w when
/// smaller. Content fields: "tex" (a sprite of the packaged table), "gameCam" (the main camera when left out).
class ColoringBackground : public engine::Component {
 public:
  std::shared_ptr<const engine::Texture2D> tex;
  engine::Ref<engine::Camera> gameCam;
  void Load(const engine::Values& values) override;
  void Update() override;
};
