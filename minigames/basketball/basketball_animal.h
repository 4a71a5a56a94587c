#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/ref.h"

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
/// Content fields: "rb" (the pet's 3D rigid body; optional).
class BasketballAnimal : public engine::Component {
 public:
  static constexpr float WALK_SPEED = 6;

  engine::Ref<engine::Rigidbody> rb;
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

  /// Parks the pet off-screen on the left, `index` places of 1.8 beyond the edge; state `Init`.
  void InitOffSreenPosition(int index);
  void SetTarget(engine::GameObject* spot);
  /// Walks to the target (kinematic, no gravity): state `MoveToTarget`.
  void GoToTarget(float time = 0);
  /// Standing at its spot with gravity: state `Ready`.
  void ReadyForCannon();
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

 private:
  bool built_ = false;
  void SetKinematic(bool kinematic);
};
