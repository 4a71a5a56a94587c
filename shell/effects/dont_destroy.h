#pragma once

#include "engine/game_object.h"

/// Keeps the first object with its tag across scene loads: when created, if fewer than two objects carry
/// the tag it survives scene loads; otherwise (a copy arriving with a later scene) it is destroyed at once.
class DontDestroy : public engine::Component {
 public:
  void Awake() override;
};
