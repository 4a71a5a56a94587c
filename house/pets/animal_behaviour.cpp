/*
 * Drives one pet from start-up through its state machine, its frame and physics steps, its touches
 * and its collisions. State is the shared hub: timers in Update, touches, contacts and the ball
 * all move the pet on through SetState, which runs the exit and entry work around the change.
 * Update decides when a walk, wait or carry ends, while FixedUpdate turns the current state into
 * forces and velocities on the body. Walking and arrival work in the floor plane, with destination
 * holding x and depth z. InitStart has to run before the first frame, because it places the pet on
 * the floor, settles its identity and size and picks its first state.
 */
#include "house/pets/animal_behaviour.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/device.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "house/neighbours.h"
#include "house/pet_keys.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

using Pipwick::SavedData;

namespace {
constexpr float RAD_TO_DEG = 57.29577951308232f;
/// The pet's body: a sphere (3D) or circle (2D) of this radius, centred this far above the object.
constexpr float BODY_RADIUS = 0.6f;
// Equal to BODY_RADIUS, so the lowest point of the body lies at the object's own origin, the point
// InitStart puts on the floor.
constexpr float BODY_OFFSET = 0.6f;

// The states in which a pet may be drawn to the ball or into a meeting. A carried, riding, eating
// or talking pet is left alone.
bool IsFree(AnimalState s) { return s == AnimalState::Walking || s == AnimalState::Waiting; }

/// The angle in degrees between `v` and the x axis (0 to 180; 0 for a zero vector).
float AngleToXAxis(engine::Vector3 v) {
  float m = v.Magnitude();
  // Guards the division below: two pets at the same spot give a zero vector, which counts as angle
  // 0.
  if (m < 1e-15f) return 0;
  // Rounding can push the ratio slightly past 1, where acos returns NaN, hence the clamp. (1, 1,
  // 0) gives 45, (0, 0, 2) gives 90 and (-3, 0, 0) gives 180.
  return std::acos(std::clamp(v.x / m, -1.0f, 1.0f)) * RAD_TO_DEG;
}
}  // namespace

const char* AnimalStateName(AnimalState state) {
  // Indexed by the enumeration's value, so the order here must match AnimalState exactly; a state
  // added there needs its name at the same position.
  static const char* const names[] = {"None",     "Walking",     "Running",       "Waiting",         "Dragging",
                                      "GetBackUp", "Talking",    "InToy",         "Eating",          "InPod",
                                      "Sleeping", "PhysicsTakeOver", "MidAir",    "ShowAffection",   "Pooping",
                                      "InBed",    "WaitingForFood", "StopForFood", "Sing",            "EatingVegetable"};
  int i = static_cast<int>(state);
  return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "";
}

// --- content and start-up ---

void AnimalBehaviour::Load(const engine::Values& v) {
  v.Get("animalKey", animalKey);
  // Seeded with the present value and assigned only after the range check, so a missing or
  // out-of-range number leaves the field as it was. lifeType below works the same way.
  int kind = static_cast<int>(initAs);
  if (v.Get("initAs", kind) && kind >= 0 && kind < ANIMAL_TYPES_COUNT) initAs = static_cast<AnimalTypes>(kind);
  int life = static_cast<int>(lifeType);
  if (v.Get("lifeType", life) && life >= 0 && life <= 4) lifeType = static_cast<AnimalLifeTypes>(life);
  v.Get("forceInit", forceInit);
  v.Get("isAnimationBaked", isAnimationBaked);
  v.Get("bakedTemplates", bakedTemplates);
  v.Get("skeletonAnimation", skeletonAnimation);
  v.Get("animList", animList);
  v.Get("mindBubble", mindBubble);
  v.Get("coolDownTimer", coolDownTimer);
  v.Get("minCommunicateAngle", minCommunicateAngle);
  v.Get("maxCommunicateAngle", maxCommunicateAngle);
  v.Get("moveForce", moveForce);
  v.Get("moveDrag", moveDrag);
  v.Get("maxThrowVelocity", maxThrowVelocity);
  v.Get("ignoreCollisionTime", ignoreCollisionTime);
  v.Get("affectionTime", affectionTime);
  v.Get("isRagdoll", isRagdoll);
  v.Get("minBabyEatTime", minBabyEatTime);
  v.Get("maxBabyEatTime", maxBabyEatTime);
  v.Get("babyFeedCount", babyFeedCount);
  v.Get("unicornStars", unicornStars);
  v.Get("touchableCollider", touchableCollider);
  v.Get("trashTimeMin", trashTimeMin);
  v.Get("trashTimeMax", trashTimeMax);
  LoadMaterials(v);
  ObjectsLoad(v);
}

void AnimalBehaviour::Awake() {
  groundMask_ = engine::LayerMask::GetMask({"Ground"});
  // References already set are kept; the object's own components only fill the gaps.
  if (!rb) rb = GetComponent<engine::Rigidbody>();
  if (!myCollider) myCollider = GetComponent<engine::SphereCollider>();
  if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
  if (!myCollider2D) myCollider2D = GetComponent<engine::CircleCollider2D>();
  if (!boxCollider2D) boxCollider2D = GetComponent<engine::BoxCollider2D>();
  if (!coolDownTimer) coolDownTimer = GetComponent<CoolDownTimer>();
  if (!animList) animList = GetComponent<AnimalAnimationsList>();
  if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<engine::SkeletonAnimation>();
  // The 3D body wins when both are present. The flag later tells EnsurePhysicsBody which kind to
  // build.
  physics2D = !rb && rb2d;
  // A collider that already carries a material keeps it.
  if (myCollider && !myCollider->sharedMaterial()) myCollider->SetSharedMaterial(pMat);
  if (myCollider2D && !myCollider2D->sharedMaterial()) myCollider2D->SetSharedMaterial(slide ? pMat2DSlide : pMat2D);
}

void AnimalBehaviour::InitStart() {
  interact_type = InteractionTypes::None;
  if (!rb) rb = GetComponent<engine::Rigidbody>();
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  // Only the height changes: the floor's height depends on depth, so it is looked up at the pet's
  // own z.
  t->SetPosition({p.x, World::FloorY(p.z), p.z});
  ObjectsInitTrashTimer();
  if (rb) {
    // Release puts this mass back on the body when a carried pet is let go.
    defaultMass = rb->mass();
    defaultDrag = rb->drag();
  }
  // Must come before the checks on animalData below, since this is where the identity is filled in
  // from initAs and lifeType. Without forceInit the creator has to have called Init already.
  if (forceInit) {
    AnimalData data;
    data.Init(initAs, lifeType);
    data.id = PetKeys::IsPet(initAs) ? SavedData::GetInt(PetKeys::Number(initAs), 0) : 0;
    Init(data);
  }
  if (unicornStars && animalData.type == AnimalTypes::unicorn) unicornStars->SetActive(true);
  if (animalData.lifeType == AnimalLifeTypes::Baby) {
    // In percent, so ScaleBy makes the pet 1 - 20/100 = 0.8 of full size. UpdateBaby later counts
    // this value up to 0.
    babyScale = -20;
  } else {
    babyScale = 0;
  }
  ScaleBy(babyScale);
  // The greeting is remembered per pet id: the first start shows affection and saves the flag,
  // later starts go straight to Waiting.
  std::string greeted = PetKeys::FirstTimeAppear(animalData.id);
  if (SavedData::GetInt(greeted, 0) != 0) {
    SetState(AnimalState::Waiting);
  } else {
    SetState(AnimalState::ShowAffection);
    SavedData::SetInt(greeted, 1);
  }
  if (animalData.lifeType == AnimalLifeTypes::Baby) {
    babyFeedCounter = SavedData::GetInt(PetKeys::BabyFeedCounter(animalData.id), 0);
    babyHungerTime = engine::Random::Range(minBabyEatTime, maxBabyEatTime);
  }
  ObjectsPutOnHat();
  // Takes the first component that implements IAnimalAI; without one animalAI stays as it was.
  for (auto& c : gameObject()->components())
    if (dynamic_cast<IAnimalAI*>(c.get())) {
      animalAI = c.get();
      break;
    }
  gameObject()->SetName(std::string("animal ") + AnimalKindName(animalData.type));
}

void AnimalBehaviour::Init(const AnimalData& data) {
  animalData = data;
  initAs = data.type;
  lifeType = data.lifeType;
  const char* kind = AnimalKindName(data.type);
  // A pre-built animation replaces the skeleton entirely. This branch returns before
  // InitAnimations, and Animates is false for such a pet, so the animation helpers do nothing for
  // it.
  if (isAnimationBaked) {
    int index = static_cast<int>(data.type);
    // The kind's number is the index into the templates, so a short list or an empty entry ends in
    // the warning rather than a read past the end.
    if (index < 0 || index >= static_cast<int>(bakedTemplates.size()) || !bakedTemplates[index]) {
      engine::Log::Warning(std::string("AnimalBehaviour::Init: no pre-built animation for the kind \"") + kind +
                           "\"; the pet keeps its default look");
      return;
    }
    engine::GameObject* baked = engine::Content::Instantiate(bakedTemplates[index], transform());
    if (baked) baked->transform()->SetLocalPosition({0, -0.5f, 0});
    return;
  }
  engine::SkeletonAnimation* s = skeletonAnimation.get();
  if (!s) {
    engine::Log::Warning("AnimalBehaviour::Init: the pet has no skeleton");
    return;
  }
  // The skeleton is asked for only after initialising. The order below matters too: skin first,
  // then the slots' setup pose so that they take the new skin's attachments, then the animation
  // state on top.
  s->Initialize();
  if (engine::Skeleton* skeleton = s->skeleton()) {
    if (skeleton->data().FindSkin(kind))
      skeleton->SetSkin(kind);
    else
      engine::Log::Warning(std::string("AnimalBehaviour::Init: the skeleton has no skin \"") + kind +
                           "\"; the pet keeps the default skin");
    skeleton->SetSlotsToSetupPose();
    s->ApplyState();
  }
  InitAnimations();
}

void AnimalBehaviour::InitAnimations() {
  // Without a list there is no controller, and Animates then turns the play and queue helpers into
  // no-ops.
  animController = animList ? animList->Init() : nullptr;
}

// --- states ---

void AnimalBehaviour::SetState(AnimalState state, bool customWalkDestination) {
  // State still holds the old state here and throughout EnterState; it changes only once entry is
  // done. Setting the current state again is allowed and runs exit and entry afresh, which is how
  // a walking pet gets a new target.
  ExitState(State);
  // A walk speeds this track up, so it is reset between exit and entry; doing it after entry would
  // undo the speed a new walk has just set.
  if (SpineTrack* track = MovementTrack()) track->setTimeScale(1);
  EnterState(state, customWalkDestination);
  State = state;
  ObjectsAfterSetState();
}

void AnimalBehaviour::EnterState(AnimalState state, bool customWalkDestination) {
  AnimalAnimationsList* list = animList.get();
  switch (state) {
    case AnimalState::Walking: {
      interact_type = InteractionTypes::None;
      engine::Vector3 p = transform()->position();
      start = {p.x, p.y};
      // A custom destination must be stored in the field before SetState is called, as
      // SetDestination does; otherwise it is replaced here.
      if (!customWalkDestination) destination = World::newDestinationForAnimal(this);
      timer = 0;
      // One draw sets both the push and the leg speed, so faster pets also step faster. With r =
      // 1.4 and moveForce = 1, the force is 1.4 and the track runs at 2.1.
      float r = engine::Random::Range(1.0f, 2.0f);
      runForce = r * moveForce;
      if (SpineTrack* track = MovementTrack()) track->setTimeScale(1.5f * r);
      // Walking pushes the 3D body, so the pet returns to it first. This has to precede
      // SetKinematic(false), because a newly built 3D body starts kinematic and would not respond
      // to the force.
      Toggle2DPhysics(false, false);
      SetKinematic(false);
      if (list) {
        // Only x is compared: the second component of start is height, while that of destination
        // is depth.
        PlayAnimation(destination.x < start.x ? list->WalkLeft : list->WalkRight, true);
        PlayAnimation(list->Neutral, true);
      }
      break;
    }
    case AnimalState::Waiting:
      // Kinematic, so that forces and bumps cannot shift a pet that is standing still.
      SetKinematic(true);
      timer = 0;
      waitTime = engine::Random::Range(1.0f, 3.0f);
      if (animController && list) animController->ClearTrack(list->TrackMovement);
      if (list) PlayRandomAnimation(list->actionCommunicationEmotions, true);
      // This timer runs down only while Walking, so the grace period carries over into the next
      // walk: with the default 10, about 3.3 seconds of walking pass before bumps count again.
      ignoreCollisionTimer = ignoreCollisionTime / 3;
      break;
    case AnimalState::Dragging:
      if (auto* sound = SoundController::instance()) sound->PlaySound(Sounds::AnimalPickup, 2, false);
      if (list) {
        PlayAnimation(list->Surprise, true);
        QueueAnimation(list->Neutral, false);
      }
      // Lets a carried pet react to the pets it is pushed against straight away.
      ignoreCollisionTimer = 0;
      if (list) PlayAnimation(list->InTheAir, true);
      // While carried, the velocity is set from the finger in FixedUpdate; gravity would drag the
      // pet below it, and a kinematic body would not follow that velocity.
      SetGravity(false);
      SetKinematic(false);
      break;
    case AnimalState::Talking:
      SetKinematic(true);
      ignoreCollisionTimer = ignoreCollisionTime;
      break;
    case AnimalState::InPod:
      if (animController && list) {
        animController->ClearTrack(list->TrackMovement);
        animController->ClearTrack(list->TrackEmotion);
      }
      if (list) {
        QueueAnimation(list->Neutral, true);
        PlayAnimation(list->Idle, true);
      }
      break;
    case AnimalState::MidAir:
      if (list) PlayAnimation(list->InTheAir, true);
      SetGravity(false);
      SetKinematic(false);
      break;
    case AnimalState::ShowAffection:
      if (list) PlayAnimationOneShot(list->InLove);
      SetKinematic(true);
      break;
    case AnimalState::StopForFood:
      timer = 0;
      // The stop lasts as long as a wait; a pet that never waited draws its length here, so that it does
      // not leave on the next frame.
      if (waitTime <= 0) waitTime = engine::Random::Range(1.0f, 3.0f);
      if (list) {
        PlayAnimation(list->Idle, true);
        PlayAnimation(list->Neutral, true);
      }
      SetKinematic(true);
      break;
    case AnimalState::Eating:
    case AnimalState::EatingVegetable:
    case AnimalState::InBed:
      ObjectsOnStateEnter(state);
      break;
    default:
      break;
  }
}

void AnimalBehaviour::ExitState(AnimalState state) {
  switch (state) {
    case AnimalState::Talking:
      // Frees the body that entry froze and restarts the full grace period, so two pets that have
      // just talked can walk apart before a new bump counts.
      SetKinematic(false);
      ignoreCollisionTimer = ignoreCollisionTime;
      break;
    case AnimalState::InPod:
      if (myCollider) myCollider->SetIsTrigger(false);
      break;
    case AnimalState::Eating:
    case AnimalState::EatingVegetable:
    case AnimalState::InBed:
      ObjectsOnStateExit(state);
      break;
    default:
      break;
  }
}

void AnimalBehaviour::SetDestination(engine::Vector3 dest) {
  // These states hold the pet in place or in hand, so the request is dropped, not kept for later.
  if (State == AnimalState::Dragging || State == AnimalState::InToy || State == AnimalState::Eating ||
      State == AnimalState::InPod)
    return;
  destination = {dest.x, dest.z};
  SetState(AnimalState::Walking, true);
}

void AnimalBehaviour::SetWalkstate(bool customDir) { SetState(AnimalState::Walking, customDir); }

void AnimalBehaviour::selectRandomState(const std::vector<AnimalState>& states) {
  if (states.empty()) return;
  // The upper bound is exclusive, so the index stays within the list. A state listed twice would
  // be twice as likely.
  SetState(states[engine::Random::Range(0, static_cast<int>(states.size()))]);
}

// --- frame step ---

void AnimalBehaviour::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  World* world = World::Instance();

  // 1. The conversation this pet holds.
  if (dialog) dialog->Update(dt);

  // 2. Edge pan while the pet is carried.
  if (State == AnimalState::Dragging && touch && world && world->camMovement)
    world->camMovement->ScrollNearEdges(touch->touch.position.x);

  // 3. A swipe on a riding pet.
  if (State == AnimalState::InToy && touch && touch->gesture == TouchGesture::Swipe) {
    IToyBase* ride = activeToy();
    ToyType type = ride ? ride->toy_type() : ToyType::Plane;
    // Toilet and MagicPlant ignore the swipe and keep the touch. For the others the pet leaves
    // only if the toy permits it, and a Bath must also be ready to interact. The touch is dropped
    // even when leaving is refused, so one swipe is handled once.
    if (!ride || (type != ToyType::Toilet && type != ToyType::MagicPlant)) {
      if (ride && ride->canBeRemovedFromToyByClick() && (type != ToyType::Bath || ride->canInteract())) {
        ride->SetJump(false);
        ride->BeginRemove();
      }
      touch = nullptr;
    }
  }

  // 4. Fallen out of the room.
  if (transform()->position().y < -100) transform()->SetPosition({0, World::FloorY(1), 1});

  // 5. A baby's meals and growth.
  if (animalData.lifeType == AnimalLifeTypes::Baby) UpdateBaby(dt);

  // 6. The physics body.
  EnsurePhysicsBody();

  // 7. Trash.
  ObjectsUpdateTrashTimer(dt);

  // 8. The ball.
  UpdateBall();

  // 9. Arrival.
  if (State == AnimalState::Walking) {
    // Stops just below zero, which is enough for OnCollisionEnter's test for a value above 0.
    if (ignoreCollisionTimer >= 0) ignoreCollisionTimer -= dt;
    engine::Vector2 here = GetTopDownPosition();
    if (engine::Vector2::Distance(here, destination) <= ARRIVAL_DISTANCE)
      selectRandomState({AnimalState::Walking, AnimalState::Waiting});
  }

  // 10. Per state.
  switch (State) {
    case AnimalState::Waiting:
      timer += dt;
      if (timer >= waitTime) {
        SetState(AnimalState::Walking);
        ObjectsOnWaitEnded();
      }
      break;
    case AnimalState::Dragging:
      // A lost touch counts as a release too, so the pet cannot stay hanging in the air without a
      // finger.
      if (!touch || touch->touch.phase == engine::TouchPhase::Ended ||
          touch->touch.phase == engine::TouchPhase::Canceled)
        Release();
      break;
    case AnimalState::GetBackUp:
      // Covers a thrown pet that comes to rest without touching the floor tag; landing on that tag
      // is handled in OnCollisionStay.
      if (engine::Approximately(Velocity(), engine::Vector3{})) SetState(AnimalState::Walking);
      break;
    case AnimalState::Eating:
    case AnimalState::EatingVegetable:
      ObjectsUpdateState(dt);
      break;
    case AnimalState::ShowAffection:
      affectionTimer += dt;
      if (affectionTimer >= affectionTime) SetState(AnimalState::Waiting);
      break;
    case AnimalState::StopForFood:
      timer += dt;
      if (timer >= waitTime) {
        timer = 0;
        SetState(AnimalState::Walking);
      }
      break;
    default:
      break;
  }
}

void AnimalBehaviour::UpdateBall() {
  World* world = World::Instance();
  engine::Component* ballComponent = world ? world->ball.get() : nullptr;
  IToyBall* ball = InterfaceOf<IToyBall>(ballComponent);
  engine::Vector3 p = transform()->position();
  bool interesting = false;
  engine::Vector3 b;
  if (ball) {
    b = ballComponent->transform()->position();
    // The range is measured in all three axes, so a ball high above the pet can be out of reach.
    interesting = ball->interestTimer() > 0 && engine::Vector3::Distance(b, p) < BALL_RANGE;
  }
  if (interestedInBall) {
    if (!interesting) {
      // Only the chase ends. The pet keeps the last ball position as its target and walks on to
      // it.
      interestedInBall = false;
      return;
    }
    // The side is compared before and after retargeting, so the walk animation restarts only on a
    // turn. A pet at x = 2 heading for x = 1 turns right when the ball lies at x = 3.
    bool wasLeft = destination.x < p.x;
    destination = {b.x, b.z};
    bool isLeft = b.x < p.x;
    if (wasLeft != isLeft && animList) PlayAnimation(isLeft ? animList->WalkLeft : animList->WalkRight, true);
  } else if (IsFree(State) && interesting) {
    // Entry draws an ordinary destination first; the next frame's call replaces it with the ball's
    // position.
    SetState(AnimalState::Walking);
    interestedInBall = true;
  }
}

void AnimalBehaviour::UpdateBaby(float dt) {
  babyHungerTimer += dt;
  if (babyHungerTimer >= babyHungerTime) {
    // The bubble repeats after each interval, with a fresh random length, for as long as the pet
    // is a Baby.
    BubbleShowBabyHunger();
    babyHungerTimer = 0;
    babyHungerTime = engine::Random::Range(minBabyEatTime, maxBabyEatTime);
  }
  if (!canGrow) return;
  // Ten percent points a second: from -20 the pet is at 0.9 of full size after one second and full
  // grown after two.
  babyScale += dt * 10;
  if (babyScale < 0) {
    ScaleBy(babyScale);
    return;
  }
  babyScale = 0;
  ScaleBy(0);
  canGrow = false;
  // Both copies of the life stage change together. Update tests the one in animalData, so this
  // method is not called again for this pet.
  lifeType = AnimalLifeTypes::Adult;
  animalData.lifeType = AnimalLifeTypes::Adult;
  SavedData::SetInt(PetKeys::GAMES_UNLOCKED, 1);
  // The life stage is saved per kind, and only for kinds that PetKeys counts as pets.
  if (PetKeys::IsPet(animalData.type))
    SavedData::SetInt(PetKeys::LifeStage(animalData.type), static_cast<int>(AnimalLifeTypes::Adult));
  World* world = World::Instance();
  if (world && world->templateStarExplode)
    engine::Content::Instantiate(world->templateStarExplode, transform()->position());
}

// --- physics step ---

void AnimalBehaviour::FixedUpdate() {
  float dt = static_cast<float>(engine::Time::fixedDeltaTime());
  engine::Rigidbody* body = rb.get();
  engine::SphereCollider* sphere = myCollider.get();

  // 1. Ground.
  if (sphere && !isRagdoll) {
    float sx = transform()->localScale().x;
    // The collider's centre and radius are scaled by hand to match the pet's size, then lowered by
    // 0.02 to reach just below its feet. With the built body at scale 0.8, centre height and
    // radius are both 0.48, so the probe ends 0.02 under the origin.
    engine::Vector3 centre = transform()->position() + sphere->center() * sx - engine::Vector3{0, 0.02f, 0};
    isGrounded = !engine::Physics::OverlapSphere(centre, sphere->radius() * sx, groundMask_).empty();
    // Drag limits the walk on the ground; in the air it is 0 so that falls and throws are not
    // slowed.
    if (body) body->SetDrag(isGrounded ? moveDrag : 0);
  } else {
    isGrounded = false;
  }

  engine::Vector3 p = transform()->position();
  switch (State) {
    case AnimalState::Walking:
      // 2. The walk.
      if (isGrounded && body) {
        engine::Vector3 to{destination.x - p.x, 0, destination.y - p.z};
        float m = to.Magnitude();
        // Scales the offset to a push of length runForce whatever the distance: offset (3, 0, 4)
        // has length 5, so a force of 1.5 becomes (0.9, 0, 1.2). At zero distance there is no
        // direction, and dividing would give NaN.
        if (m > 0) body->AddForce(to * (runForce / m));
      }
      break;
    case AnimalState::Dragging:
      // 3. Towards the finger, lowered by 0.5, at the pet's depth.
      if (touch && body) {
        engine::Vector3 finger{touch->pos.x, touch->pos.y - 0.5f, p.z};
        // Speed grows with the gap, so the pet closes in without a jump: 0.1 units away gives 2
        // units a second. The target shares the pet's z, so no depth speed arises.
        body->SetVelocity((finger - p) * DRAG_FOLLOW);
      }
      break;
    case AnimalState::PhysicsTakeOver:
      // 4. Upright again once the throw has calmed down.
      if (delayFrame) {
        // Lets one physics step pass, so that a body which has not started moving yet is not
        // mistaken for one that has come to rest.
        delayFrame = false;
        break;
      }
      if (body && body->velocity().Magnitude() <= 0.02f) {
        body->SetAngularVelocity({});
        engine::Vector3 e = transform()->eulerAngles();
        // rotVal carries the turning speed from one step to the next, as the damping needs, so it
        // must not be cleared in between.
        float z = engine::Mathf::SmoothDampAngle(e.z, 0, rotVal, 0.01f, dt);
        transform()->SetEulerAngles({e.x, e.y, z});
        if (engine::Mathf::DeltaAngle(z, 0) < 1) {
          ObjectsDisableRotation();
          transform()->SetRotation(engine::Quaternion{});
          SetState(AnimalState::Walking);
        }
      }
      break;
    default:
      break;
  }

  // 5. Depth.
  lastZ = body ? body->position().z : p.z;
}

// --- touches ---

void AnimalBehaviour::OnTouch(const PipTouchPtr& t) {
  if (IsMachineWorking()) return;
  if (CanGrowUp()) {
    // UpdateBaby does the growing over the next frames. The touch is not used up here, so the same
    // one may also pick the pet up.
    canGrow = true;
    BubbleHide();
  }
  if (State == AnimalState::InToy) {
    touch = t;
    // The ride gets the touch first. InToy is not in the list below, so the pet is not picked up
    // unless the toy has just changed its state.
    if (IToyBase* ride = activeToy()) ride->OnTouch(t);
  }
  switch (State) {
    case AnimalState::Walking:
    case AnimalState::Waiting:
    case AnimalState::GetBackUp:
    case AnimalState::Talking:
    case AnimalState::InPod:
    case AnimalState::MidAir:
    case AnimalState::WaitingForFood:
      break;
    default:
      return;
  }
  if (coolDownTimer) coolDownTimer->Reset();
  // Stored before Dragging begins, because Update releases a dragged pet that has no touch.
  touch = t;
  interact_type = InteractionTypes::None;
  SetState(AnimalState::Dragging);
  if (World* world = World::Instance()) {
    // Release clears this flag and reference again; the two must stay paired.
    world->isDraggingObjectFlag = true;
    world->draggingObjectRef = gameObject();
  }
}

void AnimalBehaviour::Release() {
  // The body is made fully dynamic before its velocity is set, so that the throw takes effect.
  SetKinematic(false);
  if (rb) {
    rb->SetDetectCollisions(true);
    rb->SetMass(defaultMass);
  }
  SetGravity(true);
  interact_type = InteractionTypes::Drop;
  engine::Vector3 v = Velocity();
  float speed = v.Magnitude();
  // Caps the speed but keeps the direction: (16, 12, 0) has speed 20, so with a limit of 12 it is
  // scaled by 0.6 to (9.6, 7.2, 0).
  if (speed > maxThrowVelocity) v = v * (maxThrowVelocity / speed);
  if (rb) rb->SetVelocity(v);
  if (rb2d) rb2d->SetVelocity({v.x, v.y});
  SetState(AnimalState::GetBackUp);
  // Called after GetBackUp is set, so the world can move the pet on to another state without it
  // being overwritten, and before touch is cleared, since it is passed along.
  World::OnAnimalRelease(this, touch);
  touch = nullptr;
  if (World* world = World::Instance()) {
    world->isDraggingObjectFlag = false;
    world->draggingObjectRef = nullptr;
  }
}

// --- collisions ---

bool AnimalBehaviour::OnBottom(const engine::GameObject* other) const { return other && other->CompareTag("Bottom"); }

void AnimalBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other) return;
  if (isRagdoll && OnBottom(other)) KeepDepthOnFloor();
  if (State == AnimalState::GetBackUp && other->CompareTag("Animal")) {
    if (auto* sound = SoundController::instance()) sound->PlaySound(Sounds::AnimalOuch, 1, false);
    if (World* world = World::Instance()) world->SpawnPoof(transform()->position());
  }
  // Tested before the grace period below, so a landing counts even while other bumps are being
  // ignored.
  if (State == AnimalState::MidAir && OnBottom(other)) {
    SetState(AnimalState::Walking);
    if (auto* sound = SoundController::instance())
      sound->PlaySound(Sounds::AnimalDrop, 1, true, transform()->position().x);
    return;
  }
  if (ignoreCollisionTimer > 0 || State == AnimalState::PhysicsTakeOver) return;
  if (other->CompareTag("Bounds") && State == AnimalState::Walking) {
    // Entering Walking again draws a new destination, which turns the pet away from the edge of
    // the room.
    SetState(AnimalState::Walking);
    return;
  }
  if (!other->CompareTag("Animal")) return;
  // Both pets must be in the camera's view, so meetings happen only where the player can see them.
  if (!World::ObjIsInCameraArea(gameObject()) || !World::ObjIsInCameraArea(other)) return;
  AnimalBehaviour* pet = other->GetComponent<AnimalBehaviour>();
  if (!pet || pet == this) return;
  if (IsFree(State) && IsFree(pet->State)) {
    // 0 means the other pet is straight to the right, 180 straight to the left, and 90 directly
    // behind, in front or above.
    float angle = AngleToXAxis(other->transform()->position() - transform()->position());
    BeginCommunication(this, pet, angle);
  } else if (State == AnimalState::Dragging && IsFree(pet->State)) {
    // Neither state changes: the carried pet stays in hand and the other goes on with what it was
    // doing, both just showing a reaction.
    AnimalCollision();
    pet->AnimalCollision();
  }
}

void AnimalBehaviour::OnCollisionStay(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other) return;
  if (State == AnimalState::GetBackUp && OnBottom(other)) {
    // A thrown pet lands here, not in OnCollisionEnter, so it also gets up when it was already
    // touching the floor at the moment of release.
    SetState(AnimalState::Walking);
    if (auto* sound = SoundController::instance())
      sound->PlaySound(Sounds::AnimalDrop, 1, true, transform()->position().x);
    if (World* world = World::Instance()) world->SpawnPoof(transform()->position());
    return;
  }
  if (isRagdoll && OnBottom(other)) KeepDepthOnFloor();
  // A walker pressed against something barely moves, so it gets a new destination instead of
  // pushing on.
  if (State == AnimalState::Walking && Velocity().Magnitude() <= STUCK_SPEED) SetState(AnimalState::Walking);
}

// Holds a tumbling pet in its depth lane: the z speed is removed and the position returns to the z
// that FixedUpdate recorded last, so contact with the floor cannot roll it nearer or further away.
void AnimalBehaviour::KeepDepthOnFloor() {
  if (rb) {
    engine::Vector3 v = rb->velocity();
    rb->SetVelocity({v.x, v.y, 0});
  }
  engine::Vector3 p = transform()->position();
  transform()->SetPosition({p.x, p.y, lastZ});
}

void AnimalBehaviour::OnTriggerEnter(engine::Collider* other) {
  // Gives the pet half the usual grace period to cross the zone without bumps interrupting it;
  // OnTriggerExit ends that early.
  if (other && other->gameObject()->CompareTag("NoStanding")) ignoreCollisionTimer = ignoreCollisionTime * 0.5f;
}

void AnimalBehaviour::OnTriggerStay(engine::Collider* other) {
  // Only a waiting pet is sent on; one that is walking through is already leaving.
  if (!other || !other->gameObject()->CompareTag("NoStanding") || State != AnimalState::Waiting) return;
  ignoreCollisionTimer = ignoreCollisionTime * 0.5f;
  SetState(AnimalState::Walking);
}

void AnimalBehaviour::OnTriggerExit(engine::Collider* other) {
  if (other && other->gameObject()->CompareTag("NoStanding")) ignoreCollisionTimer = 0;
}

// --- meetings ---

void AnimalBehaviour::interactWithOtherAnimal(AnimalBehaviour* /*other*/) { SetState(AnimalState::Talking); }

void AnimalBehaviour::AnimalCollision() {
  if (!animList) return;
  PlayRandomAnimation(animList->actionOnCollisionEmotions, true);
  QueueAnimation(animList->Neutral, true);
}

void AnimalBehaviour::BeginCommunication(AnimalBehaviour* a1, AnimalBehaviour* a2, float angle) {
  if (!a1 || !a2) return;
  // With the defaults of 30 and 150, pets roughly side by side talk, for example at 10 or 170
  // degrees. At 90 they stand one behind the other and only show a collision reaction.
  if (angle < minCommunicateAngle || angle > maxCommunicateAngle) {
    // The pet whose handler ran holds the conversation and advances it in its own Update. A new
    // one replaces any it held before.
    dialog = std::make_shared<AnimalDialog>();
    dialog->Init(a1, a2, angle);
  } else {
    a1->AnimalCollision();
    a2->AnimalCollision();
  }
}

void AnimalBehaviour::CommunicateEmoji(AnimalBehaviour* animal) {
  if (!animal || !animList || !animal->animController || !animal->animList || animal->isAnimationBaked) return;
  animal->animController->ResetTrack(animal->animList->TrackMovement);
  // The emotion comes from this pet's list but plays on the other pet's controller, once, before
  // that pet's own Neutral is queued.
  animal->animController->PlayAni(AnimalAnimationsList::GetRandomAni(animList->actionCommunicationEmotions), false);
  animal->QueueAnimation(animal->animList->Neutral, true);
}

// --- animation ---

bool AnimalBehaviour::Animates() const { return !isAnimationBaked && animController; }

void AnimalBehaviour::PlayAnimation(const SpineAni& ani, bool /*loop*/) {
  // Repeats whatever the caller passes for loop; PlayAnimationOneShot is the way to play something
  // once.
  if (Animates()) animController->PlayAni(ani, true);
}

void AnimalBehaviour::PlayAnimationOneShot(const SpineAni& ani) {
  if (Animates()) animController->PlayAni(ani, false);
}

void AnimalBehaviour::PlayRandomAnimation(const std::vector<SpineAni>& ani, bool /*loop*/) {
  if (Animates()) animController->PlayRandomAni(ani, true);
}

void AnimalBehaviour::QueueAnimation(const SpineAni& ani, bool loop) {
  if (Animates()) animController->AddToPlaySequence(ani, loop, 0, 1);
}

void AnimalBehaviour::ResetTrack(SpineTrack* track) {
  if (Animates() && track) animController->ResetTrack(track);
}

SpineTrack* AnimalBehaviour::MovementTrack() const {
  // Null for a pre-built pet or one without a list or controller, so callers must check before
  // using the track.
  return Animates() && animList ? animList->TrackMovement : nullptr;
}

void AnimalBehaviour::ScaleBy(float percent) {
  // Relative to full size, not to the present scale, so repeated calls do not add up: -20 gives
  // 0.8 and 0 gives 1.
  float s = 1 + percent / 100;
  transform()->SetLocalScale({s, s, s});
}

// --- physics bodies ---

void AnimalBehaviour::Toggle2DPhysics(bool enable, bool slideMode) {
  slide = slideMode;
  // The old body and its colliders go at once and their references are cleared, because
  // EnsurePhysicsBody builds a new body only when both references are empty. If the mode already
  // matches, nothing is removed.
  if (enable && !physics2D) {
    if (rb) engine::DestroyImmediate(rb.get());
    if (myCollider) engine::DestroyImmediate(myCollider.get());
    rb = nullptr;
    myCollider = nullptr;
    physics2D = true;
  } else if (!enable && physics2D) {
    if (rb2d) engine::DestroyImmediate(rb2d.get());
    if (myCollider2D) engine::DestroyImmediate(myCollider2D.get());
    if (boxCollider2D) engine::DestroyImmediate(boxCollider2D.get());
    rb2d = nullptr;
    myCollider2D = nullptr;
    boxCollider2D = nullptr;
    physics2D = false;
  }
  EnsurePhysicsBody();
}

void AnimalBehaviour::EnsurePhysicsBody() {
  // Cheap enough for every frame: it returns at once while either body exists, and otherwise
  // rebuilds the one physics2D asks for.
  if (rb || rb2d) return;
  engine::GameObject* go = gameObject();
  if (physics2D) {
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetAngularDrag(0);
    body->SetDrag(0);
    body->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(BODY_RADIUS);
    circle->SetOffset({0, BODY_OFFSET});
    circle->SetSharedMaterial(slide ? pMat2DSlide : pMat2D);
    rb2d = body;
    myCollider2D = circle;
  } else {
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetAngularDrag(0);
    // A new 3D body stays put until a state makes it dynamic, so callers that want motion must
    // call SetKinematic(false) afterwards.
    body->SetIsKinematic(true);
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    // Keeps a walking pet upright when it is pushed or bumped.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(BODY_RADIUS);
    sphere->SetCenter({0, BODY_OFFSET, 0});
    sphere->SetSharedMaterial(pMat);
    rb = body;
    myCollider = sphere;
  }
}

void AnimalBehaviour::SetKinematic(bool kinematic) {
  if (rb) rb->SetIsKinematic(kinematic);
  if (rb2d) rb2d->SetIsKinematic(kinematic);
}

void AnimalBehaviour::SetGravity(bool on) {
  // The 3D body has a switch for gravity, the 2D one only a scale, so on and off become 1 and 0
  // there.
  if (rb) rb->SetUseGravity(on);
  if (rb2d) rb2d->SetGravityScale(on ? 1 : 0);
}

engine::Vector3 AnimalBehaviour::Velocity() const {
  if (rb) return rb->velocity();
  if (rb2d) {
    engine::Vector2 v = rb2d->velocity();
    return {v.x, v.y, 0};
  }
  return {};
}

// --- queries ---

engine::Vector2 AnimalBehaviour::GetTopDownPosition() const {
  engine::Vector3 p = transform()->position();
  // The same layout as destination, so the two can be compared directly.
  return {p.x, p.z};
}

void AnimalBehaviour::PlaySound(Sounds sound) {
  SoundController* controller = SoundController::instance();
  int row = static_cast<int>(sound);
  // The sound's number is the row in the controller's table; an unknown row, or one without clips,
  // plays nothing.
  if (!controller || row < 0 || row >= static_cast<int>(controller->sounds.size())) return;
  const auto& clips = controller->sounds[row].clips;
  if (clips.empty()) return;
  const engine::AudioClip& clip = clips[engine::Random::Range(0, static_cast<int>(clips.size()))];
  if (source)
    source->PlayOneShot(clip);
  else
    controller->PlaySound(clip, 1, true, transform()->position().x);
}

bool AnimalBehaviour::IsMachineWorking() const {
  // The machine matters only to a pet seated in a pod. OnTouch uses this to ignore touches while
  // it runs.
  if (State != AnimalState::InPod) return false;
  World* world = World::Instance();
  auto* machine = world ? InterfaceOf<IMachine>(world->machine.get()) : nullptr;
  return machine && machine->working();
}

bool AnimalBehaviour::CanGrowUp() const { return BubbleOffersGrowUp(); }

IToyBase* AnimalBehaviour::activeToy() const { return InterfaceOf<IToyBase>(toy.get()); }

// --- physics materials ---

namespace {
template <class M>
void ReadMaterial(const engine::Values& v, const char* key, std::shared_ptr<M>& out) {
  // Tested first because reading a missing key from a const JSON object is undefined. An absent
  // key keeps the material already held.
  if (!v.Has(key)) return;
  const nlohmann::json& node = v.Raw()[key];
  if (!node.is_object()) {
    engine::Log::Warning(std::string("AnimalBehaviour.") + key + ": a material is {\"friction\": f, \"bounciness\": b}");
    return;
  }
  // Filled in completely before it replaces the old material. A missing or non-numeric value
  // leaves that property at the new material's default.
  auto m = std::make_shared<M>();
  if (auto f = node.find("friction"); f != node.end() && f->is_number()) m->SetFriction(f->get<float>());
  if (auto b = node.find("bounciness"); b != node.end() && b->is_number()) m->SetBounciness(b->get<float>());
  out = std::move(m);
}
}  // namespace

void AnimalBehaviour::LoadMaterials(const engine::Values& v) {
  // Awake hands these to colliders that have no material yet, and EnsurePhysicsBody to the ones it
  // builds.
  ReadMaterial(v, "pMat", pMat);
  ReadMaterial(v, "pMat2D", pMat2D);
  ReadMaterial(v, "pMat2DSlide", pMat2DSlide);
  ReadMaterial(v, "pMatRagdoll", pMatRagdoll);
}
