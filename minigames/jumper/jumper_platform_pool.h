#pragma once

#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "minigames/jumper/jumper_platform_v2.h"
#include "minigames/jumper/jumper_pools.h"

/// The Jumper's platforms: one template per kind (0 stable, then the other kinds in order; kind 3 never
/// carries a coin and the highest kind never lies on the path) and one pool per template, whose objects
/// live under this object. Content field: "platforms" (templates).
class JumperPlatformPool : public engine::Component {
 public:
  std::vector<engine::Prefab> platforms;
  JumperPools<JumperPlatformV2> Pool;

  void Load(const engine::Values& values) override { values.Get("platforms", platforms); }
  void Awake() override { Pool.Build(platforms, transform()); }
};
