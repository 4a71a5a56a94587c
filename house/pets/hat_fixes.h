#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"

/// Keeps a hat from being mirrored: after every frame's animation, a local x scale of exactly −1 becomes 1
/// (y and z kept); any other value is left alone.
class HatFlipFix : public engine::Component {
 public:
  void LateUpdate() override;
};

/// Sizes a hat's quad to its picture when it starts: local scale (width / height × 1.5, 1.5, 0) of the
/// main texture of `mRend`'s material (a texture made at run time, else the named picture of the sprite
/// table). Without a renderer or a picture of known size the scale is left alone, with one log line.
///
/// Content fields: "mRend".
class HatScaleFix : public engine::Component {
 public:
  static constexpr float HEIGHT = 1.5f;
  engine::Ref<engine::MeshRenderer> mRend;

  void Load(const engine::Values& values) override;
  void Start() override;
};
