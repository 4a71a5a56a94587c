/*
 * Runs the ball's drag, throw and contacts. A touch starts the drag and refills the interest
 * timer; Update counts that timer down while the ball is free, or follows the drag until the
 * finger lifts, then caps the speed and releases.
 */
#include "toys/play_objects/toy_ball.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/time.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

void ToyBall::Load(const engine::Values& v) {
  FloorToy::Load(v);
  v.Get("impulse", impulse);
  v.Get("maxThrowVelocity", maxThrowVelocity);
}

void ToyBall::Start() {
  if (World* world = World::Instance()) world->ball = this;
}

void ToyBall::OnTouch(const PipTouchPtr& record) {
  BeginLiftedDrag(record);
  interestTimer_ = INTEREST_TIME;
}

void ToyBall::Update() {
  if (!dragging) {
    interestTimer_ = std::max(0.0f, interestTimer_ - static_cast<float>(engine::Time::deltaTime()));
    return;
  }
  ScrollNearEdges();
  if (!TouchEnded()) return;
  touch = nullptr;
  if (rb) {
    engine::Vector3 v = rb->velocity();
    float speed = v.Magnitude();
    // Scales the whole vector to keep the direction: (9, 12, 0) has speed 15 and becomes (7.2,
    // 9.6, 0) under a cap of 12.
    if (speed > maxThrowVelocity) rb->SetVelocity(v * (maxThrowVelocity / speed));
  }
  Release();
}

void ToyBall::OnCollisionEnter(const engine::Collision& collision) {
  if (dragging) return;
  if (auto* sounds = SoundController::instance())
    sounds->PlaySound(Sounds::BallHit, ImpactVolume(collision, HIT_SPEED_FULL_VOLUME), false);
  if (HoldDepthOn(collision)) return;
  engine::GameObject* other = Other(collision);
  if (!other || !other->CompareTag("Animal")) return;
  auto* pet = other->GetComponent<AnimalBehaviour>();
  if (!pet) return;
  pet->AnimalCollision();
  if (!pet->interestedInBall || !rb || collision.contacts.empty()) return;
  // Both sides of a contact see the same normal; the kick always points away from the pet.
  engine::Vector3 normal = collision.contacts.front().normal;
  // A negative dot product means the normal points toward the pet. With the ball 1 to the right of
  // the pet, normal (-1, 0, 0) gives -1 and is flipped to (1, 0, 0).
  if (engine::Vector3::Dot(normal, transform()->position() - other->transform()->position()) < 0) normal = normal * -1.0f;
  rb->AddForce(normal * impulse + engine::Vector3{0, 1, 0} * (impulse * 0.5f), engine::ForceMode::Impulse);
}
