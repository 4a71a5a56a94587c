/*
 * Runs a pendulum ride: the rider copies the seat point's place and rotation, while touches become
 * impulses on a 2D body. OnTouch only stores the touch; EquipedUpdate hands it to FollowTouch
 * until a swipe or a lift spends it through Push. Update takes care of the creak separately, with
 * or without a rider.
 */
#include "toys/playground/toy_swing.h"

#include <algorithm>
#include <cmath>

#include "engine/content.h"
#include "engine/physics2d/collider2d.h"
#include "house/pets/animal_behaviour.h"
#include "toys/playground/playground_sounds.h"

void ToySwing::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("swingSeat", swingSeat);
  v.Get("rb", rb);
  v.Get("force", force);
  v.Get("triggerEntryDetector", triggerEntryDetector);
}

void ToySwing::Push(engine::Vector2 impulse) {
  engine::GameObject* seat = swingSeat.get();
  if (!seat || !rb) return;
  engine::Transform* t = seat->transform();
  engine::Vector3 at = t->position() - t->up() * ROPE_LENGTH;
  rb->AddForceAtPosition(impulse, {at.x, at.y}, engine::ForceMode2D::Impulse);
}

void ToySwing::EndEquip() {
  ToyBase::EndEquip();
  // The centre of mass moves before the push, so that the impulse acts right through it and gives
  // a free body no spin.
  if (rb) rb->SetCenterOfMass({0, -ROPE_LENGTH});
  Push({-force, force});
}

void ToySwing::OnTouch(const PipTouchPtr& t) {
  ToyBase::OnTouch(t);
  if (!Rider()) return;
  touch = t;
  equipedTimer = 0;
}

void ToySwing::EquipedUpdate() {
  ToyBase::EquipedUpdate();
  if (AnimalBehaviour* pet = Rider(); pet && toySnapPosition) {
    engine::Transform* seat = toySnapPosition->transform();
    pet->transform()->SetPosition(seat->position());
    pet->transform()->SetRotation(seat->rotation());
  }
  FollowTouch();
}

void ToySwing::FollowTouch() {
  if (!touch) return;
  bool down = touch->touch.phase != engine::TouchPhase::Ended && touch->touch.phase != engine::TouchPhase::Canceled;
  if (touch->gesture == TouchGesture::Swipe) {
    // The record's direction points back along the finger's path: the push goes the way it moved.
    engine::Vector2 d = touch->swipeDirection * -1.0f;
    engine::Vector3 along{d.x, d.y, 0};
    // On a seat turned 90 degrees a swipe to the right, (1, 0), becomes (0, 1) and pushes up.
    if (engine::GameObject* seat = swingSeat.get()) along = seat->transform()->rotation() * along;
    float length = std::max(touch->swipeDistance, MIN_SWIPE);
    Push(engine::Vector2{along.x, along.y} * (force * length));
    touch = nullptr;
  } else if (down) {
    // Kept for the lift: last held at (2, 1.5) and let go at (2.25, 1.6), a drag pushes by (0.25,
    // 0.1) times force.
    lastPos = touch->pos;
  } else {
    currentPos = touch->pos;
    engine::Vector3 dragged = currentPos - lastPos;
    Push(engine::Vector2{dragged.x, dragged.y} * force);
    touch = nullptr;
  }
}

void ToySwing::Update() {
  ToyBase::Update();
  UpdateSound();
}

void ToySwing::UpdateSound() {
  CollisionBase* detector = triggerEntryDetector.get();
  if (!detector) return;
  engine::Collider2D* met = detector->activeCollider();
  engine::GameObject* seat = swingSeat.get();
  if (met && seat && std::fabs(seat->transform()->rotation().z) <= SOUND_ROTATION) {
    float x = transform()->position().x;
    if (met->name() == "left") {
      playground::PlayAt(Sounds::ToySwingLeft, 1, x);
    } else if (met->name() == "right") {
      playground::PlayAt(Sounds::ToySwingRight, 1, x);
    }
  }
  // Cleared even when nothing creaked, so a marker met far out cannot sound later near the bottom.
  detector->SetCollider(nullptr);
}
