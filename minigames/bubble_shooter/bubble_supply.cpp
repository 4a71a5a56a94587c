/*
 * Keeps the cannon fed: one bubble at a time grows in the left pet's hand, is thrown to the cannon
 * when that is empty, and leaves its slot free for the next. The player can also trade the loaded
 * bubble for a spare held by the right pet. `Update` drives the feeding, while pet animations and
 * tweens carry each sequence on through callbacks. The supply's `state` and the cannon's `state`
 * together keep the sequences from overlapping, so each sequence sets them before its first
 * callback can run.
 */
#include "minigames/bubble_shooter/bubble_supply.h"

#include "engine/content.h"
#include "engine/layers.h"
#include "engine/physics2d/collider2d.h"
#include "engine/skeleton/animation_state.h"
#include "house/pets/animal_controller.h"
#include "shell/animation/spine_animations_controller.h"
#include "engine/tween/tween.h"
#include "minigames/bubble_shooter/bubble.h"
#include "minigames/bubble_shooter/bubble_generator.h"
#include "minigames/bubble_shooter/cannon.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/frame/minigame_controller.h"
#include "shell/audio/sound_controller.h"

namespace BubbleShooter {

namespace {
void PlayClip(const engine::AudioClip& clip) {
  if (!clip) return;
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(clip);
}
// World scale of a bubble in play; without a field it falls back to 1.
engine::Vector3 FieldScale() {
  auto* field = BubbleGenerator::Instance();
  return field ? field->bubbleScale : engine::Vector3(1, 1, 1);
}
}  // namespace

BubbleSupply* BubbleSupply::Instance() { return MinigameInstance<BubbleSupply>::Get(); }

void BubbleSupply::Load(const engine::Values& v) {
  v.Get("newBubbleAnimal", newBubbleAnimal);
  v.Get("safeKeepBubbleAnimal", safeKeepBubbleAnimal);
  v.Get("newBubbleHand", newBubbleHand);
  v.Get("safeKeepBubbleHand", safeKeepBubbleHand);
  v.Get("cannonLoadedSound", cannonLoadedSound);
  v.Get("pawlingBubbleThrowSound", pawlingBubbleThrowSound);
}

void BubbleSupply::Awake() { MinigameInstance<BubbleSupply>::Set(this); }
void BubbleSupply::OnDestroy() { MinigameInstance<BubbleSupply>::Clear(this); }

// True means the name was recognised, even when the switch itself was refused.
bool BubbleSupply::InvokeAction(const std::string& method) {
  if (method != "SwitchWithSafeBubble") return false;
  SwitchWithSafeBubble();
  return true;
}

// Plays `ani` once on `pet`, with `atEvent` at its first animation event and `atEnd` at its
// completion. Without a pet, controller or track entry both run immediately, in that order, so the
// game goes on without animations; callers must therefore be ready for callbacks before this
// returns.
void BubbleSupply::PlayPet(AnimalController* pet, const SpineAni& ani, PetPlay& play, std::function<void()> atEvent,
                           std::function<void()> atEnd) {
  // Dropping the old subscriptions keeps callbacks of this pet's previous animation from firing
  // into the new sequence.
  play.event.Reset();
  play.complete.Reset();
  engine::TrackEntryPtr entry = pet && pet->controller ? pet->controller->PlayAni(ani, false) : nullptr;
  if (!entry) {
    if (atEvent) atEvent();
    if (atEnd) atEnd();
    return;
  }
  if (atEvent) {
    // An animation may raise several events; the shared flag lets just the first one throw the
    // bubble.
    auto once = std::make_shared<bool>(false);
    play.event = entry->Event.Subscribe([atEvent, once](engine::TrackEntry*, const engine::AnimationEvent&) {
      if (*once) return;
      *once = true;
      atEvent();
    });
  }
  if (atEnd) play.complete = entry->Complete.Subscribe([atEnd](engine::TrackEntry*) { atEnd(); });
}

void BubbleSupply::Update() {
  auto* game = GameManager::Instance();
  if (!game || game->state != GameState::GAMEPLAY) return;
  // The slot stays filled during the throw, so `Reload` is called every frame and its state checks
  // turn the repeats away.
  if (NextBubble()) Reload();
  else if (state == SupplyStates::Idle) SpawnNext();
}

void BubbleSupply::SpawnNext() {
  auto* field = BubbleGenerator::Instance();
  const BubbleItem* item = field ? field->GetRandomAvailableColor() : nullptr;
  // Leaving before `state` changes means a failed spawn is tried again on the next update.
  if (!item) return;
  engine::GameObject* object = engine::Content::Instantiate(item->bubble, newBubbleHand ? newBubbleHand : transform());
  Bubble* bubble = object ? object->GetComponent<Bubble>() : nullptr;
  if (!bubble) {
    if (object) engine::Destroy(object);
    return;
  }
  state = SupplyStates::SpawningNewBubble;
  Bubble::SetLayerNamed(object, "PlayerBubble");
  if (auto* collider = bubble->GetCollider()) collider->SetEnabled(false);
  object->transform()->SetLocalPosition({0, 0, -0.5f});
  object->transform()->SetLocalScale({0, 0, 0});
  // The bubble is a child of the hand, so its local scale is divided by the hand's: at hand scale
  // 0.5 and field scale 1 it grows to 2 locally, which is 1 in the world. Only x is used, which
  // presumes a uniform hand scale; a zero x counts as 1.
  const engine::Vector3 handScale = newBubbleHand ? newBubbleHand->lossyScale() : engine::Vector3(1, 1, 1);
  const float x = handScale.x != 0 ? handScale.x : 1.0f;
  nextBubble_.Reset(bubble);
  engine::Tweens::Scale(object->transform(), FieldScale() * (1.0f / x), GROW_SECONDS);
  AnimalController* pet = newBubbleAnimal.get();
  PlayPet(pet, pet ? pet->MinigameBallAppearLeft : SpineAni{}, left_, nullptr, [this] { state = SupplyStates::Idle; });
}

void BubbleSupply::FlyToCannon(Bubble* bubble, std::function<void()> arrived) {
  auto* cannon = Cannon::Instance();
  engine::Transform* t = bubble->transform();
  // Read before detaching, as the start point of the flight.
  const engine::Vector3 from = t->position();
  t->SetParent(nullptr);
  t->SetLocalScale(FieldScale());
  engine::GameObject* object = bubble->gameObject();
  // The flight follows the muzzle as it turns.
  engine::Tweens::Value(object, 0.0f, 1.0f, FLIGHT_SECONDS, [object, from, cannon](float f) {
    // The end point is read anew each step: with a start at x 0, halfway to a muzzle at x 4 gives
    // 2, and at f = 1 the bubble lands exactly where the muzzle is then.
    engine::Vector3 to = cannon ? cannon->GetCannonEndPoint() : from;
    object->transform()->SetPosition(from + (to - from) * f);
  }).OnComplete([arrived] { arrived(); });
}

void BubbleSupply::Reload() {
  auto* cannon = Cannon::Instance();
  Bubble* bubble = NextBubble();
  if (!cannon || !bubble || cannon->state != CannonState::Idle || state != SupplyStates::Idle) return;
  // Claimed before the throw starts, or the next update would throw the same bubble again.
  cannon->state = CannonState::Reloading;
  PlayClip(pawlingBubbleThrowSound);
  engine::Ref<Bubble> keep(bubble);
  AnimalController* pet = newBubbleAnimal.get();
  PlayPet(pet, pet ? pet->MinigameBallThrowLeft : SpineAni{}, left_, [this, keep] {
    if (!keep) return;
    FlyToCannon(keep.get(), [this, keep] {
      PlayClip(cannonLoadedSound);
      if (auto* c = Cannon::Instance()) c->SetBubble(keep.get());
      // Emptying the slot lets `Update` spawn the following bubble.
      if (nextBubble_ == keep.get()) nextBubble_.Reset();
    });
  }, nullptr);
}

// Drops the bubble 1.5 units, waits for the right pet's appear animation, then raises it into the
// hand from one unit below. `kept` runs once it has settled there.
void BubbleSupply::KeepAsSpare(Bubble* bubble, std::function<void()> kept) {
  engine::Transform* t = bubble->transform();
  engine::GameObject* object = bubble->gameObject();
  engine::Tweens::MoveLocalY(t, t->localPosition().y - 1.5f, DROP_SECONDS).OnComplete([this, object, kept] {
    AnimalController* pet = safeKeepBubbleAnimal.get();
    PlayPet(pet, pet ? pet->MinigameBallAppearRight : SpineAni{}, right_, nullptr, [this, object, kept] {
      engine::Transform* hand = safeKeepBubbleHand ? safeKeepBubbleHand : transform();
      object->transform()->SetParent(hand, true);
      object->transform()->SetLocalPosition({0, -1, -0.5f});
      engine::Tweens::MoveLocal(object->transform(), {0, 0, -0.5f}, GROW_SECONDS)
          .SetEase(engine::Ease::OutBack)
          .OnComplete(kept);
      AnimalController* holder = safeKeepBubbleAnimal.get();
      PlayPet(holder, holder ? holder->MinigameBallHoldRight : SpineAni{}, right_, nullptr, nullptr);
    });
  });
}

bool BubbleSupply::SwitchWithSafeBubble() {
  auto* game = GameManager::Instance();
  auto* cannon = Cannon::Instance();
  if (!game || game->state != GameState::GAMEPLAY || !cannon || cannon->state != CannonState::Loaded ||
      state != SupplyStates::Idle)
    return false;
  Bubble* loaded = cannon->GetBubble();
  if (!loaded) return false;
  state = SupplyStates::SwitchingBubbles;
  Bubble* spare = SafeKeepBubble();
  // First switch: nothing can be thrown back, so the cannon goes Idle at the end and the bubble
  // waiting in the left hand reloads it.
  if (!spare) {
    cannon->StartSwitch(true);
    safeKeepBubble_.Reset(loaded);
    KeepAsSpare(loaded, [this] {
      state = SupplyStates::Idle;
      if (auto* c = Cannon::Instance()) c->state = CannonState::Idle;
    });
    return true;
  }
  cannon->StartSwitch(false);
  PlayClip(pawlingBubbleThrowSound);
  engine::Ref<Bubble> in(spare), out(loaded);
  AnimalController* pet = safeKeepBubbleAnimal.get();
  PlayPet(pet, pet ? pet->MinigameBallThrowRight : SpineAni{}, right_, [this, in, out] {
    if (!in) {
      state = SupplyStates::Idle;
      return;
    }
    FlyToCannon(in.get(), [this, in, out] {
      PlayClip(cannonLoadedSound);
      if (auto* c = Cannon::Instance()) c->SetBubble(in.get());
      // The outgoing bubble becomes the spare only once the old spare has landed; `state` stays
      // SwitchingBubbles until it is in the hand, which holds off reloads and further switches.
      safeKeepBubble_ = out;
      if (!out) {
        state = SupplyStates::Idle;
        return;
      }
      KeepAsSpare(out.get(), [this] { state = SupplyStates::Idle; });
    });
  }, nullptr);
  return true;
}

}  // namespace BubbleShooter
