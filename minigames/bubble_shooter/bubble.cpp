/*
 * Reacts to a bubble's physics contacts and moves it between its states. A state is spread over
 * `tile_`, `isFalling`, the object's layer and the body type, so every transition here has to
 * leave these agreeing with each other. Field bookkeeping and effects go through BubbleGenerator,
 * and a shot that ends at the top or in the field sets the cannon to Idle. Both singletons are
 * looked up at each use and checked for null, so the bubble's own state changes without them too.
 */
#include "minigames/bubble_shooter/bubble.h"

#include "engine/content.h"
#include "engine/layers.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics_material2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/random.h"
#include "minigames/bubble_shooter/bubble_field.h"
#include "minigames/bubble_shooter/bubble_generator.h"
#include "minigames/bubble_shooter/cannon.h"
#include "shell/audio/sound_controller.h"

namespace BubbleShooter {

void Bubble::Load(const engine::Values& v) {
  v.GetEnum("bubbleColor", bubbleColor,
            {{"Pink", BubbleColorEnum::Pink}, {"Yellow", BubbleColorEnum::Yellow}, {"Blue", BubbleColorEnum::Blue},
             {"Green", BubbleColorEnum::Green}, {"Purple", BubbleColorEnum::Purple},
             {"Special", BubbleColorEnum::Special}});
  v.GetEnum("bubbleType", type, {{"Normal", BubbleType::Normal}, {"Coin", BubbleType::Coin}});
  v.Get("wallHitSounds", wallHitSounds);
}

void Bubble::Awake() {
  // The static makes one material for all bubbles, built at the first Awake.
  static const auto material = std::make_shared<engine::PhysicsMaterial2D>(0.0f, 1.0f);
  if (auto* collider = GetCollider()) collider->SetSharedMaterial(material);
}

void Bubble::SetLayerNamed(engine::GameObject* object, const char* layer) {
  const int n = engine::LayerMask::NameToLayer(layer);
  if (n >= 0) object->SetLayer(n);
}

std::string Bubble::NameFor(Cell cell) {
  return "bubble, tilePos:(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ", " + std::to_string(cell.z) +
         ")";
}

void Bubble::SetTile(GridTile* tile) {
  tile_ = tile;
  if (tile) gameObject()->SetName(NameFor(tile->pos));
}

engine::Collider2D* Bubble::GetCollider() const { return GetComponent<engine::Collider2D>(); }
engine::Rigidbody2D* Bubble::Body() const { return GetComponent<engine::Rigidbody2D>(); }

void Bubble::ApplyShootForce(engine::Vector2 force) {
  if (auto* body = Body()) {
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->AddForce(force, engine::ForceMode2D::Impulse);
  }
}

void Bubble::Stop() {
  if (auto* body = Body()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
}

void Bubble::DestroyBubble(bool destroyWithoutTile) {
  if (tile_) {
    // TakeOut comes first because it finds the tile through the bubble's own pointer, which Burst
    // sets to null.
    if (auto* field = BubbleGenerator::Instance()) field->TakeOut(this);
    Burst();
  } else if (destroyWithoutTile) {
    engine::Destroy(gameObject());
  }
}

void Bubble::Burst() {
  tile_ = nullptr;
  isFalling = false;
  if (auto* collider = GetCollider()) collider->SetEnabled(false);
  Stop();
  // Leaving the grid keeps its scrolling from carrying the bubble along while a tween moves it.
  transform()->SetParent(nullptr);
  if (auto* field = BubbleGenerator::Instance()) {
    field->ShowBurstEffect(transform()->position());
    field->BubbleCollected(this);
  }
}

void Bubble::Fall() {
  tile_ = nullptr;
  SetLayerNamed(gameObject(), "PlayerBubble");
  // A shot is on the same layer and has no tile either, so this flag alone keeps a falling bubble
  // from attaching to the field in OnCollisionEnter2D.
  isFalling = true;
  if (auto* body = Body()) {
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(FALL_GRAVITY);
  }
}

void Bubble::HitGround() {
  auto* field = BubbleGenerator::Instance();
  if (field) field->ShowGroundHitEffect(transform()->position());
  Stop();
  // With the flag cleared, a further "Bottom" contact cannot count the same landing twice.
  isFalling = false;
  if (auto* collider = GetCollider()) collider->SetEnabled(false);
  transform()->SetParent(nullptr);
  if (tile_ && field) field->TakeOut(this);
  tile_ = nullptr;
  if (field) field->OnBubbleGroundHit(this);
}

void Bubble::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || IsDestroyPending()) return;
  if (isFalling && other->CompareTag("Bottom")) {
    HitGround();
    return;
  }
  if (other->CompareTag("Top")) {
    if (auto* cannon = Cannon::Instance()) cannon->SetState(CannonState::Idle);
    engine::Destroy(gameObject());
    return;
  }
  const int playerLayer = engine::LayerMask::NameToLayer("PlayerBubble");
  auto* hit = other->GetComponent<Bubble>();
  // The bubble that was hit must have a tile itself: touching another one in flight or falling
  // does not end the shot.
  if (!isFalling && !tile_ && gameObject()->layer() == playerLayer && hit && hit->Tile()) {
    SetLayerNamed(gameObject(), "Bubble");
    // Stopped before its position is read, so the cell is chosen from the resting place. The
    // cannon turns Idle only after the field has dealt with the shot.
    Stop();
    if (auto* field = BubbleGenerator::Instance()) field->AttachNewBubble(this, transform()->position());
    if (auto* cannon = Cannon::Instance()) cannon->SetState(CannonState::Idle);
    return;
  }
  if (!wallHitSounds.empty()) {
    if (auto* sounds = SoundController::instance())
      sounds->PlaySound(wallHitSounds[engine::Random::Range(0, static_cast<int>(wallHitSounds.size()))]);
  }
}

}  // namespace BubbleShooter
