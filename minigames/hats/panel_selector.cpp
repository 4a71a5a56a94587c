/*
 * Builds the list of pets a decorated hat can be sent to and passes the tapped one on. The list is
 * filled once on waking from the pet catalogue and the player's saved state, with `items` mapping
 * each catalogue key to its list entry. A tap goes to the postcard controller, which stores the
 * recipient and begins the exit.
 */
#include "minigames/hats/panel_selector.h"

#include "engine/log.h"
#include "engine/ui/selectable.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/catalogue/animal_types.h"
#include "minigames/hats/postcard_controller.h"

void PostcardRecipient::Load(const engine::Values& v) { v.Get("image", image); }

void PostcardRecipient::SetSprite(const std::string& sprite) {
  if (image) image->sprite = sprite;
}

void PanelSelector::Load(const engine::Values& v) {
  v.Get("recipientTemplate", recipientTemplate);
  v.Get("content", content);
}

void PanelSelector::Awake() { InitAnimals(); }

void PanelSelector::OnEnable() {
  // The delayed call may run after the panel is gone, so it holds a Ref and checks it.
  engine::Ref<PanelSelector> self(this);
  Invoke("ScrollToStart", [self] {
    if (self && self->content) self->content->anchoredPosition = {0, 0};
  }, 0.1);
}

void PanelSelector::InitAnimals() {
  AnimalManager* manager = AnimalManager::Instance();
  AnimalManagerData* catalogue = manager ? manager->Data() : nullptr;
  if (!catalogue) {
    engine::Log::Warning("PanelSelector::InitAnimals: no pet catalogue; no pet to choose");
    return;
  }
  for (const auto& entry : catalogue->animalDict) {
    // A repeated call adds only pets that are not listed yet, so no pet appears twice.
    if (items.count(entry.Key)) continue;
    if (manager->GetAnimalLifeType(entry.Key) != static_cast<int>(AnimalLifeTypes::Adult)) continue;
    if (!recipientTemplate) continue;
    engine::GameObject* go = engine::Content::Instantiate(recipientTemplate, content ? content->transform() : nullptr);
    auto* item = go->GetComponent<PostcardRecipient>();
    if (!item) item = go->AddComponent<PostcardRecipient>();
    if (!item->image) item->image = go->GetComponent<engine::Image>();
    item->SetSprite(entry.Value.animalSprite);
    // The tap handler outlives this loop, so it captures its own copy of the key.
    const std::string key = entry.Key;
    if (auto* button = go->GetComponent<engine::Button>()) {
      engine::Ref<PanelSelector> self(this);
      button->onClick.Add([self, key] {
        if (self) self->OnClickAnimal(key);
      });
    }
    items[key] = item;
  }
  // The polar bear is offered only once the Christmas gift was collected.
  if (Pipwick::SavedData::GetInt("ChristmasGiftCollected", 0) != 1) {
    auto it = items.find("polarBear");
    if (it != items.end()) {
      // The entry is the way to the object, so the object is destroyed before the entry is erased.
      if (it->second) engine::Destroy(it->second->gameObject());
      items.erase(it);
    }
  }
}

void PanelSelector::OnClickAnimal(const std::string& key) {
  if (auto* game = PostcardController::instance()) game->SendTo(key);
}
