#pragma once

#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "minigames/merging/display_base.h"

/// The hint bubble's three pictures: the two parents and the kind they make.
///
/// Content fields: "animal1", "animal2", "result" (sprite renderers).
class MatchingHintObject : public DisplayBase {
 public:
  engine::Ref<engine::SpriteRenderer> animal1;
  engine::Ref<engine::SpriteRenderer> animal2;
  engine::Ref<engine::SpriteRenderer> result;

  void Load(const engine::Values& values) override {
    values.Get("animal1", animal1);
    values.Get("animal2", animal2);
    values.Get("result", result);
  }
};
