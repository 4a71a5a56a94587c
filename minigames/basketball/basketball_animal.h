#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/physics_material.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "minigames/basketball/basketball_animal_animation_list.h"

class BasketballGameController;

enum class BasketballAnimalState {
  Init = 0,
  Ready = 1,             ///< standing in its queue spot
  MoveToTarget = 2,      ///< walking to a spot
  InAir = 3,             ///< fired
  RemoveFromScreen = 4,  ///< missed, lying on the ground
  AddToRow = 5,          ///< scored, falling out of the net
  Removed = 6,           ///< out of play, parked off-screen
  MoveOffScreen = 7,     ///< walking off to the right
};

/// One pet of the basketball queue: parked off-screen on the left, walked to its queue spot on the physics
/// step at 6 units per second, then ready for the cannon. The controller places it (`InitOffSreenPosition`)
/// and sends it to a spot (`SetTarget`, `GoToTarget`). It becomes `Ready` where it stands on its first frame
/// step (once per scene).
///
/// Flight: fired from the cannon it is a bouncy 3D body that may spin in the picture plane. Entering the
/// basket's mouth ("basketLarge", "basketMedium", "basketSmall") and then "reward" scores the level's
/// coins; "Ground" is a miss (the pet lies there, then walks off to the right); leaving a side-wall trigger
/// takes it out of play at once. A scored pet at rest (1.5 s of contact, or no movement between two physics
/// steps) wins the level and joins the end of the queue.
///
/// Content fields: "rb" (the pet's 3D rigid body), "myCollider" (its collider), "shadow" (object),
/// "skeleton", "animList" (the pet's `BasketballAnimalAnimationList`; without one the pet stands ready on its
/// first frame step and plays nothing). Body, collider and list are found on the pet when not given.
class BasketballAnimal : public engine::Component, public engine::ITriggerHandler, public engine::ICollisionHandler {
 public:
  static constexpr float WALK_SPEED = 6;
  static constexpr float GROUND_REST_TIME = 0.5f;
  static constexpr float STUCK_REST_TIME = 1.5f;

  static constexpr float MOVE_FORCE = 40;

  engine::Ref<engine::GameObject> shadow;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::Ref<engine::Rigidbody> rb;
  /// Built by the animation list (owned by it); null before.
  SpineAnimationsController* animController = nullptr;
  engine::Ref<BasketballAnimalAnimationList> animList;
  engine::Ref<engine::Collider> myCollider;
  /// Bouncy, for flight.
  std::shared_ptr<engine::PhysicsMaterial> ball = std::make_shared<engine::PhysicsMaterial>(0.4f, 0.6f);
  /// Plain, for walking.
  std::shared_ptr<engine::PhysicsMaterial> animal = std::make_shared<engine::PhysicsMaterial>(0.6f, 0);
  BasketballAnimalState state = BasketballAnimalState::Init;
  engine::Ref<engine::GameObject> target;
  engine::Vector3 screenLeftPos;
  engine::Vector3 screenRightPos;
  engine::Vector3 targetPos;
  engine::Vector3 beginPos;
  engine::Vector3 startPos;
  float moveTime = 2;
  float moveTimer = 0;
  /// The pet has entered the basket's mouth on this flight.
  bool clearShot = false;
  float collisionStayTimer = 0;
  float stuckStayTimer = 0;
  /// The pet has come to rest.
  bool canSwitchState = false;
  /// The position at the previous physics step.
  engine::Vector3 lastPosStuckCheck;

  /// Parks the pet off-screen on the left, `index` places of 1.8 beyond the edge; state `Init`.
  void InitOffSreenPosition(int index);
  void SetTarget(engine::GameObject* spot);
  /// Walks to the target (kinematic, no gravity): state `MoveToTarget`.
  void GoToTarget(float time = 0);
  /// Standing at its spot with gravity: state `Ready`.
  void ReadyForCannon();
  void SetAnimalMaterial();
  void SetBallMaterial();
  /// Depth and every rotation locked.
  void WalkMode();
  /// Depth and the in-plane rotations locked: the pet may spin in the picture plane.
  void CannonMode();
  /// Fired: state `InAir`, the shadow shown.
  void ShootFromCannon();
  void SetShadowShown(bool shown);
  /// Plays `ani` of the pet's set (nothing before the set is built); the entry, or null.
  engine::TrackEntryPtr Play(const SpineAni& ani, bool loop);
  /// A missed pet at rest walks off to the right (kinematic): state `MoveOffScreen`.
  void MoveFromScreen();
  /// A miss that lands on the ground: state `RemoveFromScreen`, and the queue closes up without it.
  void RemoveFromStage();
  /// Out of play: state `Removed`, parked at `beginPos` without motion, then the controller checks the game.
  void RemovedFromStage();
  /// A scored pet at rest: the controller moves to the next level, then the pet joins the end of the queue.
  void LevelWon();
  /// The pet leaves the queue, joins it at the end and every pet walks to its spot.
  void AddToQue();
  /// `Ready`, `RemoveFromScreen`, `Removed` or `MoveOffScreen`.
  bool IsReadyOrRemoved() const;

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  bool built_ = false;
  void SetKinematic(bool kinematic);
  void SetMovementSpeed(float timeScale);
  void SetMaterial(const std::shared_ptr<engine::PhysicsMaterial>& material);
  void Stop();
  void StepWalk(engine::Vector3 to);
};
