/*
 * Turns a held touch into an aimed shot, frame by frame. During `GAMEPLAY`, `Update` copies the
 * finger's position, redraws the trajectory, turns the barrel and, when the finger lifts, tries
 * `Shoot`. An aiming line is drawn and a shot let go only in state `Loaded`, which `SetBubble`
 * enters when given a bubble and which `Shoot` and `StartSwitch` leave. Trajectory and barrel both
 * measure their angle from the cannon's own position, so the line shown and the shot agree.
 */
#include "minigames/bubble_shooter/cannon.h"

#include "engine/animator.h"
#include "engine/camera/camera.h"
#include "engine/layers.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "minigames/bubble_shooter/bubble.h"
#include "minigames/bubble_shooter/bubble_supply.h"
#include "minigames/bubble_shooter/cannon_aim.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/frame/minigame_controller.h"
#include "shell/audio/sound_controller.h"

namespace BubbleShooter {

namespace {
constexpr float HINT_TURN_SECONDS = 2.0f;
constexpr float HINT_SHRINK_SECONDS = 0.25f;
constexpr float SHOT_EFFECT_SECONDS = 1.0f;
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }
// Whether the finger is over an interface element (the switch button, a popup...).
bool OverInterface(const PipTouch& touch) {
  auto* events = engine::EventSystem::current();
  // Without an event system nothing counts as interface, so the shot is not held back.
  if (!events) return false;
  std::vector<engine::RaycastResult> hits;
  events->RaycastAll(touch.touch.position, hits);
  return !hits.empty();
}
}  // namespace

Cannon* Cannon::Instance() { return MinigameInstance<Cannon>::Get(); }

void Cannon::Load(const engine::Values& v) {
  v.Get("cannonMovingPart", cannonMovingPart);
  v.Get("bubblePoint", bubblePoint);
  v.Get("trajectoryLine", trajectoryLine);
  v.Get("ghostBall", ghostBall);
  v.Get("aimHint", aimHint);
  v.Get("shootParticle", shootParticle);
  v.Get("animator", animator);
  v.Get("camera", camera);
  v.Get("shootForce", shootForce);
  v.Get("startRot", startRot);
  v.Get("shootSound", shootSound);
}

void Cannon::Awake() { MinigameInstance<Cannon>::Set(this); }
void Cannon::OnDestroy() { MinigameInstance<Cannon>::Clear(this); }

void Cannon::Start() {
  if (ghostBall) ghostBall->SetActive(false);
  points_.assign(1, GetCannonEndPoint());
  if (trajectoryLine) {
    trajectoryLine->SetPositionCount(1);
    trajectoryLine->SetPosition(0, points_[0]);
  }
  state = CannonState::Idle;
  if (aimHint) {
    aimHint->transform()->SetLocalEulerAngles({0, 0, startRot});
    // With `startRot` at −15 the hint swings from −15° to 15° in 2 s, then back, without end.
    engine::Tweens::Rotate(aimHint->transform(), {0, 0, -startRot}, HINT_TURN_SECONDS)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::PingPong);
  }
}

engine::Vector3 Cannon::GetCannonEndPoint() const {
  return bubblePoint ? bubblePoint->position() : transform()->position();
}

Bubble* Cannon::GetBubble() const { return currentBubble_.get(); }

void Cannon::RemoveHint() {
  // `Update` calls this on every aiming frame; the flag lets only the first call start the shrink.
  if (!hintShowing) return;
  hintShowing = false;
  if (!aimHint) return;
  // The turning loops forever, so it is cancelled before the shrink takes over.
  engine::Tweens::Cancel(aimHint.get());
  engine::GameObject* hint = aimHint.get();
  engine::Tweens::Scale(hint->transform(), 0.0f, HINT_SHRINK_SECONDS).OnComplete([hint] { hint->SetActive(false); });
}

void Cannon::Update() {
  auto* game = GameManager::Instance();
  if (!game || game->state != GameState::GAMEPLAY) return;
  if (touch) aim_ = touch->pos;
  // Runs without a touch too: that collapses the line to the muzzle point and hides the marker
  // once the finger is gone.
  MakeTrajectory();
  if (!touch) return;
  // With the cannon at y = −4, a finger below y = −3 is dropped here: no shot, no barrel turn, and
  // the hint stays if it was still showing.
  if (touch->pos.y < transform()->position().y + CANCEL_ABOVE) {
    touch->canceled = true;
    touch = nullptr;
    return;
  }
  RemoveHint();
  FacePoint(touch->pos);
  if (touch->touch.phase == engine::TouchPhase::Ended || touch->touch.phase == engine::TouchPhase::Canceled) {
    if (!touch->canceled && !OverInterface(*touch)) Shoot();
    // The touch is let go even when the shot was refused, so the player must touch again to fire.
    touch = nullptr;
  }
}

void Cannon::FacePoint(engine::Vector3 target) {
  if (!cannonMovingPart) return;
  // The barrel turns by the angle the trajectory is drawn at (from the cannon to the finger), so that the
  // shot, which leaves along the muzzle's up direction, follows the line shown.
  const engine::Vector3 origin = transform()->position();
  cannonMovingPart->SetLocalEulerAngles({0, 0, BarrelAngle({target.x, target.y}, {origin.x, origin.y})});
}

void Cannon::MakeTrajectory() {
  const engine::Vector3 muzzle = GetCannonEndPoint();
  points_.assign(1, muzzle);
  const bool aiming = state == CannonState::Loaded && touch;
  if (aiming) {
    // A finger 3 right and 3 up of the cannon gives θ = 45 and the direction (0.71, 0.71);
    // `BarrelAngle` gives −45 for the same finger, because rotations count counter-clockwise.
    const float theta = AimAngle(Flat(aim_), Flat(transform()->position()));
    // The cast is as wide as the marker's scale asks: a scale of 0.5 gives a radius of 0.23, no
    // marker gives 0.46.
    const float radius = CAST_RADIUS * (ghostBall ? ghostBall->transform()->localScale().x : 1.0f);
    CircleCast cast = [radius](engine::Vector2 origin, engine::Vector2 direction) -> std::optional<CastHit> {
      engine::RaycastHit2D hit = engine::Physics2D::CircleCast(origin, radius, direction, CAST_DISTANCE, TRAJECTORY_MASK);
      if (!hit) return std::nullopt;
      return CastHit{hit.centroid, hit.collider->gameObject()->CompareTag("Bounds")};
    };
    for (engine::Vector2 p : Trajectory::Trace(Flat(muzzle), AimDirection(theta), cast)) points_.push_back({p.x, p.y, muzzle.z});
  }
  if (trajectoryLine) {
    trajectoryLine->gameObject()->SetActive(true);
    trajectoryLine->SetPositionCount(static_cast<int>(points_.size()));
    for (size_t i = 0; i < points_.size(); ++i) trajectoryLine->SetPosition(static_cast<int>(i), points_[i]);
  }
  if (ghostBall) {
    ghostBall->SetActive(aiming);
    // `points_` holds at least the muzzle, so `back()` is valid; when the cast hits nothing the
    // marker sits at the muzzle.
    if (aiming) ghostBall->transform()->SetPosition(points_.back());
  }
}

bool Cannon::Shoot() {
  Bubble* bubble = GetBubble();
  auto* supply = BubbleSupply::Instance();
  // Every check comes before the first change, so a refused shot leaves bubble, state and sound
  // untouched. A missing supply does not block the shot.
  if (state != CannonState::Loaded || !bubble || (supply && supply->state != SupplyStates::Idle)) return false;
  if (shootSound) {
    if (auto* sounds = SoundController::instance()) sounds->PlaySound(shootSound);
  }
  // Detached before the force is applied; as a child of the muzzle it would go on following the
  // barrel.
  bubble->transform()->SetParent(nullptr);
  if (auto* collider = bubble->GetCollider()) collider->SetEnabled(true);
  engine::Vector3 up = bubblePoint ? bubblePoint->up() : transform()->up();
  bubble->ApplyShootForce(engine::Vector2(up.x, up.y) * shootForce);
  // From here `GetBubble` returns null, and the new state refuses a second shot until another
  // bubble is loaded.
  currentBubble_.Reset();
  state = CannonState::Shooting;
  if (animator) animator->SetTrigger("Shoot");
  if (shootParticle) {
    if (auto* effect = engine::Content::Instantiate(shootParticle, GetCannonEndPoint())) engine::Destroy(effect, SHOT_EFFECT_SECONDS);
  }
  return true;
}

void Cannon::SetBubble(Bubble* bubble) {
  currentBubble_.Reset(bubble);
  if (!bubble) {
    state = CannonState::Idle;
    return;
  }
  bubble->transform()->SetParent(bubblePoint ? bubblePoint : transform(), true);
  // Zeroed after the parent is set, since the position is relative to it: this puts the bubble
  // exactly on the muzzle.
  bubble->transform()->SetLocalPosition({0, 0, 0});
  Bubble::SetLayerNamed(bubble->gameObject(), "PlayerBubble");
  state = CannonState::Loaded;
}

void Cannon::StartSwitch(bool clearReference) {
  // Any state but `Loaded` blocks `Shoot` and hides the aiming line during the exchange. With
  // `clearReference` false, `GetBubble` still returns the old bubble until the next `SetBubble`.
  state = CannonState::Switching;
  if (clearReference) currentBubble_.Reset();
}

}  // namespace BubbleShooter
