/*
 * Runs a seesaw from two seats, each a toy with its own ride, and one beam that moves the riders
 * of both. The beam alternates between tilting, while both seats are ridden, and a hop of the pet
 * on the seat that side selects; landing flips side, and the other pet is next. Seats pass their
 * taps to the beam, which restarts the ride times and then fills an empty seat or queues a trick.
 * Both parts rely on the riders being raised by SEAT_LIFT for the ride.
 */
#include "toys/playground/toy_seesaw.h"

#include <cmath>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "foundation/mathf_extensions.h"
#include "house/pets/animal_behaviour.h"
#include "toys/playground/playground_sounds.h"

// --- a seat ---

void ToySeesawBase::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("seesaw", seesaw);
  v.Get("side", side);
  v.Get("colidableColl", colidableColl);
}

// Raises the pet's object and lowers its first child by the same amount, so the turning point
// moves while the picture stays: with 0.5, the object goes up 0.5 and the child down 0.5. A pet
// without children is simply moved.
void ToySeesawBase::Lift(engine::GameObject* pet, float by) {
  engine::Transform* t = pet->transform();
  t->SetPosition(t->position() + engine::Vector3{0, by, 0});
  if (t->childCount() > 0) {
    engine::Transform* pivot = t->GetChild(0);
    pivot->SetLocalPosition(pivot->localPosition() - engine::Vector3{0, by, 0});
  }
}

void ToySeesawBase::EndEquip() {
  if (colidableColl) colidableColl->SetEnabled(false);
  ToyBase::EndEquip();
  if (engine::GameObject* pet = animalObject.get()) {
    Lift(pet, ToySeesaw::SEAT_LIFT);
    // Remembers which pet was raised, so BeginRemove lowers that one and no other.
    raised_ = pet;
  }
}

void ToySeesawBase::BeginRemove() {
  if (colidableColl) colidableColl->SetEnabled(true);
  // The turning point comes down before the jump out starts from where the pet stands, so that the pet
  // leaves from where it is seen.
  if (engine::GameObject* pet = animalObject.get(); pet && raised_.get() == pet) Lift(pet, -ToySeesaw::SEAT_LIFT);
  // Forgetting the pet here keeps a second call from lowering it again.
  raised_ = nullptr;
  ToyBase::BeginRemove();
}

void ToySeesawBase::EquipedUpdate() {
  // With the rider gone there is nobody to jump out, so the ride ends at once.
  if (!Rider()) return EndRemove();
  // While the beam's side equals this seat's own, the base's ride step is held back; it runs again
  // once a landing has flipped the side.
  if (!seesaw || side != seesaw->side) ToyBase::EquipedUpdate();
}

void ToySeesawBase::OnTouch(const PipTouchPtr& touch) {
  if (ToySeesaw* s = seesaw.get()) {
    s->OnTouch(touch);
  } else {
    ToyBase::OnTouch(touch);
  }
}

void ToySeesawBase::RiderPlays(SpineAni AnimalAnimationsList::*ani, bool loop) {
  AnimalBehaviour* pet = Rider();
  if (pet && pet->animList) PlayOnRider(pet->animList.get()->*ani, loop);
}

// --- the beam ---

void ToySeesaw::Load(const engine::Values& v) {
  v.Get("side", side);
  v.Get("rotationLimit", rotationLimit);
  v.Get("speedMultiplier", speedMultiplier);
  v.Get("pivotTransform", pivotTransform);
  v.Get("jumpHeight", jumpHeight);
  // The order matters: the second seat hops while side is positive, the first otherwise.
  v.Get("seats", seats);
  v.Get("trickRotations", trickRotations);
}

ToySeesawBase* ToySeesaw::JumpingSeat() const {
  if (seats.size() != 2) return nullptr;
  return (side > 0 ? seats[1] : seats[0]).get();
}

ToySeesawBase* ToySeesaw::RestingSeat() const {
  if (seats.size() != 2) return nullptr;
  return (side > 0 ? seats[0] : seats[1]).get();
}

void ToySeesaw::SetBeamAngle(float angle) {
  if (engine::GameObject* beam = pivotTransform.get()) {
    engine::Vector3 e = beam->transform()->localEulerAngles();
    beam->transform()->SetLocalEulerAngles({e.x, e.y, angle});
  }
}

void ToySeesaw::Start() {
  if (seats.size() != 2)
    engine::Log::Warning("ToySeesaw: " + gameObject()->name() + " needs two seats, it has " +
                         std::to_string(seats.size()) + "; it does not move");
  rot = -rotationLimit;
  SetBeamAngle(-rotationLimit);
}

void ToySeesaw::FixedUpdate() {
  ToySeesawBase* jumping = JumpingSeat();
  // Without a seated pet on the hopping side nothing advances and neither rider is placed, so beam
  // and hop stay as they are.
  if (!jumping || jumping->state != ToyState::Equipped) return;
  ToySeesawBase* resting = RestingSeat();
  float dt = static_cast<float>(engine::Time::fixedDeltaTime());
  if (midair) {
    jumpTimer += dt;
    // Both end points are the same, so the curve yields a height only and the pet comes down where
    // it took off.
    midairY = Pipwick::MathfExtensions::Parabola({}, {}, jumpHeight, jumpTimer).y;
    // The turn grows with the time in the air: a trick of 360 stands at 180 after half a second.
    animalRotation = trickRotation * jumpTimer;
    if (jumpTimer >= HOP_TIME) {
      animalRotation = 0;
      midairY = 0;
      midair = false;
      // The local pointer still names the pet that has just landed, so it gets the idle animation
      // and its final placement in this step.
      side = -side;
      jumping->RiderPlays(&AnimalAnimationsList::Idle, true);
    }
  } else if (resting && resting->state == ToyState::Equipped) {
    // The beam shows the angle from before this step's advance, so a value beyond the limit is
    // pulled back before it can be seen.
    SetBeamAngle(rot);
    // At a speed of 60 and steps of 0.02 s the beam turns 1.2 degrees a step, up or down by the
    // sign of side.
    rot += dt * speedMultiplier * static_cast<float>(side);
    if (std::fabs(rot) > rotationLimit) {
      rot = rotationLimit * static_cast<float>(side);
      midair = true;
      midairY = 0;
      jumpTimer = 0;
      // A queued trick is used for one hop only; the next is plain unless another tap comes.
      trickRotation = queuedTrickRotation;
      queuedTrickRotation = 0;
      jumping->RiderPlays(&AnimalAnimationsList::InTheAir, true);
      float x = transform()->position().x;
      playground::PlayAt(Sounds::AnimalJump, 2, x);
      playground::PlayAt(Sounds::SeesawSwings, 2, x);
    }
  }
  PlaceRiders(jumping);
}

void ToySeesaw::PlaceRiders(ToySeesawBase* jumping) {
  for (auto& ref : seats) {
    ToySeesawBase* seat = ref.get();
    AnimalBehaviour* pet = seat ? seat->seatRider() : nullptr;
    // Pets still jumping on or off are left alone, since their own seat moves them then.
    if (!pet || seat->state != ToyState::Equipped || !seat->toySnapPosition) continue;
    // The lift is added because the pet's object was raised above the seat point when it sat down.
    engine::Vector3 at = seat->toySnapPosition->transform()->position() + engine::Vector3{0, SEAT_LIFT, 0};
    if (seat == jumping) {
      pet->transform()->SetPosition(at + engine::Vector3{0, midairY, 0});
      pet->transform()->SetRotation(engine::Quaternion::Euler(0, 0, animalRotation));
    } else {
      pet->transform()->SetPosition(at);
      pet->transform()->SetRotation(engine::Quaternion::Identity());
    }
  }
}

void ToySeesaw::OnTouch(const PipTouchPtr& touch) {
  // A start between 0 and 1 for each seat usually gives the two rides different ends.
  for (auto& ref : seats)
    if (ToySeesawBase* seat = ref.get(); seat && seat->state == ToyState::Equipped)
      seat->equipedTimer = engine::Random::Range(0.0f, 1.0f);
  ToySeesawBase* first = seats.size() > 0 ? seats[0].get() : nullptr;
  ToySeesawBase* second = seats.size() > 1 ? seats[1].get() : nullptr;
  if (first && first->state == ToyState::Empty) {
    first->HoverTouch(touch);
  } else if (second && second->state == ToyState::Empty) {
    second->HoverTouch(touch);
  } else if (!trickRotations.empty()) {
    // The upper end must be exclusive for the index to stay inside the list. The choice waits for
    // the next take-off, and a later tap replaces it.
    queuedTrickRotation = trickRotations[engine::Random::Range(0, static_cast<int>(trickRotations.size()))];
  }
}

// --- the old seat target ---

void SeesawSeat::Load(const engine::Values& v) {
  v.Get("seesaw", seesaw);
  v.Get("index", index);
  v.Get("myCollider", myCollider);
}
