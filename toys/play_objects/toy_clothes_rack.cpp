/*
 * Carries a pet's hat through a small state machine held in `localState`. EquipToy sets up the
 * flight, then each Update advances the current state: AnimateObj moves the hat to its end point,
 * Wiggle shakes it there, and HideHat with DropCoin finishes. A new hat is accepted only in
 * `empty`, so the timers and end points belong to a single hat at a time.
 */
#include "toys/play_objects/toy_clothes_rack.h"

#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/time.h"
#include "foundation/mathf_extensions.h"
#include "foundation/saved_data.h"
#include "house/coins/coin_spawner.h"
#include "house/hints/popup_hanger_hint.h"
#include "house/pets/animal_behaviour.h"
#include "shell/audio/sound_controller.h"

namespace {
float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }
}  // namespace

void ToyClothesRack::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("hat", hat);
  v.Get("poofFx", poofFx);
  v.Get("wigleTime", wigleTime);
  v.Get("shakeSpeed", shakeSpeed);
  v.Get("shakeAmount", shakeAmount);
  v.Get("hangerHint", hangerHint);
}

void ToyClothesRack::Start() {
  localState = LocalState::empty;
  if (!hatActive) SetHatShown(false);
}

void ToyClothesRack::SetHatShown(bool shown) {
  if (!hat) return;
  if (!shown) hat->sharedMaterial = nullptr;
  hat->gameObject()->SetActive(shown);
}

void ToyClothesRack::EquipToy(AnimalBehaviour* pet, bool /*selfEquipped*/) {
  if (localState != LocalState::empty || !pet) return;
  if (!pet->hatMaterial) {
    if (hangerHint) hangerHint->TryShowHint();
    return;
  }
  // Position and material are read first, since RemoveHat below clears the pet's material and
  // hides its hat.
  engine::Vector3 from = pet->hat ? pet->hat->transform()->position() : pet->transform()->position();
  if (hat) {
    hat->sharedMaterial = pet->hatMaterial;
    hat->gameObject()->SetActive(true);
    hat->transform()->SetPosition(from);
  }
  hatActive = true;
  wigleTimer = 0;
  jumpTime = 0;
  startPos = from;
  // Without a hook the flight ends where it began.
  endPos = toySnapPosition ? toySnapPosition->transform()->position() : from;
  pet->RemoveHat();
  localState = LocalState::hatAnimateIn;
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::HatTakeOff, 1, false);
  if (hangerHint) hangerHint->Hide();
}

void ToyClothesRack::OnTouch(const PipTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  if (hangerHint) hangerHint->TryShowHint();
}

void ToyClothesRack::Update() {
  switch (localState) {
    case LocalState::hatAnimateIn:
      if (AnimateObj()) localState = LocalState::hatWiggle;
      return;
    case LocalState::hatWiggle:
      if (hatActive) Wiggle();
      return;
    case LocalState::coinAnimateOut:
      // This state only spans the gap to the next Update; until then EquipToy still refuses a hat.
      localState = LocalState::empty;
      return;
    case LocalState::empty:
      return;
  }
}

bool ToyClothesRack::AnimateObj() {
  float dt = FrameTime();
  // `jumpTime` is the arc's progress, with 1 as arrival. At 1/64 s a frame adds 3/128, so 42
  // frames reach 126/128 and the 43rd passes 1.
  jumpTime += dt * ARC_SPEED;
  if (hat) {
    engine::Transform* t = hat->transform();
    t->SetPosition(Pipwick::MathfExtensions::Parabola(startPos, endPos, jumpHeight, jumpTime));
    float target = freezeRotation || !toySnapPosition ? 0 : toySnapPosition->transform()->eulerAngles().z;
    float a = engine::Mathf::SmoothDampAngle(t->eulerAngles().z, target, smoothAngleVelocity, smoothTime, dt);
    t->SetEulerAngles({0, 0, a});
  }
  if (jumpTime < 1) return false;
  if (auto* sounds = SoundController::instance())
    sounds->PlaySound(Sounds::AnimalDrop, 1, true, transform()->position().x);
  // The last step can overshoot 1, so the hat is put exactly on the end point.
  if (hat) hat->transform()->SetPosition(endPos);
  return true;
}

void ToyClothesRack::Wiggle() {
  wigleTimer += FrameTime();
  if (hat && toySnapPosition) {
    // Both this range and the timer factor below grow with time: with speed and amount at 1, the
    // offset stays within 0.03 at 0.5 s and 0.11 at 1 s. It is taken from the hook, not from the
    // hat's last place, so the shake does not drift.
    float reach = (wigleTimer + 0.1f) / 10;
    float r = engine::Random::Range(-reach, reach);
    engine::Vector3 hook = toySnapPosition->transform()->localPosition();
    hat->transform()->SetLocalPosition({hook.x + r * wigleTimer * shakeSpeed * shakeAmount, hook.y, hook.z});
  }
  if (wigleTimer < wigleTime) return;
  HideHat();
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::AnimalEggAppear, 1, false);
}

void ToyClothesRack::HideHat() {
  if (hat && poofFx) {
    engine::Transform* t = hat->transform();
    if (engine::GameObject* poof = engine::Content::Instantiate(poofFx, t->position()))
      poof->transform()->SetRotation(t->rotation());
  }
  SetHatShown(false);
  hatActive = false;
  wigleTimer = 0;
  jumpTime = 0;
  DropCoin();
  Pipwick::SavedData::SetInt(HATS_HANGER_USED, Pipwick::SavedData::GetInt(HATS_HANGER_USED, 0) + 1);
}

void ToyClothesRack::DropCoin() {
  // The hat is hidden by now, but its transform still holds the last wiggled position.
  engine::Vector3 p = hat ? hat->transform()->position() : endPos;
  if (CoinSpawner* spawner = CoinSpawner::instance()) {
    spawner->SpawnCoins({p.x, p.y, p.z + COIN_DEPTH_OFFSET}, COIN_BOUNCINESS, 1);
  } else {
    engine::Log::Warning("ToyClothesRack::DropCoin: no CoinSpawner; the hat gives no coin");
  }
  // Set with or without a spawner, so the rack becomes free again either way.
  localState = LocalState::coinAnimateOut;
}
