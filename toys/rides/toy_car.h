#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/routine.h"
#include "toys/framework/toy_base.h"

/// The car: a pet on it drives left and right through the room, 3 to 5 s a drive with a pause of 1 to 2 s
/// between, turning at every pause and stopping short of the room's walls. A tap honks (and ends a pause);
/// 5 s after the last tap the car stops and 2 s later the pet jumps off to where it got on, moved along
/// with the car. The empty car is dragged along the floor with a finger, the camera scrolling at the
/// screen's edges.
///
/// Content fields (besides the base's): "rigidBody", "lights", "frontWheel", "backWheel", "leftEdge",
/// "rightEdge", "carHonk" (clip), "engineAudioSource", "originalAnimalParentTransform" (the house's game
/// parent when not set).
class ToyCar : public ToyBase {
 public:
  static constexpr float MoveSpeed = 1.5f;
  static constexpr float MaxNoninteractionDriveTime = 5;
  static constexpr float MaxNoninteractionIdleTime = 2;
  static constexpr float MinDriveTime = 3;
  static constexpr float MaxDriveTime = 5;
  static constexpr float EdgeBufferSize = 1;
  /// Degrees a wheel turns per frame of driving (per frame, whatever the frame time).
  static constexpr float WHEEL_TURN_PER_FRAME = 5;
  /// Degrees a wheel turns per unit the dragged car moves.
  static constexpr float WHEEL_TURN_PER_UNIT = 75;
  /// The lights' flash: on and off for this long each, twice.
  static constexpr float FLASH_STEP = 0.25f;
  /// The drag's camera scroll: within this many pixels of a screen edge, up to this many units a second.
  static constexpr float SCROLL_MARGIN = 128;
  static constexpr float SCROLL_SPEED = 16;

  engine::Ref<engine::Rigidbody> rigidBody;
  engine::Ref<engine::GameObject> lights;
  engine::Ref<engine::GameObject> frontWheel, backWheel;
  engine::Ref<engine::GameObject> leftEdge, rightEdge;
  engine::AudioClip carHonk;
  engine::Ref<engine::AudioSource> engineAudioSource;
  engine::Ref<engine::GameObject> originalAnimalParentTransform;
  bool dragging = false;
  float driveTimer = 0;
  float driveTime = 0;
  float lastInteractionTimer = 0;
  bool stoppedDueToNoninteraction = false;
  /// −1 left, 0 stopped, 1 right.
  int drivingDirection = 0;
  int lastDirection = 0;
  engine::RoutineHandle flashLights;
  /// The rider's return point relative to the car.
  engine::Vector3 relativeBeginPos;
  PipTouchPtr touch;
  engine::Vector3 touchOffset;
  engine::Vector3 toyDragPosition;

  /// The direction for a car at `carX` in a room reaching `left` to the left and `right` to the right,
  /// for a draw `n` in 0..99: left (−1) when the share of the room left of the car, in percent, is above
  /// `n`, else right (1).
  static int DirectionFor(float carX, float left, float right, int n);
  /// The drive time for a draw `r` in 3..5 of a car at `carX`: r + carX ÷ (left + right) × r × 0.1,
  /// clamped to 3..5.
  static float DriveTimeFor(float r, float carX, float left, float right);

  void ChoseDirection();
  void CalculateRandomDriveTime();
  /// One frame of driving (only while `Equipped`).
  void Drive();
  void Honk();
  void FlashLights();

  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  void BeginRemove() override;
  void EquipedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void Update() override;
  void Load(const engine::Values& values) override;

 private:
  float CarX() const;
  void MoveCarTo(engine::Vector3 position);
  void TurnWheels(float degrees);
  void StopEngine();
  void PauseEngine();
  void ResumeEngine();
  void Drag();
  engine::Routine Flash();
};
