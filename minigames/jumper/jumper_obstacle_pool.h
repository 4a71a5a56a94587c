#pragma once

#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "minigames/jumper/jumper_obstacle.h"
#include "minigames/jumper/jumper_pools.h"

/// The Jumper's obstacles: one template per stage (0, 1, 2) and one pool per template, whose objects live
/// under this object; an obstacle given back stops its crossing. Content field: "obstacles" (templates).
class JumperObstaclePool : public engine::Component {
 public:
  std::vector<engine::Prefab> obstacles;
  JumperPools<JumperObstacle> Pool;

  void Load(const engine::Values& values) override { values.Get("obstacles", obstacles); }
  void Awake() override;
};
