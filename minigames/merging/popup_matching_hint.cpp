/*
 * Picks which pair of parents the bubble suggests and runs the bubble through its states.
 * TryShowHint looks for a missing kind whose parents are both grown in the house and otherwise
 * hands over to TryShowOptionalHint, which asks only for ownership. Either one fills the pictures,
 * which also sets popupType, and then calls Show; from there Update moves scale and state on.
 * popupType decides what may replace a showing bubble and whether it times out, so it has to agree
 * with the pictures.
 */
#include "minigames/merging/popup_matching_hint.h"

#include <optional>

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/time.h"
#include "house/catalogue/animal_manager.h"
#include "house/catalogue/animal_manager_data.h"
#include "house/world.h"

namespace {

// The mergeable catalogue entries whose kind the house lacks, in catalogue order.
template <class F>
void ForEachMissingKind(F&& f) {
  AnimalManagerData* catalogue = AnimalManagerData::Instance();
  World* world = World::Instance();
  if (!catalogue || !world) return;
  for (const auto& entry : catalogue->animalDict) {
    if (!entry.Value.canBeMerged || world->AnimalExists(entry.Value.animalType)) continue;
    // The callback ends the scan by returning true; false moves on to the next missing kind.
    if (f(entry.Key, entry.Value)) return;
  }
}

bool IsAdultInHouse(const std::string& kind) {
  World* world = World::Instance();
  return world && world->IsSkinActive(kind);
}

bool IsOwned(const std::string& key) {
  AnimalManager* manager = AnimalManager::Instance();
  return manager && manager->IsAnimalOwned(key);
}

void ShowPicture(engine::SpriteRenderer* renderer, const std::string& sprite, std::optional<float> scale) {
  if (!renderer) return;
  renderer->sprite = sprite;
  // Without a scale the renderer keeps the one it has, as happens for the result picture.
  if (scale) renderer->transform()->SetLocalScale({*scale, *scale, *scale});
}

AnimalsData Entry(const std::string& key) {
  AnimalManager* manager = AnimalManager::Instance();
  return manager ? manager->GetAnimalData(key) : AnimalsData{};
}

IMachine* HouseMachine() {
  World* world = World::Instance();
  return world ? InterfaceOf<IMachine>(world->machine.get()) : nullptr;
}

}  // namespace

void PopupMatchingHint::Load(const engine::Values& v) {
  PopupBase::Load(v);
  v.Get("hintObject", hintObject);
  v.Get("activeTime", activeTime);
  v.Get("coolDownTime", coolDownTime);
}

void PopupMatchingHint::Start() {
  // The base start comes first because it sets the starting state, which TryShowHint reads and may
  // change.
  PopupBase::Start();
  popupType = PopupType::Hint;
  TryShowHint();
  if (IMachine* machine = HouseMachine()) machine->SetMachineIdleAnim();
}

bool PopupMatchingHint::CanMatch() const {
  bool found = false;
  ForEachMissingKind([&](const std::string&, const AnimalsData& kind) {
    found = IsAdultInHouse(kind.animalCombination.type1.name) && IsAdultInHouse(kind.animalCombination.type2.name);
    return found;
  });
  return found;
}

bool PopupMatchingHint::CanMatchOptional() const {
  bool found = false;
  ForEachMissingKind([&](const std::string&, const AnimalsData& kind) {
    found = IsAdultInHouse(kind.animalCombination.type1.name) || IsAdultInHouse(kind.animalCombination.type2.name);
    return found;
  });
  return found;
}

bool PopupMatchingHint::CanShowOptionalHint() const {
  if (state == PopupState::CoolDown) return false;
  bool answer = false;
  ForEachMissingKind([&](const std::string&, const AnimalsData& kind) {
    answer = IsOwned(kind.animalCombination.type1.name) != IsOwned(kind.animalCombination.type2.name);
    // Stops after one kind whatever the answer: if both parents of the first missing kind are
    // owned, the result is false even when a later kind has exactly one.
    return true;
  });
  return answer;
}

void PopupMatchingHint::TryShowHint() {
  if (state == PopupState::CoolDown) return;
  bool full = CanMatch();
  // A full pair may push out only an Active partial hint. During BeginShow, or when Active without
  // a full pair, the call ends here and a running timer is left alone; Inactive and BeginHide go
  // on to the search.
  if (full && state == PopupState::Active) {
    if (popupType != PopupType::OptionalHint) return;
  } else if (state == PopupState::BeginShow || state == PopupState::Active) {
    return;
  }
  std::optional<std::string> pair;
  // CanMatch tells only that a pair exists, so a second scan with the same test fetches its key.
  ForEachMissingKind([&](const std::string& key, const AnimalsData& kind) {
    if (IsAdultInHouse(kind.animalCombination.type1.name) && IsAdultInHouse(kind.animalCombination.type2.name))
      pair = key;
    return pair.has_value();
  });
  if (pair) {
    SetHintObjectVisuals(*pair);
    Show();
    return;
  }
  TryShowOptionalHint();
}

void PopupMatchingHint::TryShowOptionalHint() {
  if (state == PopupState::CoolDown) return;
  if (state == PopupState::Active && popupType == PopupType::OptionalHint) {
    // The pictures stay as they are even if another pair has come up meanwhile.
    activeTimer = 0;
    return;
  }
  if ((state == PopupState::Active || state == PopupState::BeginShow) && popupType == PopupType::Hint) return;
  std::optional<std::string> firstOne, firstBoth;
  ForEachMissingKind([&](const std::string& key, const AnimalsData& kind) {
    bool owned1 = IsOwned(kind.animalCombination.type1.name);
    bool owned2 = IsOwned(kind.animalCombination.type2.name);
    // firstOne keeps the earliest kind with an owned parent while the scan goes on for one with
    // both. If three missing kinds have 1, 0 and 2 owned parents, firstOne is the first, firstBoth
    // the third, and the third is shown.
    if (!firstOne && (owned1 || owned2)) firstOne = key;
    if (owned1 && owned2) firstBoth = key;
    return firstBoth.has_value();
  });
  std::optional<std::string> candidate = firstBoth ? firstBoth : firstOne;
  if (!candidate) {
    Hide();
    return;
  }
  SetHintOptionalObjectVisuals(*candidate);
  Show();
}

void PopupMatchingHint::SetHintObjectVisuals(const std::string& resultKey) {
  // Set before the hintObject check, so the replacement and time-out rules hold even with no
  // pictures to fill.
  popupType = PopupType::Hint;
  if (!hintObject) return;
  AnimalsData kind = Entry(resultKey);
  ShowPicture(hintObject->animal1.get(), Entry(kind.animalCombination.type1.name).animalSprite, animalScale);
  ShowPicture(hintObject->animal2.get(), Entry(kind.animalCombination.type2.name).animalSprite, animalScale);
  ShowPicture(hintObject->result.get(), kind.eggSprite, std::nullopt);
}

void PopupMatchingHint::SetHintOptionalObjectVisuals(const std::string& resultKey) {
  popupType = PopupType::OptionalHint;
  if (!hintObject) return;
  AnimalsData kind = Entry(resultKey);
  World* world = World::Instance();
  auto parent = [&](engine::SpriteRenderer* renderer, const std::string& parentKey) {
    AnimalsData entry = Entry(parentKey);
    // Null also stands in when there is no world; it takes the default branch below and gives the
    // egg picture.
    AnimalLifeTypes life = world ? world->GetAnimalLifeType(parentKey) : AnimalLifeTypes::Null;
    switch (life) {
      case AnimalLifeTypes::Newborn:
      case AnimalLifeTypes::Baby: ShowPicture(renderer, entry.babySprite, babyScale); break;
      case AnimalLifeTypes::Adult: ShowPicture(renderer, entry.animalSprite, animalScale); break;
      default: ShowPicture(renderer, entry.eggSprite, eggScale); break;
    }
  };
  parent(hintObject->animal1.get(), kind.animalCombination.type1.name);
  parent(hintObject->animal2.get(), kind.animalCombination.type2.name);
  ShowPicture(hintObject->result.get(), kind.eggSprite, std::nullopt);
}

void PopupMatchingHint::Hide() {
  // Cleared here so that the next partial hint gets its full activeTime.
  activeTimer = 0;
  state = PopupState::BeginHide;
}

void PopupMatchingHint::BeginCoolDown() {
  coolDownTimer = 0;
  state = PopupState::CoolDown;
}

void PopupMatchingHint::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  switch (state) {
    case PopupState::BeginShow:
      scale = engine::Mathf::SmoothDamp(scale, 1, velocity, smoothTime, dt);
      // SmoothDamp nears its target ever more slowly, so the last hundredth is skipped by snapping
      // to 1.
      if (scale >= 0.99f) {
        scale = 1;
        state = PopupState::Active;
      }
      ApplyScale();
      break;
    case PopupState::BeginHide:
      scale = engine::Mathf::SmoothDamp(scale, 0, velocity, smoothTime, dt);
      if (scale < 0.01f) {
        scale = 0;
        state = PopupState::Inactive;
      }
      ApplyScale();
      break;
    case PopupState::Active:
      if (popupType == PopupType::OptionalHint) {
        activeTimer += dt;
        // From a cleared timer, with activeTime 10 and frames of 0.5 s, the twentieth Active frame
        // reaches 10 and starts the shrinking.
        if (activeTimer >= activeTime) Hide();
      }
      break;
    case PopupState::CoolDown:
      coolDownTimer += dt;
      if (coolDownTimer >= coolDownTime) {
        // The state must leave CoolDown before the call, since TryShowHint returns at once in that
        // state.
        state = PopupState::Inactive;
        TryShowHint();
      }
      break;
    case PopupState::Inactive:
      break;
  }
}
