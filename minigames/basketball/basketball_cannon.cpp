/*
 * Runs the cannon as a loop driven by Update: Empty looks for a waiting pet, Equipping plays its
 * jump into the seat over several frames, Equipped aims until a touch ends, and EndRemove fires
 * and returns to Empty. The loaded pet, held in animal, is positioned by this code while its
 * physics body is kinematic, and the shot hands it back to physics. OnTouch merely stores the
 * touch; EquipedUpdate reads it on later frames. The barrel's angle is kept in the pivot's
 * transform, which aiming, the dotted arc and the shot all read.
 */
#include "minigames/basketball/basketball_cannon.h"

#include <string>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/time.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/saved_data.h"
#include "foundation/scene_fps_tracker.h"
#include "minigames/basketball/basketball_animal.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/basketball/basketball_rules.h"
#include "shell/audio/sound_controller.h"
#include "shell/effects/camera_shake.h"
#include "shell/effects/lerp_scale.h"

using Pipwick::SavedData;

namespace {

// A missing touch counts as ended, so callers that must not fire without one check for null or
// dragging first.
bool TouchEnded(const PipTouchPtr& t) { return !t || !t->active || t->touch.phase == engine::TouchPhase::Ended; }

float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

void PlaySound(Sounds sound, float volume = 1) {
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(sound, volume);
}

}  // namespace

void BasketballCannon::Load(const engine::Values& v) {
  v.Get("toySnapPosition", toySnapPosition);
  v.Get("pivotRotTransform", pivotRotTransform);
  v.Get("fakePivot", fakePivot);
  v.Get("trajectoryObj", trajectoryObj);
  v.Get("trajectoryPoints", trajectoryPoints);
  v.Get("shootFx", shootFx);
  int type = static_cast<int>(controlType);
  if (v.Get("controlType", type)) {
    if (type == 0 || type == 1) {
      controlType = static_cast<ControllType>(type);
    } else {
      engine::Log::Warning("BasketballCannon: unknown controlType " + std::to_string(type) + ", dragging aims");
    }
  }
  v.Get("cameraShake", cameraShake);
  v.Get("lerpScale", lerpScale);
  v.Get("smoothTime", smoothTime);
  v.Get("jumpHeight", jumpHeight);
  v.Get("shootForce", shootForce);
}

void BasketballCannon::Start() {
  // These two dots are switched off themselves, so they stay hidden when SetDotsShown later turns
  // on their parent.
  for (size_t i = 0; i < 2 && i < trajectoryPoints.size(); ++i)
    if (trajectoryPoints[i]) trajectoryPoints[i]->SetActive(false);
  SetDotsShown(false);
  if (SavedData::GetInt(FIRST_INTERACTION_KEY, 0) != 0) firstInteraction = false;
}

void BasketballCannon::SetDotsShown(bool shown) {
  if (trajectoryObj) trajectoryObj->SetActive(shown);
}

void BasketballCannon::Update() {
  switch (state) {
    case ToyState::Empty: {
      auto* game = BasketballGameController::instance();
      if (game && game->state == BasketballGameState::Gameplay && game->AreAllAnimalsReady()) SelectForEquip();
      break;
    }
    case ToyState::Equipping: Equiping(); break;
    case ToyState::Equipped: EquipedUpdate(); break;
    default: break;
  }
}

void BasketballCannon::SelectForEquip() {
  auto* game = BasketballGameController::instance();
  if (!game) return;
  BasketballAnimal* best = nullptr;
  for (auto& pet : game->animals) {
    if (!pet || pet->state != BasketballAnimalState::Ready) continue;
    if (!best || pet->transform()->position().x < best->transform()->position().x) best = pet.get();
  }
  if (best) BeginEquip(best);
}

void BasketballCannon::BeginEquip(BasketballAnimal* pet) {
  animal = pet;
  pet->SetBallMaterial();
  pet->CannonMode();
  // A kinematic body without gravity lets the jump and the aiming set the pet's position without
  // physics pulling it away.
  if (pet->rb) {
    pet->rb->SetIsKinematic(true);
    pet->rb->SetUseGravity(false);
  }
  startPos = pet->transform()->position();
  jumpTime = 0;
  smoothAngleVelocity = 0;
  // Without an animation list the track is null, and Equiping goes straight to the airborne phase
  // with no squat or jump sound.
  animationTrack = pet->animList ? pet->Play(pet->animList->Squat, false) : nullptr;
  jumpState = AnimalJumpState::Start;
  state = ToyState::Equipping;
}

void BasketballCannon::Equiping() {
  if (!animal) {
    state = ToyState::Empty;
    return;
  }
  switch (jumpState) {
    case AnimalJumpState::Start:
      if (animationTrack) {
        if (!animationTrack->isComplete()) return;
        PlaySound(Sounds::AnimalJump, 2);
        animationTrack = nullptr;
      }
      if (animal->animList) animal->Play(animal->animList->InTheAir, true);
      jumpState = AnimalJumpState::InAir;
      break;
    case AnimalJumpState::InAir: {
      engine::Transform* seat = toySnapPosition ? toySnapPosition->transform() : transform();
      // The last step can carry jumpTime past 1 and the damped angle may still lag, so the pet is
      // then put exactly on the seat.
      if (AnimateFromTo(seat->position(), seat->eulerAngles().z)) {
        animal->transform()->SetPosition(seat->position());
        animal->transform()->SetRotation(seat->rotation());
        jumpState = AnimalJumpState::End;
        JumpEnded();
      }
      break;
    }
    default:
      // JumpEnded does nothing here, so the track is null and loading finishes the frame after
      // landing; an override that sets a track delays it until that completes.
      if (animationTrack) {
        if (!animationTrack->isComplete()) return;
        animationTrack = nullptr;
      }
      EndEquip();
      break;
  }
}

bool BasketballCannon::AnimateFromTo(engine::Vector3 end, float rotation) {
  // Progress runs from 0 to 1 at 1.5 per second: a 0.02 s frame adds 0.03, so the jump takes 34
  // such frames.
  jumpTime += FrameTime() * 1.5f;
  engine::Transform* t = animal->transform();
  t->SetPosition(Basketball::Parabola(startPos, end, jumpHeight, jumpTime));
  engine::Vector3 e = t->eulerAngles();
  t->SetEulerAngles({e.x, e.y, engine::Mathf::SmoothDampAngle(e.z, rotation, smoothAngleVelocity, 0.2f, FrameTime())});
  return jumpTime >= 1;
}

void BasketballCannon::EndEquip() {
  if (animal) {
    animal->SetShadowShown(false);
    if (animal->animList) animal->Play(animal->animList->Idle, true);
  }
  state = ToyState::Equipped;
  // The dots are placed before they are shown, so the arc does not appear at its previous
  // position.
  DrawTajectory();
  SetDotsShown(true);
}

float BasketballCannon::Angle() const {
  return pivotRotTransform ? pivotRotTransform->transform()->eulerAngles().z : 0;
}

void BasketballCannon::SetAngle(float angle) {
  if (pivotRotTransform) pivotRotTransform->transform()->SetEulerAngles({0, 0, angle});
}

void BasketballCannon::DrawTajectory() {
  if (!pivotRotTransform) return;
  engine::Transform* pivot = pivotRotTransform->transform();
  auto dots = Basketball::Trajectory(pivot->position(), pivot->up(), engine::Physics::gravity(),
                                     static_cast<float>(engine::Time::fixedDeltaTime()));
  for (const auto& dot : dots) {
    if (dot.index >= static_cast<int>(trajectoryPoints.size()) || !trajectoryPoints[dot.index]) continue;
    engine::Transform* t = trajectoryPoints[dot.index]->transform();
    t->SetPosition(dot.position);
    t->SetLocalScale({3, 3, 3});
  }
}

void BasketballCannon::OnTouch(const PipTouchPtr& t) {
  auto* game = BasketballGameController::instance();
  if (state != ToyState::Equipped || !game || game->state != BasketballGameState::Gameplay) return;
  touch = t;
  dragging = true;
}

void BasketballCannon::ReportFirstInteraction(const std::string& interaction) {
  // The flag blocks a second report now; the saved key makes Start clear it in later games.
  firstInteraction = false;
  SavedData::SetInt(FIRST_INTERACTION_KEY, 1);
  Pipwick::FirebaseWrapper::TrackEventWhenReady(FIRST_INTERACTION_KEY, {{"interaction", interaction}});
  engine::Log::Info(FIRST_INTERACTION_KEY);
}

void BasketballCannon::CancelFirstInteraction() {
  if (firstInteraction) ReportFirstInteraction("canceled");
}

void BasketballCannon::EquipedUpdate() {
  if (firstInteraction && engine::Input::PrimaryPointerDown()) ++wrongClicks;
  float angle = Angle();
  if (controlType == ControllType::UserButtonClick) {
    // The null check matters: TouchEnded is true for no touch, which would fire as soon as a pet
    // is loaded. Returning from this branch leaves the barrel at the angle of the frame before.
    if (touch && TouchEnded(touch)) {
      if (auto* fps = Pipwick::SceneFPSTracker::instance()) {
        fps->locationName = "basketball";
        fps->StartMeasuring();
      }
      // The firing press was counted as well, so it is subtracted: two stray presses and the tap
      // give 3 - 1, reported as "2_wrong_clicks".
      if (firstInteraction) ReportFirstInteraction(std::to_string(wrongClicks - 1) + "_wrong_clicks");
      EndRemove();
      touch = nullptr;
      dragging = false;
      return;
    }
    // The timer advances only while a pet is loaded, so the next pet's swing continues from where
    // the last shot stopped it.
    lerpTimer += FrameTime();
    if (lerpTimer > Basketball::SWING_PERIOD) lerpTimer = 0;
    angle = Basketball::SwingAngle(lerpTimer);
  } else {
    if (!dragging) {
      DrawTajectory();
      return;
    }
    if (TouchEnded(touch)) {
      dragging = false;
      touch = nullptr;
      EndRemove();
      return;
    }
    if (pivotRotTransform && fakePivot) {
      engine::Vector3 p = pivotRotTransform->transform()->position();
      // Each axis is limited separately, which can turn the direction: a finger 20 right and 5 up
      // gives (10, 5), about 63 degrees right of upright, and the final clamp holds the barrel at
      // 60.
      engine::Vector3 d{engine::Mathf::Clamp(touch->pos.x - p.x, -10.0f, 10.0f),
                        engine::Mathf::Clamp(touch->pos.y - p.y, -10.0f, 10.0f), 0};
      fakePivot->transform()->SetUp(d);
      float damped = engine::Mathf::SmoothDampAngle(angle, fakePivot->transform()->eulerAngles().z, rotationVelocity,
                                                    0.2f, FrameTime());
      angle = Basketball::ClampAngle(damped, -60, 60);
    }
  }
  SetAngle(angle);
  // Copied after SetAngle, so the pet takes the seat's pose for this frame's angle, not the last
  // one's.
  if (animal && toySnapPosition) {
    animal->transform()->SetPosition(toySnapPosition->transform()->position());
    animal->transform()->SetRotation(toySnapPosition->transform()->rotation());
  }
  DrawTajectory();
}

void BasketballCannon::EndRemove() {
  engine::Transform* seat = toySnapPosition ? toySnapPosition->transform() : transform();
  if (shootFx) engine::Content::Instantiate(shootFx, seat->position());
  if (state != ToyState::Equipped) return;
  if (lerpScale) lerpScale->StartLerp();
  if (cameraShake) cameraShake->shakeDuration = 0.35f;
  SetDotsShown(false);
  state = ToyState::Empty;
  BasketballAnimal* pet = animal.get();
  // An exactly upright aim is nudged before the barrel's direction is read, so the shot itself
  // leans; at 0.5 degrees and force 10 the velocity is about (-0.09, 10).
  if (pivotRotTransform && Angle() == 0) SetAngle(Basketball::FiredAngle(0));
  engine::Vector3 up = (pivotRotTransform ? pivotRotTransform->transform() : transform())->up();
  if (pet) {
    pet->transform()->SetEulerAngles({0, 0, 0});
    pet->ShootFromCannon();
    // Undoes the hold BeginEquip put on the body, so gravity and the launch velocity take over.
    if (pet->rb) {
      pet->rb->SetIsKinematic(false);
      pet->rb->SetUseGravity(true);
      pet->rb->SetVelocity(up * shootForce);
    }
  }
  animal = nullptr;
  PlaySound(Sounds::CannonShoot);
  auto* game = BasketballGameController::instance();
  if (game && game->cannonShotFX) engine::Content::Instantiate(game->cannonShotFX, {seat->position().x, seat->position().y, 0});
}
