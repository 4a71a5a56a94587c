/*
 * Runs a vegetable bed through a cycle of empty, growing and grown, and keeps it in the save store
 * across restarts. A plant chosen in the seed window starts a countdown; Update turns the time
 * left into stages and cross-fades picture groups until the bed is grown, and touches then harvest
 * it one vegetable at a time. Pets ride alongside this cycle: they open the window, sow or tend,
 * and leave when their animation time is up. gardenState decides what a touch, a landing or a
 * frame does, and it has to change before SaveData writes it out.
 */
#include "toys/garden/garden_toy.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/random.h"
#include "foundation/saved_data.h"
#include "house/pets/animal_animations_list.h"
#include "house/pets/animal_behaviour.h"
#include "house/ui/canvas_references.h"
#include "house/ui/popup_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/timers/countdown_dates.h"
#include "toys/garden/seed_window.h"
#include "toys/garden/vegetables_controller.h"

using Pipwick::SavedData;

// The pictures are gathered in a local first, so a bad entry returns false and leaves out
// untouched. An object without "stages" counts as read and also changes nothing.
bool ReadContentValue(const nlohmann::json& j, GardenPlantSriptableObject& out) {
  if (!j.is_object()) return false;
  auto stages = j.find("stages");
  if (stages == j.end()) return true;
  if (!stages->is_array()) return false;
  GardenPlantSriptableObject plant;
  for (const auto& s : *stages) {
    if (!s.is_string()) return false;
    plant.stages.push_back(s.get<std::string>());
  }
  out = std::move(plant);
  return true;
}

namespace {

/// A whole decimal number and nothing else.
bool ParseWhole(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character that is no digit, so "12a" would pass as 12 without
  // the end test. A minus sign is accepted, hence the range checks in LoadSavedState; a number too
  // big for int fails through ec.
  return ec == std::errc() && p == end;
}

// Empty text gives one empty field, so fields[0] exists for any input, and LoadSavedState relies
// on it. "2;3;4" gives "2", "3" and "4".
std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(';', from);
    out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void ShowBubble(MindBubble* bubble, bool show) {
  if (!bubble) return;
  if (show) {
    bubble->Show(static_cast<int>(MindBubbleState::Growup));
  } else {
    bubble->Hide();
  }
}

// Grape, pineapple and watermelon have no case and share the carrot animation.
const SpineAni* SowingAnimation(AnimalAnimationsList& list, GardenPlantType plant) {
  switch (plant) {
    case GardenPlantType::BEET: return &list.SowBeetLeft;
    case GardenPlantType::BROCCOLI: return &list.SowBroccoliLeft;
    case GardenPlantType::STRAWBERRY: return &list.SowStrawberryLeft;
    case GardenPlantType::PEPPER: return &list.SowPepperLeft;
    case GardenPlantType::TOMATO: return &list.SowTomatoLeft;
    default: return &list.SowCarrotLeft;
  }
}

}  // namespace

// --- content and creation ---

void ToyGarden::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("animalAnimationDuration", animalAnimationDuration);
  v.Get("plantSprites", plantSprites);
  v.Get("seedWindow", seedWindow);
  v.Get("timer", timer);
  // Each entry wraps its list in an object under "data". The order matters: group 0 is the sown
  // soil, and groups 1 and 2 take turns showing the plants.
  if (v.Has("renderers") && v.Raw()["renderers"].is_array()) {
    renderers.clear();
    for (const auto& entry : v.Raw()["renderers"]) {
      ListWrapper<engine::Ref<engine::SpriteRenderer>> group;
      v.Child(entry).Get("data", group.data);
      renderers.push_back(std::move(group));
    }
  }
  v.Get("boneFollower", boneFollower);
  v.Get("sowingParticles", sowingParticles);
  v.Get("wateringParticles", wateringParticles);
  v.Get("collectionHintBubble", collectionHintBubble);
  v.Get("plantingHintBubble", plantingHintBubble);
}

void ToyGarden::Awake() {
  ToyBase::Awake();
  toyType = ToyType::Garden;
  SwitchEffects(false);
  LoadSavedState();
}

// The first field is the state: "0" is empty, "1;4" is plant 4 growing, "2;4;3" is plant 4 grown
// with three vegetables left. With no saved text the planting hint is not shown, while a saved "0"
// shows it.
void ToyGarden::LoadSavedState() {
  std::string saved = SavedData::GetString(SAVEDATA_KEY, "");
  std::vector<std::string> fields = SplitFields(saved);
  if (fields[0].empty()) {
    if (timer) timer->Hide();
    plantGrowthStage = -1;
    return;
  }
  int first = -1;
  if (!ParseWhole(fields[0], first) || first < 0 || first > 2) {
    engine::Log::Warning("ToyGarden: the saved bed \"" + saved + "\" is not one; the bed stays as it is");
    return;
  }
  if (first == 0) {
    plantGrowthStage = -1;
    if (timer) timer->Hide();
    ShowPlantingHint(true);
    return;
  }
  int plant = -1;
  if (fields.size() < 2 || !ParseWhole(fields[1], plant) || plant < 0 || plant >= GARDEN_PLANT_TYPE_COUNT) {
    engine::Log::Warning("ToyGarden: the saved bed \"" + saved + "\" names no plant; the bed stays as it is");
    return;
  }
  auto type = static_cast<GardenPlantType>(plant);
  if (first == 1) {
    // The end of growth is kept as a date under its own key, so growth goes on while the program
    // is closed.
    std::string target = SavedData::GetString(TargetTimeKey(), "");
    if (!CountdownDates::TryParseInvariant(target, growingTargetTime)) {
      engine::Log::Warning("ToyGarden: the end of growth \"" + target + "\" cannot be read; the bed loads grown");
      return LoadGrown(type, GROWN_VEGETABLES);
    }
    // At the end of growth or past it the bed is grown: a growing bed at its last moment would show the
    // grown stage and never become grown.
    if (growingTargetTime.SecondsSince(engine::WallClock::Now()) <= 0) return LoadGrown(type, GROWN_VEGETABLES);
    return LoadGrowing(type);
  }
  int left = GROWN_VEGETABLES;
  if (fields.size() >= 3 && !ParseWhole(fields[2], left)) {
    engine::Log::Warning("ToyGarden: the saved bed \"" + saved + "\" has no vegetable count; the bed stays as it is");
    return;
  }
  if (left <= 0) {
    engine::Log::Warning("ToyGarden: the saved grown bed \"" + saved + "\" has no vegetables left; it loads empty");
    currentPlantType = type;
    plantGrowthStage = -1;
    if (timer) timer->Hide();
    ShowPlantingHint(true);
    return;
  }
  if (left > GROWN_VEGETABLES) {
    engine::Log::Warning("ToyGarden: the saved grown bed \"" + saved + "\" holds more than " +
                         std::to_string(GROWN_VEGETABLES) + " vegetables; it loads with " + std::to_string(GROWN_VEGETABLES));
    left = GROWN_VEGETABLES;
  }
  LoadGrown(type, left);
}

void ToyGarden::LoadGrowing(GardenPlantType plant) {
  gardenState = GardenState::GROWING;
  if (timer) {
    timer->SetTime(growingTargetTime, true, SAVEDATA_TIMER_KEY);
    timer->Show();
  }
  gardenGrowTimeTotal = GARDEN_GROW_TIME;
  currentPlantType = plant;
  gardenGrowTimeRemaining = static_cast<float>(growingTargetTime.SecondsSince(engine::WallClock::Now()));
  // The clamp covers a clock set back, where more than the full growing time would remain and
  // progress would turn negative. With 30 percent of the time left progress is 0.7, times 5 is
  // 3.5, so the bed resumes at stage 3.
  float progress = std::clamp(1 - gardenGrowTimeRemaining / GARDEN_GROW_TIME, 0.0f, 1.0f);
  // Time is left, so the bed has not reached the grown stage (a few microseconds would round up to it).
  plantGrowthStage = std::min(static_cast<int>(std::floor(progress * 5)), 4);
  if (plantGrowthStage == 0) {
    SetGroupColour(0, 1);
    return;
  }
  activeRenderer = 1;
  otherRenderer = 2;
  SetGroupSprite(1, GetPlantCurrentStageSprite());
  SetGroupColour(1, 1);
}

// The first left renderers are shown and the rest made transparent, matching a harvest that takes
// from the highest index down: with two left, indices 0 and 1 show. State and count are set before
// SaveData, so a bed saved as growing is stored as grown from here on.
void ToyGarden::LoadGrown(GardenPlantType plant, int left) {
  if (timer) timer->Hide();
  plantGrowthStage = 5;
  currentPlantType = plant;
  collectableCounter = left;
  activeRenderer = 1;
  otherRenderer = 2;
  gardenState = GardenState::GROWN;
  if (auto* group = Group(1)) {
    std::string grown = GetPlantStageSprite(4);
    for (int i = 0; i < group->Count(); ++i) {
      engine::SpriteRenderer* r = (*group)[i].get();
      if (!r) continue;
      if (i < left) r->sprite = grown;
      r->color = {1, 1, 1, i < left ? 1.0f : 0.0f};
    }
  }
  ShowBubble(collectionHintBubble.get(), true);
  SaveData();
}

// --- saving ---

std::string ToyGarden::SaveText() const {
  switch (gardenState) {
    case GardenState::EMPTY: return "0";
    case GardenState::GROWING: return "1;" + std::to_string(static_cast<int>(currentPlantType));
    case GardenState::GROWN:
      return "2;" + std::to_string(static_cast<int>(currentPlantType)) + ";" + std::to_string(collectableCounter);
  }
  return "0";
}

void ToyGarden::SaveData() const { SavedData::SetString(SAVEDATA_KEY, SaveText()); }

void ToyGarden::OnApplicationPause(bool) { SaveData(); }

void ToyGarden::OnApplicationFocus(bool) { SaveData(); }

// --- taking a pet ---

void ToyGarden::EquipToy(AnimalBehaviour* pet, bool /*selfEquipped*/) {
  if (!pet) return;
  // A grown bed takes no pet, and a growing one takes none while a sowing or care is still
  // running, since both would use animalAnimationTimeRemaining.
  switch (gardenState) {
    case GardenState::GROWN:
      return;
    case GardenState::GROWING:
      if (animalAnimationTimeRemaining > 0) return;
      break;
    case GardenState::EMPTY:
      // Only a pet the player dropped here: pets walking by do not climb into an empty bed.
      if (pet->State != AnimalState::GetBackUp) return;
      break;
  }
  ToyBase::EquipToy(pet, false);
}

void ToyGarden::EndEquip() {
  ToyBase::EndEquip();
  // The riding time counts from this landing: a ride this bed ended early (a care or a sowing that ran out)
  // leaves the base's timer where it stood, which would cut the next ride short.
  equipedTimer = 0;
  if (AnimalBehaviour* pet = Rider(); pet && pet->animList && pet->animList->TrackMovement)
    pet->animList->TrackMovement->setTimeScale(1);
  switch (gardenState) {
    case GardenState::EMPTY:
      timerSkipFlag = false;
      OpenSeedWindow();
      break;
    case GardenState::GROWING:
      StartCareAnimation();
      break;
    case GardenState::GROWN:
      BeginRemove();
      break;
  }
}

void ToyGarden::StartCareAnimation() {
  AnimalBehaviour* pet = Rider();
  AnimalAnimationsList* list = pet ? pet->animList.get() : nullptr;
  // The draw gives 0 to 3, so watering and gardening are equally likely.
  bool watering = engine::Random::Range(0, 4) >= 2;
  if (watering) {
    SetActive(boneFollower.get(), true);
    SetActive(wateringParticles.get(), true);
    if (boneFollower && pet) boneFollower->Follow(pet->skeletonAnimation.get(), CAN_BONE);
    if (SoundController* player = SoundController::instance())
      audioSource = player->PlaySound(Sounds::PlantWatering, 1, true, transform()->position().x);
  }
  if (list) animationTrack = PlayOnRider(watering ? list->WateringLeft : list->GardeningLeft, true);
  // This time, not the length of the clip, ends the care: EquipedUpdate calls EndRide once it has
  // run down.
  animalAnimationTimeRemaining = animalAnimationDuration;
}

GardenSeedWindow* ToyGarden::Window() {
  if (!seedWindow)
    if (CanvasReferences* canvas = CanvasReferences::Instance(); canvas && canvas->gardenPopup)
      seedWindow = canvas->gardenPopup->gameObject()->GetComponentInChildren<GardenSeedWindow>(true);
  return seedWindow.get();
}

void ToyGarden::OpenSeedWindow() {
  if (CanvasReferences* canvas = CanvasReferences::Instance()) canvas->OpenGardenPopUp();
  if (GardenSeedWindow* window = Window()) {
    // The callback runs later, when a plant is chosen, so it holds a Ref and tests it instead of
    // using a bare this.
    engine::Ref<ToyGarden> self(this);
    window->InitWindow([self](GardenPlantType plant) {
      if (self) self->PlantTypeSelectCallback(plant);
    });
  }
}

// --- planting ---

void ToyGarden::PlantTypeSelectCallback(GardenPlantType plantType) {
  ShowPlantingHint(false);
  gardenState = GardenState::GROWING;
  currentPlantType = plantType;
  gardenGrowTimeRemaining = gardenGrowTimeTotal = GARDEN_GROW_TIME;
  AnimalBehaviour* pet = state == ToyState::Equipped ? Rider() : nullptr;
  if (pet && pet->animList) {
    const SpineAni* ani = SowingAnimation(*pet->animList, plantType);
    SetActive(boneFollower.get(), true);
    if (boneFollower) boneFollower->Follow(pet->skeletonAnimation.get(), CAN_BONE);
    animationTrack = PlayOnRider(*ani, false);
    const engine::Animation* clip = ani->refAni.animation();
    // The length comes from the track that is playing, then from the clip, then from the fixed
    // touch time, so the sowing gets an end even when nothing plays.
    animalAnimationTimeRemaining = animationTrack && animationTrack->animation() ? animationTrack->animation()->duration
                                   : clip                                      ? clip->duration
                                                                               : TOUCH_SOWING_TIME;
  } else {
    animalAnimationTimeRemaining = TOUCH_SOWING_TIME;
    if (boneFollower) {
      boneFollower->skeletonAnimation = nullptr;
      boneFollower->transform()->SetLocalPosition(CAN_REST_POSITION);
    }
  }
  SetActive(sowingParticles.get(), true);
  SetPlantStage(0, animalAnimationTimeRemaining);
  if (timer) {
    timer->Show();
    timer->SetTime(GARDEN_GROW_TIME, false, SAVEDATA_TIMER_KEY);
    // SetTime has to come first: it fixes targetTime, which is stored here for LoadSavedState to
    // compare with the clock after a restart.
    SavedData::SetString(TargetTimeKey(), CountdownDates::ToInvariantText(timer->targetTime));
  }
  SaveData();
}

// --- growth ---

void ToyGarden::Update() {
  if (gardenState == GardenState::GROWING) {
    animalAnimationTimeRemaining -= FrameTime();
    // With no animation track there is no ride to end, so a sowing started by touch is cleaned up
    // here; with a track EquipedUpdate does it through EndRide.
    if (animalAnimationTimeRemaining <= 0 && !animationTrack) {
      SetActive(sowingParticles.get(), false);
      SetActive(wateringParticles.get(), false);
      PauseWateringSound();
    }
  }
  ToyBase::Update();
  if (gardenState != GardenState::GROWING) return;
  if (timer) {
    gardenGrowTimeRemaining = timer->GetRemainingTime();
    if (gardenGrowTimeRemaining < 0 && timer->showing) timer->Hide();
  }
  // A later stage waits for the running fade, so a bed that is far behind climbs stage by stage
  // instead of jumping.
  if (activeGrowthRoutine.IsRunning()) return;
  if (gardenGrowTimeRemaining <= 0 && plantGrowthStage == 4) return BecomeGrown();
  float p = 1 - gardenGrowTimeRemaining / gardenGrowTimeTotal;
  // Stage n is left once progress passes (n + 1) / 5: at stage 1 with 45 percent grown, p is above
  // 0.4 and the bed goes to stage 2. Stage 4 has no entry, as BecomeGrown takes over when the time
  // is up.
  if ((plantGrowthStage == 0 && p > 0.2f) || (plantGrowthStage == 1 && p > 0.4f) ||
      (plantGrowthStage == 2 && p > 0.6f) || (plantGrowthStage == 3 && p > 0.8f))
    AdvancePlantStage(timerSkipFlag ? 1.0f : animalAnimationDuration);
}

void ToyGarden::BecomeGrown() {
  if (timer) timer->Hide();
  gardenState = GardenState::GROWN;
  // The stage is set before the fade, since GrowPlants reads it to choose its groups and picture.
  plantGrowthStage = 5;
  StartCrossFade(timerSkipFlag ? 1.0f : 2.5f);
  collectableCounter = GROWN_VEGETABLES;
  ShowBubble(collectionHintBubble.get(), true);
  SaveData();
}

void ToyGarden::AdvancePlantStage(float growthDuration) { SetPlantStage(plantGrowthStage + 1, growthDuration); }

void ToyGarden::SetPlantStage(int plantStage, float growthDuration) {
  plantGrowthStage = plantStage;
  StartCrossFade(growthDuration);
}

void ToyGarden::StartCrossFade(float growthDuration) {
  if (activeGrowthRoutine.IsRunning()) StopCoroutine(activeGrowthRoutine);
  activeGrowthRoutine = {};
  if (!gameObject()->activeInHierarchy()) return;
  activeGrowthRoutine = StartCoroutine(GrowPlants(growthDuration));
}

// Stage 0 fades in the soil and fades nothing out. After a fresh planting the plant groups go 1,
// 2, 1, 2, 1 over stages 1 to 5; a bed loaded at a later growing stage starts on group 1 whatever
// that stage is, so ask activeRenderer instead of working the group out from the stage.
engine::Routine ToyGarden::GrowPlants(float growthDuration) {
  int incoming = 0, outgoing = -1;
  if (plantGrowthStage == 1) {
    // The first plants come up over the sown soil, which stays.
    activeRenderer = 1;
    otherRenderer = 2;
    incoming = 1;
  } else if (plantGrowthStage >= 2) {
    otherRenderer = activeRenderer;
    activeRenderer = activeRenderer == 1 ? 2 : 1;
    incoming = activeRenderer;
    outgoing = otherRenderer;
  }
  if (plantGrowthStage >= 1) SetGroupSprite(incoming, GetPlantCurrentStageSprite());
  // The loop leaves before the fraction reaches 1, so the end values are set after it: with one
  // second and frames of 0.3 s the alphas are 0, 0.3, 0.6, 0.9 and then 1. A duration of zero goes
  // straight to the end values.
  for (float e = 0; e < growthDuration; e += FrameTime()) {
    float f = growthDuration > 0 ? e / growthDuration : 1;
    SetGroupColour(incoming, f);
    if (outgoing >= 0) SetGroupColour(outgoing, 1 - f);
    co_await engine::NextFrame{};
  }
  SetGroupColour(incoming, 1);
  if (outgoing >= 0) SetGroupColour(outgoing, 0);
  activeGrowthRoutine = {};
}

void ToyGarden::SkipTimer() {
  if (timer) {
    timer->SetSkipMinutes(999);
    timer->Hide();
  }
  // The skip moment is the end of growth from now on, so that a restart before the bed has grown loads it
  // grown.
  if (gardenState == GardenState::GROWING)
    SavedData::SetString(TargetTimeKey(), CountdownDates::ToInvariantText(engine::WallClock::Now()));
  CycleThroughRemainingPlantStages();
}

void ToyGarden::CycleThroughRemainingPlantStages() {
  gardenGrowTimeRemaining = 0;
  if (activeGrowthRoutine.IsRunning()) StopCoroutine(activeGrowthRoutine);
  activeGrowthRoutine = {};
  // The flag shortens the fades to one second each: a bed skipped at stage 2 goes through 3, 4 and
  // 5 in about three seconds.
  timerSkipFlag = true;
}

// --- riding ---

void ToyGarden::EquipedUpdate() {
  ToyBase::EquipedUpdate();
  if (state != ToyState::Equipped) return;
  switch (gardenState) {
    case GardenState::GROWN:
      PauseWateringSound();
      BeginRemove();
      break;
    case GardenState::GROWING:
      if (animalAnimationTimeRemaining <= 0 && animationTrack) EndRide();
      break;
    case GardenState::EMPTY: {
      // Choosing a plant may take long, so the riding time is held at zero while the bed is empty.
      // The pet leaves when the window is closed without a choice; a choice makes the bed GROWING
      // and the pet stays to sow.
      equipedTimer = 0;
      GardenSeedWindow* window = Window();
      bool open = window && window->gameObject()->activeInHierarchy();
      if (!open) BeginRemove();
      break;
    }
  }
}

void ToyGarden::EndRide() {
  // Update and EquipedUpdate both test the track, so clearing it keeps EndRide from running again
  // on the next frame.
  animationTrack = nullptr;
  SetActive(boneFollower.get(), false);
  SetActive(sowingParticles.get(), false);
  SetActive(wateringParticles.get(), false);
  PauseWateringSound();
  BeginRemove();
}

// --- touches and the harvest ---

void ToyGarden::OnTouch(const PipTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  switch (gardenState) {
    case GardenState::EMPTY:
      OpenSeedWindow();
      break;
    case GardenState::GROWING:
      if (gardenGrowTimeRemaining > 0)
        if (CanvasReferences* canvas = CanvasReferences::Instance())
          canvas->OpenWatchAdToSpeedUpPlantGrowthPopUp(this, currentPlantType);
      break;
    case GardenState::GROWN:
      // The harvest waits for the last fade, because GrowPlants sets the alpha of the whole group
      // and would show a picked vegetable again.
      if (!activeGrowthRoutine.IsRunning()) CollectGrownPlants();
      break;
  }
}

void ToyGarden::CollectGrownPlants() {
  if (collectableCounter <= 0) return;
  // The lowered count is also the index of the vegetable taken: with three left it becomes 2 and
  // renderer 2 is hidden, leaving 0 and 1 as LoadGrown would show them.
  collectableCounter -= 1;
  engine::Vector3 at = transform()->position();
  if (auto* group = Group(activeRenderer); group && collectableCounter < group->Count())
    if (engine::SpriteRenderer* r = (*group)[collectableCounter].get()) {
      r->color = {1, 1, 1, 0};
      at = r->transform()->position();
    }
  if (VegetablesController* stock = VegetablesController::Instance())
    stock->AddVegetableAmount(ConvertPlantTypeToVegetable(), 1, at);
  if (SoundController* player = SoundController::instance())
    player->PlaySound(Sounds::ButtonClick, 1, true, transform()->position().x);
  // The state turns EMPTY before SaveData, so the last pick stores "0" and not a grown bed with no
  // vegetables.
  if (collectableCounter <= 0) {
    ShowBubble(collectionHintBubble.get(), false);
    gardenState = GardenState::EMPTY;
    plantGrowthStage = -1;
    ShowPlantingHint(true);
  }
  SaveData();
}

void ToyGarden::ShowPlantingHint(bool enable) { ShowBubble(plantingHintBubble.get(), enable); }

// --- plants and renderers ---

Vegetable ToyGarden::ConvertPlantTypeToVegetable(GardenPlantType plant) {
  switch (plant) {
    case GardenPlantType::CARROT: return Vegetable::Carrot;
    case GardenPlantType::BEET: return Vegetable::Beetroot;
    case GardenPlantType::BROCCOLI: return Vegetable::Broccoli;
    case GardenPlantType::STRAWBERRY: return Vegetable::Strawberry;
    case GardenPlantType::PEPPER: return Vegetable::Pepper;
    case GardenPlantType::TOMATO: return Vegetable::Tomato;
    case GardenPlantType::GRAPE: return Vegetable::Grape;
    case GardenPlantType::PINEAPPLE: return Vegetable::Pineapple;
    case GardenPlantType::WATERMELON: return Vegetable::Watermelon;
  }
  return Vegetable::Carrot;
}

Vegetable ToyGarden::ConvertPlantTypeToVegetable() const { return ConvertPlantTypeToVegetable(currentPlantType); }

// plantSprites has to follow the order of GardenPlantType, as the enum value is the index. A plant
// past the end of the list gives null.
const GardenPlantSriptableObject* ToyGarden::CurrentPlant() const {
  int i = static_cast<int>(currentPlantType);
  return i >= 0 && i < static_cast<int>(plantSprites.size()) ? &plantSprites[static_cast<size_t>(i)] : nullptr;
}

// The index counts from 0 and is clamped, so a plant with fewer pictures shows its last one.
std::string ToyGarden::GetPlantStageSprite(int index) const {
  const GardenPlantSriptableObject* plant = CurrentPlant();
  if (!plant || plant->stages.empty()) return "";
  int last = static_cast<int>(plant->stages.size()) - 1;
  return plant->stages[static_cast<size_t>(std::clamp(index, 0, last))];
}

// Here the stage counts from 1 and nothing is clamped: stage 5 gives stages[4], while stage 0 and
// the -1 of an empty bed give no picture.
std::string ToyGarden::GetPlantCurrentStageSprite() const {
  const GardenPlantSriptableObject* plant = CurrentPlant();
  int i = plantGrowthStage - 1;
  if (!plant || i < 0 || i >= static_cast<int>(plant->stages.size())) return "";
  return plant->stages[static_cast<size_t>(i)];
}

ToyGarden::ListWrapper<engine::Ref<engine::SpriteRenderer>>* ToyGarden::Group(int index) {
  return index >= 0 && index < static_cast<int>(renderers.size()) ? &renderers[static_cast<size_t>(index)] : nullptr;
}

// The whole group gets the same alpha, which also brings back renderers a harvest had hidden when
// the next plants fade in.
void ToyGarden::SetGroupColour(int group, float alpha) {
  if (auto* g = Group(group))
    for (auto& r : *g)
      if (r) r->color = {1, 1, 1, alpha};
}

void ToyGarden::SetGroupSprite(int group, const std::string& sprite) {
  if (auto* g = Group(group))
    for (auto& r : *g)
      if (r) r->sprite = sprite;
}

void ToyGarden::SwitchEffects(bool on) {
  SetActive(sowingParticles.get(), on);
  SetActive(wateringParticles.get(), on);
}

// Update calls this frame after frame while the bed grows with no sowing or care running, so
// repeated calls are normal.
void ToyGarden::PauseWateringSound() {
  if (audioSource) audioSource->Stop();
}
