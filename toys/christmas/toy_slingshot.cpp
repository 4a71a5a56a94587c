/*
 * Runs a pet's visit as a state machine advanced by EquipedUpdate: Idle loads a ball, animation
 * callbacks lead from Loading to Ready, and a timeout or a finger leads to Release. The spring
 * then pulls the seat back, and once it is near the middle the ball is thrown and the state
 * returns to Idle. The seat is moved either by code, with its body's simulation off, or by the
 * spring, with it on. The flag animalTakesAction records who shoots, and with snowballsShotsLeft
 * it decides whether another ball follows or the pet leaves.
 */
#include "toys/christmas/toy_slingshot.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "foundation/math_extensions.h"
#include "house/pets/animal_animations_list.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/input/camera_movement.h"
#include "toys/christmas/snow_ball.h"

namespace {

float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }

// A vector too short to have a direction gives zero instead of a division by almost nothing; a
// seat exactly at the middle is such a case.
engine::Vector2 Normalised(engine::Vector2 v) {
  float m = v.Magnitude();
  return m > 1e-6f ? v / m : engine::Vector2{};
}

engine::Vector3 Normalised(engine::Vector3 v) {
  float m = v.Magnitude();
  return m > 1e-6f ? v / m : engine::Vector3{};
}

}  // namespace

void ToySlingshot::Load(const engine::Values& v) {
  ToyBase::Load(v);
  // The pair is read as floats and truncated to whole numbers; without the field the default of 3
  // and 5 stays.
  if (v.Has("animalActionsCount")) {
    engine::Vector2 range;
    if (v.Get("animalActionsCount", range)) {
      animalActionsCount[0] = static_cast<int>(range.x);
      animalActionsCount[1] = static_cast<int>(range.y);
    }
  }
  v.Get("throwAnimalForceX", throwAnimalForceX);
  v.Get("throwAnimalForceY", throwAnimalForceY);
  v.Get("frontLine", frontLine);
  v.Get("backLine", backLine);
  v.Get("springJoint2D", springJoint2D);
  v.Get("snowballPlace", snowballPlace);
  v.Get("defaultSnowballPlace", defaultSnowballPlace);
  v.Get("snowballTemplate", snowballTemplate);
  v.Get("slingshotPullAudioClip", slingshotPullAudioClip);
  v.Get("slingshotReleaseAudioClip", slingshotReleaseAudioClip);
  v.Get("snowballMakeAudioClip", snowballMakeAudioClip);
  v.Get("pivot", pivot);
  v.Get("limitCollider", limitCollider);
}

void ToySlingshot::Awake() {
  ToyBase::Awake();
  // The body is taken from the seat object, not from content, so Load must have resolved
  // snowballPlace first.
  snowballPlaceRB = snowballPlace ? snowballPlace->GetComponent<engine::Rigidbody2D>() : nullptr;
  currentWaitTime = waitTime;
}

void ToySlingshot::Start() {
  engine::Vector3 at = transform()->position();
  if (pivot) {
    engine::Transform* p = pivot->transform();
    engine::Vector2 anchor = springJoint2D ? springJoint2D->anchor : engine::Vector2{};
    engine::Vector3 local = p->localPosition();
    engine::Vector3 scale = p->localScale();
    // The spring's anchor is in the pivot's local units, so it is scaled before it is added. The
    // sum takes the pivot's offset as it is, which fits a sling that is neither rotated nor
    // scaled.
    middlePoint = {at.x + local.x + anchor.x * scale.x, at.y + local.y + anchor.y * scale.y, p->position().z};
  } else {
    middlePoint = at;
  }
  if (limitCollider) limitCollider->transform()->SetPosition(middlePoint);
  RestSlingShot();
}

// --- the sling ---

void ToySlingshot::RestSlingShot() {
  dragging = false;
  // A ball still held by the sling is destroyed, whether in the paw or on the seat. Thrown balls
  // are no longer in currentSnowBall and so survive.
  if (engine::GameObject* ball = currentSnowBall.get()) engine::Destroy(ball);
  currentSnowBall = nullptr;
  snowBallLaunched = false;
  slingshotState = SlingshotState::Idle;
  // The simulation is stopped before the seat is placed, otherwise the spring would go on moving
  // it.
  if (snowballPlaceRB) snowballPlaceRB->SetSimulated(false);
  if (snowballPlace && defaultSnowballPlace) {
    engine::Transform* seat = snowballPlace->transform();
    engine::Vector3 rest = defaultSnowballPlace->transform()->position();
    seat->SetPosition({rest.x, rest.y, seat->position().z});
  }
}

// Ends the band at the seat in the band's own space and sets its width from the world distance
// between its start and the seat. A stretch of 1 of the possible 2 gives 0.25, halfway between
// 0.35 and 0.15.
void ToySlingshot::UpdateBand(engine::LineRenderer* band, float offset, bool towardViewer) {
  if (!band || !snowballPlace || band->positionCount() < 2) return;
  engine::Vector3 seat = snowballPlace->transform()->position();
  engine::Vector3 end = band->transform()->InverseTransformPoint(seat);
  // The end's depth is kept aside and put back below, so following the seat never changes it.
  float depth = band->GetPosition(1).z;
  if (slingshotState != SlingshotState::Idle) {
    engine::Vector3 direction = end - band->GetPosition(0);
    // The slant shortens the visible part of the offset, as depth is dropped afterwards: a flat
    // direction (-1, 0, 0) becomes (-1, 0, -1), and the end moves about 0.28 sideways instead of
    // 0.4.
    if (towardViewer) direction.z -= 1;
    end += Normalised(direction) * offset;
  }
  end.z = depth;
  band->SetPosition(1, end);
  float stretch = engine::Mathf::Clamp(engine::Vector2::Distance(XY(seat), XY(band->GetWorldPosition(0))), 0.0f, maxDist);
  band->startWidth = Pipwick::MathExtensions::Remap(stretch, 0, maxDist, maxWidth, minWidth);
}

void ToySlingshot::Update() {
  ToyBase::Update();
  UpdateBand(frontLine.get(), lineOffsetFront, true);
  UpdateBand(backLine.get(), lineOffsetBack, false);
}

void ToySlingshot::MoveSeatToward(engine::Vector3 target) {
  if (!snowballPlace) return;
  engine::Transform* seat = snowballPlace->transform();
  engine::Vector3 p = seat->position();
  engine::Vector3 to{target.x, target.y, p.z};
  // The step is limited to 2 units a second, so a target 1 unit away takes half a second. The seat
  // keeps its own depth.
  seat->SetPosition(engine::MoveTowards(p, to, slingMoveSpeed * FrameTime()));
}

engine::Transform* ToySlingshot::BallHolder() const {
  AnimalBehaviour* pet = Rider();
  if (!pet) return nullptr;
  return pet->minigameBallTransform ? pet->minigameBallTransform->transform() : pet->transform();
}

// No touch at all counts as lifted, so callers may use touch only after this returned false.
bool ToySlingshot::FingerLifted() const {
  return !touch || !touch->active || touch->touch.phase == engine::TouchPhase::Ended ||
         touch->touch.phase == engine::TouchPhase::Canceled;
}

// --- the ride ---

void ToySlingshot::BeginEquip(engine::GameObject* obj) {
  ToyBase::BeginEquip(obj);
  if (obj) obj->transform()->SetParent(transform(), true);
  // Together with the Idle state set in EndEquip, this makes the first ride update load a ball.
  animalTakesAction = false;
  // The upper bound is exclusive: 3 and 5 give 3 or 4 shots.
  snowballsShotsLeft = engine::Random::Range(animalActionsCount[0], animalActionsCount[1]);
}

void ToySlingshot::EndEquip() {
  ToyBase::EndEquip();
  slingshotState = SlingshotState::Idle;
}

void ToySlingshot::BeginRemove() {
  // Dropped before the base starts the departure, so an animation that completes later cannot
  // bring the sling to Ready while the pet is leaving.
  rideCallbacks_.Clear();
  ToyBase::BeginRemove();
}

void ToySlingshot::EndRemove() {
  // Cleared here too, because EquipedUpdate comes straight here when the rider is gone, without
  // BeginRemove.
  rideCallbacks_.Clear();
  // Taken before the base call, so that the pet can be reparented whatever that call does to
  // animalObject.
  engine::GameObject* pet = animalObject.get();
  ToyBase::EndRemove();
  if (pet) {
    World* world = World::Instance();
    pet->transform()->SetParent(world ? world->gameParent() : nullptr, true);
  }
  RestSlingShot();
}

void ToySlingshot::EquipedUpdate() {
  AnimalBehaviour* pet = Rider();
  if (!pet) return EndRemove();
  AnimalAnimationsList* list = pet->animList.get();
  engine::Vector3 seat = snowballPlace ? snowballPlace->transform()->position() : middlePoint;
  // Measured before the switch moves the seat, so the states below see the distance at the start
  // of this update.
  springCurDistance = engine::Vector2::Distance(XY(middlePoint), XY(seat));
  switch (slingshotState) {
    case SlingshotState::Idle:
      // After a shot by the pet one update only clears the flag, and the next one loads. A
      // player's shot leaves the flag false, so loading follows at once. With no shots left after
      // the pet's own, the visit ends.
      if (!animalTakesAction) {
        LoadSlingShot();
      } else if (snowballsShotsLeft > 0) {
        animalTakesAction = false;
      } else {
        BeginRemove();
      }
      if (snowballPlaceRB) snowballPlaceRB->SetSimulated(false);
      if (defaultSnowballPlace) MoveSeatToward(defaultSnowballPlace->transform()->position());
      break;
    case SlingshotState::Loading:
      // The seat comes to the paw while the ball is being made, so the ball has little way to go
      // when it is handed over.
      if (engine::Transform* holder = BallHolder()) MoveSeatToward(holder->position());
      break;
    case SlingshotState::Ready:
      if (engine::Transform* holder = BallHolder()) MoveSeatToward(holder->position());
      currentWaitTime -= FrameTime();
      if (currentWaitTime <= 0 || dragging) {
        // If the time runs out in the same update as a finger arrives, the pet shoots.
        animalTakesAction = currentWaitTime <= 0;
        if (list) {
          PlayOnRider(list->SlingshotBallShoot, false);
          QueueOnRider(list->IdleRight, true);
        }
        slingshotState = animalTakesAction ? SlingshotState::AnimalMoving : SlingshotState::PlayerMoving;
      }
      break;
    case SlingshotState::PlayerMoving:
      if (dragging) {
        // The pull is the distance measured above, from where the seat was last put, not from
        // where the finger was lifted.
        if (FingerLifted()) {
          Release(springCurDistance);
        } else if (snowballPlace) {
          engine::Vector2 middle = XY(middlePoint);
          engine::Vector2 offset = XY(touch->pos) - middle;
          // The length is limited first and the area second: a finger at (-6, -8) from the middle
          // becomes (-1.2, -1.6), and only then is it checked against the area.
          if (offset.Magnitude() > maxDist) offset = Normalised(offset) * maxDist;
          engine::Vector2 point = middle + offset;
          // Inside the limit area the point stays; outside it the area's nearest point is taken.
          if (limitCollider) point = limitCollider->ClosestPoint(point);
          engine::Transform* t = snowballPlace->transform();
          t->SetPosition({point.x, point.y, t->position().z});
        }
      }
      break;
    case SlingshotState::AnimalMoving:
      Release(springCurDistance);
      break;
    case SlingshotState::Shooting:
      // The seat must first come within 1.5 of the middle. A seat let go closer than that loses
      // its ball on the next ride update.
      if (springCurDistance <= releaseDist && snowBallLaunched) RemoveSnowBallToSlingshot(currentSnowBall.get());
      break;
  }
  // PlayerMoving is left out because a finger may lift in the very update that enters it. The flag
  // must survive until the next update, which then releases; cleared here, the state would have no
  // way on.
  if (FingerLifted() && slingshotState != SlingshotState::PlayerMoving) dragging = false;
}

// --- the balls ---

void ToySlingshot::LoadSlingShot() {
  // The sling holds one ball at a time.
  if (slingshotState != SlingshotState::Idle || currentSnowBall) return;
  AnimalBehaviour* pet = Rider();
  engine::Transform* holder = BallHolder();
  if (!pet || !holder) return;
  slingshotState = SlingshotState::Loading;
  if (snowballTemplate) {
    engine::GameObject* ball = engine::Content::Instantiate(snowballTemplate, holder->position(), holder);
    if (ball) {
      ball->transform()->SetLocalPosition({0, 0, 0});
      // Starts at nothing and grows to half size in half a second. The body is not simulated
      // meanwhile, so it stays in the paw.
      ball->transform()->SetLocalScale({0, 0, 0});
      engine::Tweens::Scale(ball->transform(), snowBallSize, SNOWBALL_GROW_TIME).SetEase(engine::Ease::Linear);
      if (auto* rb = ball->GetComponent<engine::Rigidbody2D>()) rb->SetSimulated(false);
      currentSnowBall = ball;
    }
  } else {
    engine::Log::Warning("ToySlingshot::LoadSlingShot: " + gameObject()->name() + " has no snowball template");
  }
  if (snowballMakeAudioClip)
    if (SoundController* player = SoundController::instance())
      player->PlaySound(snowballMakeAudioClip, 1, true, transform()->position().x);
  // The full wait is restored before the animation chain starts, since without animations the
  // chain reaches Ready within this call.
  currentWaitTime = waitTime;
  engine::TrackEntryPtr make = pet->animList ? PlayOnRider(pet->animList->SlingshotBallMake, false) : nullptr;
  AfterAnimation(make, &ToySlingshot::OnBallMade);
}

void ToySlingshot::OnBallMade() {
  AnimalBehaviour* pet = Rider();
  // This may run long after it was asked for, so the rider and the state are checked again.
  if (!pet || slingshotState != SlingshotState::Loading) return;
  if (slingshotPullAudioClip)
    if (SoundController* player = SoundController::instance())
      player->PlaySound(slingshotPullAudioClip, 1, true, transform()->position().x);
  engine::TrackEntryPtr start = pet->animList ? PlayOnRider(pet->animList->SlingshotBallStart, false) : nullptr;
  AfterAnimation(start, &ToySlingshot::OnBallPlaced);
}

void ToySlingshot::OnBallPlaced() {
  AnimalBehaviour* pet = Rider();
  if (!pet || slingshotState != SlingshotState::Loading) return;
  if (engine::GameObject* ball = currentSnowBall.get(); ball && snowballPlace) {
    // Reparenting keeps the world scale, then the zero local position sets the ball on the seat's
    // centre.
    ball->transform()->SetParent(snowballPlace->transform(), true);
    ball->transform()->SetLocalPosition({0, 0, 0});
    if (auto* rb = ball->GetComponent<engine::Rigidbody2D>()) rb->SetSimulated(false);
  }
  if (pet->animList) PlayOnRider(pet->animList->SlingshotBallHold, true);
  slingshotState = SlingshotState::Ready;
}

// Without an entry the next step runs inside this call. Otherwise the subscription is kept in
// rideCallbacks_, and clearing that cancels the step.
void ToySlingshot::AfterAnimation(const engine::TrackEntryPtr& entry, void (ToySlingshot::*next)()) {
  if (!entry) {
    (this->*next)();
    return;
  }
  rideCallbacks_.Add(entry->Complete, [this, next](engine::TrackEntry*) { (this->*next)(); });
}

void ToySlingshot::Release(float distance) {
  slingshotState = SlingshotState::Shooting;
  // Stored now because the throw comes later, when the seat has sprung back and its distance no
  // longer tells the pull.
  releasedDist = engine::Mathf::Clamp(distance, 0.0f, maxDist);
  snowBallLaunched = true;
  if (snowballPlaceRB) {
    // Stale motion is removed before the spring takes over, so the return starts from rest.
    snowballPlaceRB->SetVelocity({0, 0});
    snowballPlaceRB->SetAngularVelocity(0);
    snowballPlaceRB->SetSimulated(true);
  }
  if (slingshotReleaseAudioClip)
    if (SoundController* player = SoundController::instance())
      player->PlaySound(slingshotReleaseAudioClip, 1, true, transform()->position().x);
  dragging = false;
}

void ToySlingshot::RemoveSnowBallToSlingshot(engine::GameObject* ball) {
  engine::Vector3 seat = snowballPlace ? snowballPlace->transform()->position() : middlePoint;
  if (ball) {
    // Detached with its world position kept, so the ball no longer moves with the seat.
    ball->transform()->SetParent(nullptr, true);
    if (auto* rb = ball->GetComponent<engine::Rigidbody2D>()) {
      rb->SetVelocity({0, 0});
      rb->SetAngularVelocity(0);
      rb->SetSimulated(true);
    }
  }
  engine::Vector2 direction = Normalised(XY(middlePoint) - XY(seat));
  if (animalTakesAction) {
    // The deviation is added to a direction of length 1 and not normalised again, so it changes
    // the strength of the throw as well as its angle.
    direction += engine::Vector2{engine::Random::Range(throwAnimalForceX.x, throwAnimalForceX.y),
                                 engine::Random::Range(throwAnimalForceY.x, throwAnimalForceY.y)};
    --snowballsShotsLeft;
  } else {
    // Set, not lowered: however many shots were left, exactly one by the pet follows, unless the
    // player shoots again.
    snowballsShotsLeft = 1;
  }
  if (ball) {
    // The pull of 0 to 2 maps to an impulse of 1 to 15: 0.5 gives 4.5 and 1 gives 8, before any
    // deviation.
    if (auto* rb = ball->GetComponent<engine::Rigidbody2D>())
      rb->AddForce(direction * Pipwick::MathExtensions::Remap(releasedDist, 0, maxDist, 1, throwForce),
                   engine::ForceMode2D::Impulse);
    if (auto* snowball = ball->GetComponent<SnowBall>()) snowball->EnableCollision();
  }
  // Letting go of the reference allows the next load and keeps RestSlingShot from destroying the
  // ball in flight.
  currentSnowBall = nullptr;
  snowBallLaunched = false;
  slingshotState = SlingshotState::Idle;
}

// --- touches ---

void ToySlingshot::OnTouch(const PipTouchPtr& t) {
  // The state is not checked: a finger put down while the ball is loading and still held when
  // Ready comes starts the pull at once.
  if (!Rider() || !t) return;
  World* world = World::Instance();
  if (world && world->camMovement && world->camMovement->dragging) return;
  touch = t;
  dragging = true;
  lastDragPos = t->pos;
}
