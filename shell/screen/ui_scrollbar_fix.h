#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"

namespace engine {
class ScrollRect;
class Scrollbar;
}  // namespace engine

/// Keeps a scroll view in step with its scroll bar: every frame the view's normalised position becomes
/// (0, scrollbar value − handle size / 2).
class UIScrollbarFix : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::Scrollbar> scrollbar;

  void Load(const engine::Values& values) override;
  void Update() override;
};
