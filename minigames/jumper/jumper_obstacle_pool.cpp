/*
 * Builds the obstacle pools, whose callback stops an obstacle's crossing.
 */
#include "minigames/jumper/jumper_obstacle_pool.h"

void JumperObstaclePool::Awake() {
  Pool.Build(obstacles, transform(), [](JumperObstacle* obstacle) { obstacle->StopMoving(); });
}
