#pragma once

#include <vector>

#include "engine/game_object.h"

/// Pops a group of interface elements in at random moments: when it starts, each element of `objList`
/// starts its `LerpScale` pop-in and its `LerpColor` blink after one delay drawn uniformly from
/// [`minDelay`, `maxDelay`] for that element.
class AnimatedImage : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objList;
  float minDelay = 0;
  float maxDelay = 1;

  void Load(const engine::Values& values) override;
  void Start() override;
};
