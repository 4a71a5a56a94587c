#pragma once

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

/// One paintable region of a picture: its line art over a colour texture that the brush strokes are drawn
/// into.
///
/// At start its z becomes −0.1 × its index among its siblings (later siblings lie in front); the render
/// texture `rt` is made at the line art's size without a depth buffer, named after the object followed by
/// " Render Texture", cleared to white and given to the renderer's material as "_ColorTex", with the line
/// art as the main texture. Every frame (unless `customScale`, or without line art) the object is scaled
/// to (width ÷ 100, height ÷ 100, 1): 100 pixels to a world unit.
///
/// Content fields: "texture" (the line art: a sprite of the packaged sprite table), "rend" (the region's
/// mesh renderer; the object's own when left out), "customScale".
class ColoringPart : public engine::Component {
 public:
  std::shared_ptr<const engine::Texture2D> texture;
  engine::Ref<engine::MeshRenderer> rend;
  std::shared_ptr<engine::RenderTexture> rt;
  bool customScale = false;

  /// Sets every pixel of the colour texture to `color` (the bucket, `Clear`); nothing before start.
  void Fill(engine::Color color);

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
};
