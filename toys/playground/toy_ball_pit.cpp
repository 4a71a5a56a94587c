/*
 * Runs the ball pit's rides and its loose balls. While a pet rides, EquipedUpdate does one of
 * three things each frame: carries on a hop, waits out the delay of a tapped hop, or wades.
 * OnTouch only leaves a flag for it to pick up, and a landing goes through JumpEnded, which pushes
 * the balls. The balls look after themselves: each counts its time away from the pit and moves
 * itself back.
 */
#include "toys/playground/toy_ball_pit.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "house/pets/animal_behaviour.h"
#include "toys/playground/playground_sounds.h"

namespace {

float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

}  // namespace

// --- the pit ---

void ToyBallPit::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("ballPrefab", ballPrefab);
  v.Get("ballParent", ballParent);
  v.Get("ballCount", ballCount);
  v.Get("ballForce", ballForce);
  v.Get("jumpVelocity", jumpVelocity);
  v.Get("lowJumpVelocity", lowJumpVelocity);
  v.Get("walkDistance", walkDistance);
  v.Get("gravity", gravity);
  v.Get("ballCover", ballCover);
  v.Get("coverTime", coverTime);
}

void ToyBallPit::Start() {
  if (ballCount > 0 && !ballPrefab) {
    engine::Log::Warning("ToyBallPit: " + gameObject()->name() + " has no ball template (ballPrefab); it stays empty");
    return;
  }
  engine::Vector3 pit = transform()->position();
  engine::Transform* parent = ballParent ? ballParent->transform() : nullptr;
  for (int i = 0; i < ballCount; ++i) {
    // One index gives column and row: ball 9 has 9 % 8 = 1 and 9 / 8 = 1, so it sits 0.7 left of
    // the pit and 0.6 above it. The division must stay in integers, or the rows would slope.
    engine::Vector3 at{pit.x + FIRST_BALL_X + BALL_SPACING * static_cast<float>(i % BALLS_PER_ROW),
                       pit.y + ROW_HEIGHT * static_cast<float>(i / BALLS_PER_ROW), pit.z + BALL_DEPTH};
    engine::GameObject* made = engine::Content::Instantiate(ballPrefab, at, parent);
    if (!made) continue;
    made->transform()->SetRotation(engine::Quaternion::Identity());
    auto* ball = made->GetComponent<BallPitBall>();
    if (!ball) continue;
    ball->pit = gameObject();
    balls.emplace_back(ball);
  }
}

void ToyBallPit::Update() {
  ToyBase::Update();
  if (coverTime > 0) {
    coverTime -= FrameTime();
    if (coverTime <= 0 && ballCover) ballCover->SetActive(false);
  }
}

void ToyBallPit::OnTouch(const PipTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  AnimalBehaviour* pet = Rider();
  if (!pet) return;
  // Not while the pet gets in: the jump in waits for the squat that an idle would replace.
  if (!midair && state == ToyState::Equipped && pet->animList) PlayOnRider(pet->animList->Idle, true);
  // Only a flag, so a tap in mid-hop is kept until after the landing, and several taps before a
  // hop give one hop.
  triggerJump = true;
  equipedTimer = 0;
}

void ToyBallPit::Walk(AnimalBehaviour* pet) {
  if (AnimalAnimationsList* list = pet->animList.get()) PlayOnRider(walkDir <= 0 ? list->WalkLeft : list->WalkRight, true);
  if (pet->skeletonAnimation) pet->skeletonAnimation->timeScale = 1;
}

void ToyBallPit::Hop(AnimalBehaviour* pet, float speed) {
  midairY = 0;
  midair = true;
  velocity = speed;
  float x = transform()->position().x;
  playground::PlayAt(Sounds::AnimalJump, 2, x);
  playground::PlayAt(Sounds::BallPitWalk, 0.8f, x);
  if (pet->animList) PlayOnRider(pet->animList->InTheAir, true);
}

void ToyBallPit::EquipedUpdate() {
  AnimalBehaviour* pet = Rider();
  if (!pet) {
    hadAnimal = false;
    walkX = 0;
    midairY = 0;
    // As the base does for a rider that went away: the pit is free again.
    EndRemove();
    return;
  }
  float dt = FrameTime();
  if (midair) {
    // Height moves by the old speed before gravity changes it. In frames of 1/64 s a hop at 5
    // takes 67 frames; with these two lines swapped it would take 65.
    midairY += velocity * dt;
    velocity += gravity * dt;
    if (midairY <= 0) {
      midairY = 0;
      midair = false;
      jumpDelay = LAND_DELAY;
      // Reads isLowJump to halve the kick, so that flag may only be cleared afterwards.
      JumpEnded();
      Walk(pet);
      isLowJump = false;
    }
  } else if (triggerJump) {
    // Runs down only while a tap is waiting, so the half second counts from the tap even long
    // after a landing. The pet stays where it is meanwhile.
    jumpDelay -= dt;
    if (jumpDelay <= 0) {
      Hop(pet, jumpVelocity);
      triggerJump = false;
    }
  } else {
    if (!hadAnimal) {
      Walk(pet);
      lowJumpDelay = engine::Random::Range(LOW_JUMP_MIN, LOW_JUMP_MAX);
    }
    lowJumpDelay -= dt;
    if (lowJumpDelay <= 0) {
      Hop(pet, lowJumpVelocity);
      isLowJump = true;
      lowJumpDelay = engine::Random::Range(LOW_JUMP_MIN, LOW_JUMP_MAX);
    }
    // A share of walkDistance from -1 to 1, changing by 1 per second, so a full crossing takes 2
    // s. It stands still during a hop, which therefore goes straight up.
    walkX += dt * static_cast<float>(walkDir);
    float x = transform()->position().x;
    if (walkX >= 1) {
      walkX = 1;
      walkDir = -1;
      Walk(pet);
      playground::PlayAt(Sounds::BallPitWalk, 0.8f, x);
    } else if (walkX <= -1) {
      walkX = -1;
      walkDir = 1;
      playground::PlayAt(Sounds::BallPitWalk, 0.8f, x);
      Walk(pet);
    }
  }
  if (toySnapPosition) {
    engine::Transform* seat = toySnapPosition->transform();
    engine::Vector3 at = seat->position() + seat->right() * (walkX * walkDistance);
    if (midair) at = at + seat->up() * midairY;
    pet->transform()->SetPosition(at);
    pet->transform()->SetRotation(engine::Quaternion::Identity());
  }
  hadAnimal = true;
  equipedTimer += dt;
  if (equipedTimer >= timeInToy && !midair) BeginRemove();
}

void ToyBallPit::JumpEnded() {
  engine::Vector3 pit = transform()->position();
  float strength = isLowJump ? ballForce * 0.5f : ballForce;
  // The integer range leaves out its upper end, so the step is 1 or 2: ball 0 is always looked at
  // and no two neighbours in the list are both skipped.
  for (size_t i = 0; i < balls.size(); i += static_cast<size_t>(engine::Random::Range(1, 3))) {
    BallPitBall* ball = balls[i].get();
    if (!ball || !ball->rb || engine::Vector3::Distance(ball->transform()->position(), pit) >= KICK_RANGE) continue;
    // The upward part is at least 0.5, so the length divided by below is never zero.
    engine::Vector3 kick{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(0.5f, 1.0f), 0};
    ball->rb->AddForce(kick / kick.Magnitude() * strength, engine::ForceMode::Impulse);
  }
  playground::PlayAt(Sounds::AnimalInBallPit, 0.8f, transform()->position().x);
}

void ToyBallPit::BeginRemove() {
  ToyBase::BeginRemove();
  equipedTimer = 0;
  walkX = 0;
  // Makes the next pet's first tapped hop wait too. walkDir is kept, so that pet sets out the way
  // this one was heading.
  jumpDelay = LAND_DELAY;
  triggerJump = false;
  hadAnimal = false;
}

// --- a ball ---

void BallPitBall::Load(const engine::Values& v) {
  v.Get("rb", rb);
  v.Get("mr", mr);
  engine::ReadMaterials(v, "mats", mats);
  v.Get("returnTime", returnTime);
  v.Get("returnDistance", returnDistance);
}

void BallPitBall::Start() {
  if (mr && !mats.empty()) mr->sharedMaterial = mats[engine::Random::Range(0, static_cast<int>(mats.size()))];
  returnTimer = returnTime;
}

void BallPitBall::Update() {
  engine::GameObject* home = pit.get();
  if (!home) return;
  engine::Vector3 at = home->transform()->position();
  // Returning here without touching returnTimer is what makes the time away add up over several
  // trips.
  if (engine::Vector3::Distance(transform()->position(), at) <= returnDistance) return;
  returnTimer -= static_cast<float>(engine::Time::deltaTime());
  if (returnTimer > 0) return;
  returnTimer = returnTime;
  transform()->SetPosition(at + RETURN_OFFSET);
}

// --- the touch target ---

void BallPitSeat::Load(const engine::Values& v) {
  v.Get("ballPit", ballPit);
  v.Get("index", index);
  v.Get("myCollider", myCollider);
}

void BallPitSeat::OnTouch(const PipTouchPtr& touch) {
  if (ToyBallPit* pit = ballPit.get()) pit->OnTouch(touch);
}
