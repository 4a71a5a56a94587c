#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/spring_joint2d.h"
#include "engine/ref.h"
#include "engine/render/line_renderer.h"
#include "engine/subscriptions.h"
#include "shell/input/pip_touch.h"
#include "toys/framework/toy_base.h"

enum class SlingshotState { Idle = 0, Loading = 1, Ready = 2, PlayerMoving = 3, AnimalMoving = 4, Shooting = 5 };

/// The snow slingshot, a seat toy without a riding time: the visiting pet makes 3 or 4 snowballs, one at
/// a time, puts each on the sling's seat and, after waiting 5 s with it, shoots it with a random
/// deviation; the visit ends when its shots are used up. While a ball waits on the seat the player may
/// pull the seat back with a finger (as far as 2 from the sling's middle, inside the limit area) and let
/// go: the spring takes the seat back and the ball flies exactly toward the middle, harder the longer the
/// pull (an impulse of 1 to 15), and the pet then shoots one more ball of its own. The two bands follow
/// the seat and thin as they stretch.
///
/// The sling's touch area is its own (content: a `Touchable` behind the hover area), since the hover
/// area's collider is off while a pet rides.
///
/// The pet sits under the slingshot while it rides and goes back under the house's game parent when it
/// leaves. The steps that wait for the pet's animations belong to the ride: they are dropped when the pet
/// starts to leave. An animation the pet lacks counts as played at once.
///
/// Content fields (besides the base's): "animalActionsCount" ([min, max), whole numbers),
/// "throwAnimalForceX", "throwAnimalForceY" ([min, max]), "frontLine", "backLine", "springJoint2D",
/// "snowballPlace", "defaultSnowballPlace", "snowballTemplate", "slingshotPullAudioClip",
/// "slingshotReleaseAudioClip", "snowballMakeAudioClip", "pivot", "limitCollider".
class ToySlingshot : public ToyBase {
 public:
  static constexpr float snowBallSize = 0.5f;
  static constexpr float minWidth = 0.15f;
  static constexpr float maxWidth = 0.35f;
  static constexpr float maxDist = 2.0f;
  static constexpr float releaseDist = 1.5f;
  static constexpr float slingMoveSpeed = 2.0f;
  static constexpr float lineOffsetFront = 0.4f;
  static constexpr float lineOffsetBack = 0.2f;
  static constexpr float waitTime = 5.0f;
  static constexpr float throwForce = 15.0f;
  /// Seconds a new ball takes to grow to `snowBallSize`.
  static constexpr float SNOWBALL_GROW_TIME = 0.5f;

  int animalActionsCount[2] = {3, 5};
  engine::Vector2 throwAnimalForceX{0.2f, 2};
  engine::Vector2 throwAnimalForceY{-1, 2};
  engine::Ref<engine::LineRenderer> frontLine;
  engine::Ref<engine::LineRenderer> backLine;
  engine::Ref<engine::SpringJoint2D> springJoint2D;
  engine::Ref<engine::GameObject> snowballPlace;
  engine::Ref<engine::Rigidbody2D> snowballPlaceRB;
  engine::Ref<engine::GameObject> defaultSnowballPlace;
  engine::Prefab snowballTemplate;
  engine::AudioClip slingshotPullAudioClip;
  engine::AudioClip slingshotReleaseAudioClip;
  engine::AudioClip snowballMakeAudioClip;
  engine::Ref<engine::GameObject> pivot;
  engine::Ref<engine::PolygonCollider2D> limitCollider;
  engine::Ref<engine::GameObject> currentSnowBall;
  bool snowBallLaunched = false;
  float springCurDistance = 0;
  float releasedDist = 0;
  SlingshotState slingshotState = SlingshotState::Idle;
  PipTouchPtr touch;
  bool dragging = false;
  engine::Vector3 lastDragPos;
  engine::Vector3 middlePoint;
  float currentWaitTime = waitTime;
  bool animalTakesAction = false;
  int snowballsShotsLeft = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  void EquipedUpdate() override;
  void BeginRemove() override;
  void EndRemove() override;
  void OnTouch(const PipTouchPtr& touch) override;

  /// The sling at rest: no finger, no ball, `Idle`, the seat still at its rest position.
  void RestSlingShot();
  /// Makes a ball in the pet's paw and, once the pet has made and placed it, puts it on the seat.
  void LoadSlingShot();
  /// The seat is let go `distance` from the middle: the spring takes it back.
  void Release(float distance);
  /// The ball leaves the seat toward the middle.
  void RemoveSnowBallToSlingshot(engine::GameObject* ball);
  /// Where the pet holds a ball: its ball holder, else the pet itself.
  engine::Transform* BallHolder() const;

  void Load(const engine::Values& values) override;

 private:
  void UpdateBand(engine::LineRenderer* band, float offset, bool towardViewer);
  void MoveSeatToward(engine::Vector3 target);
  bool FingerLifted() const;
  void OnBallMade();
  void OnBallPlaced();
  /// Runs `next` when `entry` completes (at once without an entry), while this ride lasts.
  void AfterAnimation(const engine::TrackEntryPtr& entry, void (ToySlingshot::*next)());

  engine::Subscriptions rideCallbacks_;
};
