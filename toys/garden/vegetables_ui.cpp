/*
 * Keeps the vegetable bar in step with the stock. Start subscribes to the stock's change event and
 * runs one Refresh by hand; from then on each event shows, hides and relabels the slots from the
 * stock's own counts. A gain also sends a copy flying from the harvest to the bar.
 * WaitForLayoutGroup closes the cycle by storing the slots' new places as return points, at once
 * for a change without a gain and after the landing for a gain.
 */
#include "toys/garden/vegetables_ui.h"

#include "engine/content.h"
#include "engine/render/renderer.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "house/world.h"
#include "toys/garden/vegetables_controller.h"

namespace {

// The bare char pointers stay valid because VegetableName returns references to static strings.
const std::vector<std::pair<const char*, Vegetable>>& VegetableNames() {
  static const std::vector<std::pair<const char*, Vegetable>> names = [] {
    std::vector<std::pair<const char*, Vegetable>> out;
    for (int i = 0; i < VEGETABLE_COUNT; ++i)
      out.emplace_back(VegetablesController::VegetableName(static_cast<Vegetable>(i)).c_str(), static_cast<Vegetable>(i));
    return out;
  }();
  return names;
}

/// The world point under an interface object's pivot, on the house camera's plane of z 0.
engine::Vector3 WorldPointOf(const engine::GameObject* ui) {
  engine::Vector2 screen = engine::RectTransform::FrameOf(ui).origin;
  World* world = World::Instance();
  engine::Camera* camera = world ? world->HouseCamera() : engine::Camera::main();
  if (!camera) return {screen.x, screen.y, 0};
  // The distance from the camera to the plane of z 0: a camera at z -10 gives 10.
  float depth = -camera->transform()->position().z;
  return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

}  // namespace

void VegetablesUI::Load(const engine::Values& v) {
  // Without an array under "vegetables" the present slots are kept; the list is cleared only when
  // there is one to replace it.
  if (!v.Has("vegetables")) return;
  const auto& raw = v.Raw()["vegetables"];
  if (!raw.is_array()) return;
  vegetables.clear();
  for (const auto& entry : raw) {
    engine::Values slot = v.Child(entry);
    VegetableUI ui;
    slot.GetEnum("vegetable", ui.vegetable, VegetableNames());
    slot.Get("vegetableItem", ui.vegetableItem);
    vegetables.push_back(ui);
  }
}

void VegetablesUI::Start() {
  if (VegetablesController* stock = VegetablesController::Instance()) {
    engine::Ref<VegetablesUI> self(this);
    change_ = stock->OnVegetableAmountChange.Subscribe([self](Vegetable v, int amount, int diff, engine::Vector3 at) {
      if (self) self->Refresh(v, amount, diff, at);
    });
  }
  for (auto& slot : vegetables)
    if (slot.vegetableItem) slot.vegetableItem->SetVegetable(slot.vegetable);
  // The kind is irrelevant here: every slot is refreshed from the stock, and a change of 0 starts
  // no flight.
  Refresh(Vegetable::Broccoli, 0, 0, {});
}

void VegetablesUI::OnDestroy() { change_.Reset(); }

void VegetablesUI::Refresh(Vegetable vegetable, int /*amount*/, int diff, engine::Vector3 position) {
  VegetablesController* stock = VegetablesController::Instance();
  for (auto& slot : vegetables) {
    VegetableItemUI* item = slot.vegetableItem.get();
    if (!item) continue;
    int count = stock ? stock->GetVegetableAmount(slot.vegetable) : 0;
    // Counts are not clamped, so a count below 0 hides its slot as well.
    if (count <= 0) {
      if (item->gameObject()->activeSelf()) {
        // A hidden slot waits at home, idle, for its kind to come back.
        if (item->moveTween) item->moveTween.Kill();
        if (auto* rect = item->GetComponent<engine::RectTransform>())
          rect->anchoredPosition = {item->initialPos.x, item->initialPos.y};
        item->touch = nullptr;
        item->ClearState();
        item->gameObject()->SetActive(false);
      }
    } else {
      item->gameObject()->SetActive(true);
      item->SetAmount(count);
    }
  }
  if (diff > 0) {
    SendVegetableToUI(vegetable, position);
  } else if (gameObject()->activeInHierarchy()) {
    StartCoroutine(WaitForLayoutGroup());
  }
}

void VegetablesUI::SendVegetableToUI(Vegetable vegetable, engine::Vector3 position) {
  if (vegetables.empty() || !vegetables.front().vegetableItem) return;
  std::string sprite;
  // Stays empty when no slot of this kind has a picture; the copy then flies without a sprite
  // name.
  for (auto& slot : vegetables)
    if (slot.vegetable == vegetable && slot.vegetableItem && slot.vegetableItem->img) sprite = slot.vegetableItem->img->sprite;
  engine::GameObject* flying = engine::GameObject::Create(FLYING_NAME);
  flying->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
  flying->transform()->SetPosition(position);
  // Fixed at the start: the copy does not follow the bar or the camera if they move during the
  // flight.
  engine::Vector3 to = WorldPointOf(vegetables.front().vegetableItem->gameObject());
  engine::Ref<engine::GameObject> copy(flying);
  engine::Ref<VegetablesUI> self(this);
  engine::Tweens::Move(flying->transform(), to, FLY_TIME)
      .SetEase(engine::Ease::Linear)
      .OnComplete([copy, self] {
        if (copy) engine::Destroy(copy.get());
        if (self && self->gameObject()->activeInHierarchy()) self->StartCoroutine(self->WaitForLayoutGroup());
      });
}

engine::Routine VegetablesUI::WaitForLayoutGroup() {
  // Slots just shown or hidden shift their neighbours, so the places are read at the end of the
  // frame, after the layout has moved them.
  co_await engine::WaitForEndOfFrame{};
  for (auto& slot : vegetables) {
    VegetableItemUI* item = slot.vegetableItem.get();
    // An item in a drag or on its way back is not at its laid-out place; storing that would make
    // it return to a spot in mid-air.
    if (!item || item->state == ItemState::Dragging || item->state == ItemState::Returning) continue;
    item->UpdateInitialPos();
  }
}
