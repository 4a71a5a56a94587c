#pragma once

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/object_pool.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "house/pets/animal_dialog.h"
#include "minigames/jumper/jumper_coin_v2.h"
#include "minigames/jumper/jumper_level.h"

/// An obstacle crossing the Jumper's sky between the two lanes (`leftX`, `rightX`), taken from its pool
/// for a row and given back when the rows below it are recycled or the pet is set back.
///
/// `ResetInfo` (also when it first starts) re-arms its coin, draws the wind of its mesh material
/// ("_windSpeed" in [10, 20], "_Curves" in [2, 3.2]), its turn direction and its spin (0.5 to 1.5 degrees a
/// frame), and starts the crossing: from the side it stands on toward the other lane over 12 s (`Slow`),
/// 10 s (`Normal`) or 8 s (`Fast`), easing in with a sine, back and forth for ever, its picture mirrored at
/// each end. Every frame a meteor spins its pivot; a balloon bobs.
///
/// Content fields: "hitEffect" (object), "moveSpeed", "obstacleType", "meshRenderer", "pivot" (object),
/// "attachedCoin", "slowSpeed", "normalSpeed", "fastSpeed".
class JumperObstacle : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hitEffect;
  JumperMoveSpeeds moveSpeed = JumperMoveSpeeds::Normal;
  JumperObstacleType obstacleType = JumperObstacleType::Balloon;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::GameObject> pivot;
  engine::Ref<JumperCoinV2> attachedCoin;
  bool inPool = false;
  engine::ObjectPool<JumperObstacle>* pool = nullptr;
  float slowSpeed = 12;
  float normalSpeed = 10;
  float fastSpeed = 8;
  float cosTime = 0;
  Direction direction = Direction::Right;
  float rotationSpeed = 1;
  /// The lanes' ends (the controller's `leftObstacleSpawn` and `rightObstacleSpawn`).
  float leftX = -20;
  float rightX = 20;

  void ResetInfo();
  /// Back to its pool when out of it (its crossing stopped); else only hidden.
  void ReleaseFromPool();
  /// Mirrors the picture (x scale).
  void FlipObject();
  /// The crossing time of `moveSpeed`.
  float CrossingTime() const;
  bool moving() const { return moveTween_.IsActive(); }
  /// Stops the crossing where it is.
  void StopMoving() { moveTween_.Kill(); }

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { moveTween_.Kill(); }

 private:
  engine::Tween moveTween_;
};
