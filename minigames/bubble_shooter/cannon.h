#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"

namespace engine {
class Animator;
class Camera;
class LineRenderer;
}  // namespace engine

namespace BubbleShooter {

class Bubble;

enum class CannonState { Idle = 0, Shooting = 1, Reloading = 2, Loaded = 3, Switching = 4 };

/// The cannon the player aims with a finger: the barrel faces the finger (±80°), the trajectory line shows
/// where a shot goes (mirrored at the side walls, at most 4 hits, ending at the first bubble), and lifting
/// the finger shoots the loaded bubble, unless it is over an interface element. Touches below the cannon's y + 1 are cancelled. The aiming hint turns
/// back and forth until the first aim. Its single instance is `Instance`.
///
/// Content fields: "cannonMovingPart", "bubblePoint" (transforms), "trajectoryLine" (ref to a LineRenderer),
/// "ghostBall", "aimHint" (refs), "shootParticle" (template), "animator" (ref), "shootForce" (10),
/// "startRot" (−15), "shootSound", "camera" (ref).
class Cannon : public engine::Component, public ITouchHolder {
 public:
  static Cannon* Instance();

  static constexpr float CANCEL_ABOVE = 1.0f;
  static constexpr float CAST_DISTANCE = 100.0f;
  static constexpr float CAST_RADIUS = 0.46f;  // × the marker's x scale
  /// Every physics layer but 8 and 16 (the loaded and flying bubbles' layer among them).
  static constexpr int TRAJECTORY_MASK = ~((1 << 8) | (1 << 16));

  CannonState state = CannonState::Idle;
  engine::Transform* cannonMovingPart = nullptr;
  engine::Transform* bubblePoint = nullptr;
  engine::Ref<engine::LineRenderer> trajectoryLine;
  engine::Ref<engine::GameObject> ghostBall;
  engine::Ref<engine::GameObject> aimHint;
  engine::Prefab shootParticle;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Camera> camera;
  float shootForce = 10;
  float startRot = -15;
  engine::AudioClip shootSound;
  bool hintShowing = true;
  PipTouchPtr touch;

  void SetTouch(const PipTouchPtr& record) override { touch = record; }
  /// Shoots the loaded bubble: only when `Loaded`, holding a bubble and the supply idle. False when refused.
  bool Shoot();
  /// Turns the barrel toward `target` as seen from the cannon (clamped to ±80°): the trajectory's angle.
  void FacePoint(engine::Vector3 target);
  void MakeTrajectory();
  /// Loads `bubble` at the muzzle (`Loaded`); null leaves the cannon `Idle`.
  void SetBubble(Bubble* bubble);
  void StartSwitch(bool clearReference);
  CannonState GetState() const { return state; }
  void SetState(CannonState s) { state = s; }
  Bubble* GetBubble() const;
  engine::Vector3 GetCannonEndPoint() const;
  /// The trajectory's points as last drawn (the muzzle first).
  const std::vector<engine::Vector3>& TrajectoryPoints() const { return points_; }

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RemoveHint();
  engine::Ref<Bubble> currentBubble_;
  std::vector<engine::Vector3> points_;
  engine::Vector3 aim_;
};

}  // namespace BubbleShooter
