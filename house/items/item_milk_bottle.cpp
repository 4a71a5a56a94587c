/*
 * Shows the milk bottle while there are newborns and feeds a hungry one when the bottle is dropped
 * or held on it. `ActivateMilkBottleUI` picks between `Hide` and `ShowWithDelay`, and the saved
 * tutorial flag decides whether the show waits and draws attention to itself. Once touched,
 * `Update` moves the bottle, looks for a baby under it and counts the hold time. A lift or a full
 * hold ends in `Release`, which feeds and sends the bottle home.
 */
#include "house/items/item_milk_bottle.h"

#include "engine/content.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/pets/mind_bubble.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/input/touchable.h"

using Pipwick::SavedData;

void ItemMilkBottle::ActivateMilkBottleUI() {
  ItemMilkBottle* bottle = engine::FindObjectOfType<ItemMilkBottle>(true);
  World* world = World::Instance();
  if (!bottle) return;
  bool any = false;
  // Entries can be empty Refs, so the list's size alone does not tell whether a newborn is left.
  if (world)
    for (const auto& newborn : world->newbornsHatched) any = any || bool(newborn);
  if (any)
    bottle->ShowWithDelay();
  else
    bottle->Hide();
}

void ItemMilkBottle::Load(const engine::Values& v) {
  ItemBehaviour::Load(v);
  v.Get("TagFilter", TagFilter);
  v.Get("attentionAnim", attentionAnim);
  v.Get("animator", animator);
  v.Get("delay", delay);
  v.Get("image", image);
}

void ItemMilkBottle::Awake() {
  if (animator) animator->SetEnabled(false);
}

void ItemMilkBottle::Start() {
  Init();
  // Visibility and touchability are switched together here and in `Show` and `Hide`, so a hidden
  // bottle does not block touches to what is behind it.
  if (image) {
    image->SetEnabled(false);
    image->raycastTarget = false;
  }
  if (animator) animator->SetEnabled(false);
}

void ItemMilkBottle::OnTouch(const PipTouchPtr& t) {
  // Refuses a touch while the picture is hidden, before any sound or state change.
  if (!image || !image->enabled() || !t) return;
  if (animator) {
    animator->Stop();
    animator->SetEnabled(false);
  }
  touchOffset = ScreenPosition() - engine::Vector2{t->screenPos.x, t->screenPos.y};
  if (SoundController* sounds = SoundController::instance()) sounds->PlaySound(Sounds::Pop);
  ItemBehaviour::OnTouch(t);
}

AnimalBabyBehaviour* ItemMilkBottle::BabyUnderBottle() const {
  for (engine::Collider2D* collider : CollidersUnderItem()) {
    if (!collider) continue;
    engine::GameObject* go = collider->gameObject();
    // An empty `TagFilter` matches nothing here, which leaves the bubbles as the one way to find a
    // baby. The baby may sit on the collider's own object or be reached through its `Touchable`.
    if (go->tag() == TagFilter && !TagFilter.empty()) {
      if (auto* baby = go->GetComponent<AnimalBabyBehaviour>()) return baby;
      if (auto* touchable = go->GetComponent<Touchable>())
        if (auto* baby = dynamic_cast<AnimalBabyBehaviour*>(touchable->animalBabyBehaviour.get())) return baby;
    } else if (go->tag() == "MindBubble") {
      if (auto* bubble = go->GetComponent<MindBubble>())
        if (auto* baby = dynamic_cast<AnimalBabyBehaviour*>(bubble->animalBaby.get())) return baby;
    }
  }
  return nullptr;
}

void ItemMilkBottle::Update() {
  if (state != ItemState::Dragging || !touch) return;
  engine::Vector2 finger{touch->screenPos.x, touch->screenPos.y};
  bool lifted = touch->touch.phase == engine::TouchPhase::Ended ||
                touch->touch.phase == engine::TouchPhase::Canceled || !touch->active;
  if (!lifted) {
    MoveToScreen(finger + touchOffset);
    ScrollNearEdges(finger);
  }
  // Looked up after the move, so the result fits the place the bottle has in this frame.
  animalBaby = BabyUnderBottle();
  if (!animalBaby) holdTimer = 0;
  // The time is tested before this frame's share is added. With frames of 0.25 s over a baby, the
  // first two bring the timer to 0.5 and the third releases.
  if (lifted || holdTimer >= HOLD_TO_FEED) {
    Release();
    return;
  }
  if (animalBaby) holdTimer += static_cast<float>(engine::Time::deltaTime());
}

void ItemMilkBottle::Release() {
  // The baby found may be an egg or a newborn that is not hungry; then nothing is fed and the
  // bottle just flies home.
  if (animalBaby && animalBaby->status == AnimalBabyStatus::Hungry) animalBaby->ChangeStatus(AnimalBabyStatus::Eat);
  holdTimer = 0;
  // This also leaves `Dragging` and drops the finger, so a finger still held down after a full
  // hold does not feed again.
  ReturnToOriginalPos();
}

void ItemMilkBottle::ShowWithDelay() {
  if (SavedData::GetInt(TUTORIAL_KEY, 0) == 1) {
    Show();
    return;
  }
  // Repeated calls during the wait keep the first countdown instead of restarting it. The name
  // "Show" ties this test, the `Invoke` and the `CancelInvoke` in `Hide` together, so all three
  // must change as one.
  if (IsInvoking("Show")) return;
  engine::Ref<ItemMilkBottle> self(this);
  Invoke("Show", [self] {
    if (self) self->Show();
  }, delay);
}

void ItemMilkBottle::Show() {
  if (image) {
    image->SetEnabled(true);
    image->raycastTarget = true;
  }
  gameObject()->SetActive(true);
  ShowTutorial();
}

void ItemMilkBottle::Hide() {
  // A first show still waiting must not bring the bottle back once the last newborn has grown up.
  CancelInvoke("Show");
  if (image) {
    image->SetEnabled(false);
    image->raycastTarget = false;
  }
}

void ItemMilkBottle::ShowTutorial() {
  if (SavedData::GetInt(TUTORIAL_KEY, 0) == 1) return;
  PlayAttentionAnim();
  PlayAttentionEffect();
  if (SoundController* sounds = SoundController::instance()) sounds->PlaySound(Sounds::BoxOpen);
  // Written only when the bottle really appears: a first show cancelled by `Hide` leaves the flag
  // unset, and the next one waits again.
  SavedData::SetInt(TUTORIAL_KEY, 1);
}

void ItemMilkBottle::PlayAttentionAnim() {
  if (!animator) return;
  animator->SetEnabled(true);
  animator->Play(attentionAnim);
}

void ItemMilkBottle::PlayAttentionEffect() {
  World* world = World::Instance();
  engine::Camera* camera = world ? world->HouseCamera() : engine::Camera::main();
  if (!world || !camera || !world->templateStarExplode) return;
  engine::Vector2 screen = ScreenPosition();
  engine::Vector3 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  // Shifts the burst 5 units along the camera's own z axis; for an unrotated camera that adds 5 to
  // z.
  at = at + camera->transform()->rotation() * engine::Vector3{0, 0, 5};
  engine::GameObject* burst = engine::Content::Instantiate(world->templateStarExplode, at);
  // As a child of the camera, the burst stays with the view while the camera pans.
  if (burst) burst->transform()->SetParent(camera->transform(), true);
}
