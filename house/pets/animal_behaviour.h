#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics_material2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_material.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/render/material.h"
#include "house/catalogue/animal_data.h"
#include "house/items/bed_seat_data.h"
#include "house/neighbours.h"
#include "house/pets/animal_animations_list.h"
#include "house/pets/animal_dialog.h"
#include "shell/animation/spine_animations_controller.h"
#include "shell/audio/sounds.h"
#include "shell/house_objects.h"
#include "shell/input/camera_movement.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"
#include "shell/timers/cool_down_timer.h"

/// A grown pet's state (`AnimalBehaviour::State`).
enum class AnimalState {
  None = 0,
  Walking = 1,
  Running = 2,
  Waiting = 3,
  Dragging = 4,
  GetBackUp = 5,
  Talking = 6,
  InToy = 7,
  Eating = 8,
  InPod = 9,
  Sleeping = 10,
  PhysicsTakeOver = 11,
  MidAir = 12,
  ShowAffection = 13,
  Pooping = 14,
  InBed = 15,
  WaitingForFood = 16,
  StopForFood = 17,
  Sing = 18,
  EatingVegetable = 19,
};

/// "Walking" ...; "" outside the enumeration.
const char* AnimalStateName(AnimalState state);

/// The pet's last interaction: `Drop` on release, `None` when it starts walking or is picked up.
enum class InteractionTypes { None = 0, StrongSwipe = 1, Drop = 2 };

/// One grown pet in the house (`Baby` or `Adult`): its identity and start-up, its state machine, walking,
/// being picked up and thrown, its collisions with the room and other pets, a `Baby`'s growth and the
/// switch between its 3D and 2D bodies. What it does with the house's objects (eating, beds, toys, the
/// machine's pods, trash and its hat) is the other half of the class, in animal_behaviour_objects.cpp.
///
/// The creator sets `animalKey`, `initAs`, `lifeType` and `forceInit` (or calls `Init(data)` first) and then
/// calls `InitStart`. Coordinates are the house's: x along the room, z depth, y height (`World`).
///
/// Content fields: "animalKey", "initAs", "lifeType", "forceInit", "isAnimationBaked", "bakedTemplates"
/// (pre-built animation templates by kind), "skeletonAnimation", "animList", "mindBubble", "coolDownTimer",
/// "minCommunicateAngle", "maxCommunicateAngle", "moveForce", "moveDrag", "maxThrowVelocity",
/// "ignoreCollisionTime", "affectionTime", "isRagdoll", "minBabyEatTime", "maxBabyEatTime",
/// "babyFeedCount", "unicornStars", "pMat", "pMat2D", "pMat2DSlide", "pMatRagdoll" (materials),
/// "trashTimeMin", "trashTimeMax".
class AnimalBehaviour : public engine::Component,
                        public IAnimalBehaviour,
                        public IPetIdentity,
                        public ITouchReceiver,
                        public engine::ICollisionHandler,
                        public engine::ITriggerHandler {
 public:
  // Identity, given by the creator.
  std::string animalKey;
  AnimalData animalData;
  AnimalTypes initAs = AnimalTypes::None;
  AnimalLifeTypes lifeType = AnimalLifeTypes::Adult;
  bool forceInit = false;

  AnimalState State = AnimalState::None;
  InteractionTypes interact_type = InteractionTypes::None;

  // Animation.
  bool isAnimationBaked = false;
  /// Pre-built animation templates, by kind value.
  std::vector<engine::Prefab> bakedTemplates;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<AnimalAnimationsList> animList;
  /// The driver built by `animList` (owned by it).
  SpineAnimationsController* animController = nullptr;

  // Neighbours on the pet's object.
  /// The thought bubble (the needs' half of the pet reads it).
  engine::Ref<engine::Component> mindBubble;
  /// The needs component, taken at start-up.
  engine::Ref<engine::Component> animalAI;
  engine::Ref<CoolDownTimer> coolDownTimer;
  /// The conversation this pet started, if any.
  std::shared_ptr<AnimalDialog> dialog;
  float minCommunicateAngle = 30;
  float maxCommunicateAngle = 150;

  // Physics.
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::SphereCollider> myCollider;
  engine::Ref<engine::Rigidbody2D> rb2d;
  engine::Ref<engine::CircleCollider2D> myCollider2D;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  bool physics2D = false;
  bool slide = false;
  /// The body's materials: 3D, 2D, 2D sliding, tumbling. In content each is an object
  /// {"friction": f, "bounciness": b}; one not configured is none (the collider's own values apply).
  std::shared_ptr<engine::PhysicsMaterial> pMat;
  std::shared_ptr<engine::PhysicsMaterial2D> pMat2D;
  std::shared_ptr<engine::PhysicsMaterial2D> pMat2DSlide;
  std::shared_ptr<engine::PhysicsMaterial> pMatRagdoll;
  engine::Ref<engine::CircleCollider2D> touchableCollider;

  /// The touch that holds the pet, or the last touch while in a toy.
  PipTouchPtr touch;
  /// Walking target as (x, depth z).
  engine::Vector2 destination;
  /// Position (x, y) when the walk began.
  engine::Vector2 start;
  float runForce = 0;
  float moveForce = 1;
  float moveDrag = 5;
  bool isGrounded = false;
  float defaultMass = 1;
  float defaultDrag = 0;
  float maxThrowVelocity = 12;
  float timer = 0;
  float waitTime = 0;
  float ignoreCollisionTimer = 10;
  float ignoreCollisionTime = 10;
  float affectionTime = 2;
  float affectionTimer = 0;
  bool interestedInBall = false;
  bool isRagdoll = false;
  bool delayFrame = false;
  float rotVal = 0;
  float lastZ = 0;
  /// Size offset in percent: −20 for a `Baby`, 0 for an `Adult`.
  float babyScale = 0;
  bool canGrow = false;
  float babyHungerTime = 0;
  float babyHungerTimer = 0;
  float minBabyEatTime = 30;
  float maxBabyEatTime = 90;
  int babyFeedCounter = 0;
  int babyFeedCount = 3;
  engine::Ref<engine::GameObject> unicornStars;
  /// The pet's own audio source for `PlaySound`; without one the sound plays at the pet's x.
  engine::Ref<engine::AudioSource> source;

  /// Edge pan while carried: within this many pixels of a screen edge the camera moves, up to this many
  /// world units per second.
  static constexpr float EDGE_PAN_MARGIN = CameraMovement::EDGE_MARGIN;
  static constexpr float EDGE_PAN_SPEED = CameraMovement::EDGE_SPEED;
  /// A walk ends this close to its target (x, z).
  static constexpr float ARRIVAL_DISTANCE = 0.3f;
  /// The ball draws pets closer than this.
  static constexpr float BALL_RANGE = 4;
  /// A carried pet's speed per unit of distance to the finger.
  static constexpr float DRAG_FOLLOW = 20;
  /// A walking pet in contact at this speed or slower is stuck.
  static constexpr float STUCK_SPEED = 0.1f;

  // Operations.
  /// Start-up: identity, floor, greeting, naming.
  void InitStart();
  /// Binds the identity and the skeleton (skin by kind) or the kind's pre-built animation.
  void Init(const AnimalData& data);
  /// Ends the current state and starts `state`.
  void SetState(AnimalState state, bool customWalkDestination = false);
  /// Walks to (dest.x, dest.z), except while `Dragging`, `InToy`, `Eating` or `InPod`.
  void SetDestination(engine::Vector3 dest);
  void SetWalkstate(bool customDir);
  void selectRandomState(const std::vector<AnimalState>& states);
  void OnTouch(const PipTouchPtr& touch) override;
  void PlayAnimation(const SpineAni& ani, bool loop);
  void PlayAnimationOneShot(const SpineAni& ani);
  void PlayRandomAnimation(const std::vector<SpineAni>& ani, bool loop);
  void QueueAnimation(const SpineAni& ani, bool loop);
  void ResetTrack(SpineTrack* track);
  void ScaleBy(float percent);
  void InitAnimations();
  /// Switches between the 2D and 3D bodies and builds the missing one.
  void Toggle2DPhysics(bool enable, bool slide = false);
  engine::Vector2 GetTopDownPosition() const;
  engine::Component* GetAIComponent() const { return animalAI.get(); }
  void PlaySound(Sounds sound);
  bool IsMachineWorking() const;
  bool CanGrowUp() const;
  void interactWithOtherAnimal(AnimalBehaviour* other);
  void AnimalCollision();
  void BeginCommunication(AnimalBehaviour* a1, AnimalBehaviour* a2, float angle);
  void CommunicateEmoji(AnimalBehaviour* animal);

  /// The pet's own physics body after the switch (both missing: the current mode's one is built).
  void EnsurePhysicsBody();

  // IAnimalBehaviour, IPetIdentity.
  IToyBase* activeToy() const override;
  const AnimalData* identity() const override { return &animalData; }

  // Engine hooks.
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // Hooks into the needs' half (the thought bubble).
  /// The bubble exists, is shown and offers growing up.
  bool BubbleOffersGrowUp() const;
  void BubbleHide();
  /// A baby's hunger: the bubble shows `AdultEat` for its default time.
  void BubbleShowBabyHunger();

  // ---- The objects' half: eating, beds, toys, pods, trash and hat (animal_behaviour_objects.cpp). ----
  // The behaviour half calls the hooks below at the points named; their bodies belong to that half.
  // Content fields of this half: "trashTimeMin", "trashTimeMax", "eatingTime", "hat", "matPostcard",
  // "receiveHatFX", "shadow", "center".
  float trashTimeMin = 60;
  float trashTimeMax = 120;
  float trashTimer = 0;
  int trashFeedTimes = 0;
  /// The toy the pet is in (a component that is `IToyBase`).
  engine::Ref<engine::Component> toy;
  int bedSeat = 0;
  std::shared_ptr<BedSeatData> bedData;
  AnimalBedState animalBedState = AnimalBedState::Empty;
  bool selfSleep = false;
  AnimalJumpState jumpState = AnimalJumpState::Neutral;
  float jumpTime = 0;
  float jumpHeight = 0;
  engine::Vector3 startPos;
  engine::Vector3 beginPos;
  engine::TrackEntryPtr trackEntry;
  float smoothAngleVelocity = 0;
  engine::Ref<engine::GameObject> machinePod;
  engine::Ref<engine::Component> shadow;
  engine::Ref<engine::GameObject> center;
  /// Where the pet holds a ball it plays with (a toy puts the ball there). Content field "minigameBallTransform".
  engine::Ref<engine::GameObject> minigameBallTransform;
  /// The hat child object, with a mesh renderer below it.
  engine::Ref<engine::GameObject> hat;
  /// Template material for hats, and the current hat's copy of it (none without a hat).
  std::shared_ptr<engine::Material> matPostcard;
  std::shared_ptr<engine::Material> hatMaterial;
  engine::Ref<engine::GameObject> receiveHatFX;
  /// Seconds a meal lasts when no animation is watched (pre-built animations, or a vegetable without
  /// one): the pet then leaves `Eating` or `EatingVegetable` after this time.
  float eatingTime = 3;
  float eatingTimer = 0;

  /// True while `Walking`, `Waiting`, `WaitingForFood` or `StopForFood`.
  bool AbleToEat() const;
  /// Food released over the pet: it eats (+0.4 hunger now, +0.4 more for an adult when the meal ends).
  void TryEat();
  /// A vegetable released over the pet: it eats it (+0.4 now and +0.4 when the meal ends); a value
  /// outside the table plays no animation but still counts the meal.
  void TryEatVegetable(Vegetable vegetable);
  /// Drops trash at the pet's feet (x, depth z + 0.05), saved in the house's list at once: a dropping when
  /// `forcePoop`, else a random kind that is never the floor coin.
  void CreateTrash(bool forcePoop, bool forceCoin);
  void InitBedSeatData(int seat, bool showTimer, bool enterOnCollision);
  /// Settled in a bed: no tumbling, body kinematic, upright about z.
  void Sleep();
  bool CanInteract() const { return true; }
  /// Whether the cooldown lets the pet use `obj`; a shown bubble is hidden in any case.
  bool CanUseObject(engine::GameObject* obj);
  /// A toy takes the pet: upright, no gravity, at rest, `InToy`.
  void UseToy(engine::Component* toy);
  void EnableRotation();
  void DisableRotation();
  void EnableRagdoll();
  void DisableRagdoll();
  /// The merging machine seats the pet in a pod at `dest`.
  void PutInside(engine::Vector3 dest);
  void ShowHat();
  /// The pet gives its hat away: hidden, its material and picture file gone.
  void RemoveHat();
  bool DoesHatExist() const;
  void ShowHatReceiveFX();

  /// `InitStart`, after the pet is put on the floor: draws the first idle trash interval.
  void ObjectsInitTrashTimer();
  /// `InitStart`, after the greeting: puts on the saved hat.
  void ObjectsPutOnHat();
  /// `SetState`: entry and exit of the states that half owns (`Eating`, `EatingVegetable`, `InBed`).
  void ObjectsOnStateEnter(AnimalState state);
  void ObjectsOnStateExit(AnimalState state);
  /// `SetState`, after the state is set: the dropping after three meals.
  void ObjectsAfterSetState();
  /// Frame step 7: the trash timer.
  void ObjectsUpdateTrashTimer(float deltaTime);
  /// Frame step 10 in `Eating` and `EatingVegetable`.
  void ObjectsUpdateState(float deltaTime);
  /// Frame step 10, when a wait ended: the idle trash drop when the timer ran out.
  void ObjectsOnWaitEnded();
  /// The treadmill's throw is over: rotation frozen again with the normal material.
  void ObjectsDisableRotation();
  /// `Load`: the content fields of this half.
  void ObjectsLoad(const engine::Values& values);
  // ---- End of the objects' half. ----

 private:
  int groundMask_ = 0;
  void LoadMaterials(const engine::Values& values);
  void KeepDepthOnFloor();
  bool Animates() const;
  void EnterState(AnimalState state, bool customWalkDestination);
  void ExitState(AnimalState state);
  void Release();
  void UpdateBaby(float deltaTime);
  void UpdateBall();
  void SetKinematic(bool kinematic);
  void SetGravity(bool on);
  engine::Vector3 Velocity() const;
  SpineTrack* MovementTrack() const;
  bool OnBottom(const engine::GameObject* other) const;
};
