#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"

/// A floor shadow under a house object. After every frame step it stands on the floor below its target,
/// `offset` above the floor and 0.01 behind the target, under the house's shadow parent. Its sprite (if
/// any) shows exactly while the target's object is active; once the target is gone the sprite is hidden,
/// or a shadow without a sprite removes its own object.
///
/// Content fields: "offset", "target" (the followed object; the shadow's parent when not set),
/// "updatePos" (kept for content; the position is followed either way).
class Shadow : public engine::Component {
 public:
  float offset = 0;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::SpriteRenderer> sprite;
  bool spriteExists = false;
  bool updatePos = true;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
};
