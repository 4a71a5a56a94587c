#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

/// The shop panel's scroll view: every activation scrolls back to the start 0.1 s later.
///
/// Content fields: "content" (the scroll content).
class PetsShopUI : public engine::Component {
 public:
  static constexpr double RESET_DELAY = 0.1;
  engine::Ref<engine::RectTransform> content;

  void Load(const engine::Values& values) override;
  void OnEnable() override;
};
