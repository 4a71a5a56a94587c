/*
 * Runs a plant that pets water through its growth stages and then eat bare, with its kind and
 * stage kept in saved data. Start restores the saved plant; a visit then passes through
 * BeginEquip, which places the seat, EndEquip, which begins watering or eating, and BeginRemove,
 * which stops the visit's effects and saves. They all act on activePlant, whose showing stage
 * decides between watering and eating. A stage shows by the alpha of its sprites, so code that
 * sets an alpha first cancels the tween running on that sprite. Eating runs on timed calls tied to
 * eatingRider_.
 */
#include "toys/garden/magic_plant.h"

#include <utility>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "foundation/saved_data.h"
#include "house/pets/animal_animations_list.h"
#include "house/pets/animal_behaviour.h"
#include "shell/audio/sound_controller.h"

namespace {

const std::vector<std::pair<const char*, PlantTypes>>& PlantTypeNames() {
  static const std::vector<std::pair<const char*, PlantTypes>> names = {
      {"Blueberry", PlantTypes::Blueberry}, {"Pea", PlantTypes::Pea}, {"Pumpkin", PlantTypes::Pumpkin}};
  return names;
}

void FadeTo(engine::SpriteRenderer* part, engine::Color to, float time) {
  // Cancelled first, since two tweens on one part would both keep writing its colour.
  engine::Tweens::Cancel(part);
  engine::Tweens::To(
      part, [part] { return part->color; }, [part](engine::Color c) { part->color = c; }, to, time);
}

}  // namespace

// --- PlantStage ---

bool PlantStage::FruitsPicked() const {
  // HideFruit clears fruit in list order, so a transparent last one means those before it are gone
  // too. A last entry that refers to nothing counts as picked.
  if (fruits.empty()) return true;
  const engine::SpriteRenderer* last = fruits.back().get();
  return !last || last->color.a <= 0;
}

void PlantStage::HideFruit() {
  for (auto& fruit : fruits) {
    engine::SpriteRenderer* f = fruit.get();
    // Fruit already eaten is passed over, so a call takes the next one: with six fruits showing,
    // the fourth call clears fruits[3].
    if (!f || f->color.a <= 0) continue;
    // A fade-in still running would otherwise bring the fruit's alpha back.
    engine::Tweens::Cancel(f);
    f->color.a = 0;
    return;
  }
}

void PlantStage::FadeStageIn(float time) {
  for (auto& part : parts)
    if (part) FadeTo(part.get(), engine::Color::white(), time);
}

void PlantStage::FadeStageOut(float time) {
  for (auto& part : parts)
    if (engine::SpriteRenderer* p = part.get()) FadeTo(p, {p->color.r, p->color.g, p->color.b, 0}, time);
}

void PlantStage::SetStageVisibility(float alpha) {
  for (auto& part : parts)
    if (engine::SpriteRenderer* p = part.get()) {
      engine::Tweens::Cancel(p);
      p->color.a = alpha;
    }
}

void PlantStage::Load(const engine::Values& v) {
  v.Get("parts", parts);
  v.Get("fruits", fruits);
  v.Get("nextStage", nextStage);
}

// --- PlantType ---

PlantStage* PlantType::Active() const {
  // -1 fails the first test and a number past the list the second, so callers get null instead of
  // a bad index.
  if (ActiveStage < 0 || ActiveStage >= static_cast<int>(stages.size())) return nullptr;
  return stages[static_cast<size_t>(ActiveStage)].get();
}

bool PlantType::IsLastStage() const {
  PlantStage* stage = Active();
  // The end is told by the stage's own nextStage link, while MoveToNextStage goes by the length of
  // stages, so the content has to keep the two in agreement.
  return stage && !stage->NextStage();
}

bool PlantType::FruitsPicked() const {
  PlantStage* stage = Active();
  return stage && stage->FruitsPicked();
}

engine::Vector3 PlantType::EatingPosition() const {
  return eatingPos ? eatingPos->transform()->position() : engine::Vector3{};
}

void PlantType::SetStage(int stage) {
  ActiveStage = stage;
  // Everything goes transparent before the chosen stage is raised. SetStageVisibility also cancels
  // running fades, so none of them can undo the result.
  for (auto& s : stages)
    if (s) s->SetStageVisibility(0);
  if (PlantStage* shown = Active()) shown->SetStageVisibility(1);
}

void PlantType::MoveToNextStage(float duration) {
  // Taken before ActiveStage changes, since Active() reads it. With nothing showing it is null,
  // and -1 + 1 = 0 selects the first stage. In a three-stage plant at stage 2, 2 + 1 = 3 is not
  // below 3, so the plant fades out and ActiveStage returns to -1.
  PlantStage* previous = Active();
  if (ActiveStage + 1 < static_cast<int>(stages.size())) {
    ++ActiveStage;
    if (previous) previous->FadeStageOut(duration);
    if (PlantStage* next = Active()) next->FadeStageIn(duration);
    return;
  }
  if (previous) previous->FadeStageOut(duration);
  ActiveStage = -1;
}

void PlantType::HideFruit() {
  if (stages.empty() || !stages.back()) return;
  stages.back()->HideFruit();
}

// --- ToyMagicPlant ---

namespace {

bool ReadPlant(const engine::Values& owner, const char* key, PlantType& plant) {
  // A missing or non-object record leaves the plant at its defaults: a blueberry without stages.
  if (!owner.Has(key) || !owner.Raw()[key].is_object()) return false;
  engine::Values v = owner.Child(owner.Raw()[key]);
  v.GetEnum("type", plant.type, PlantTypeNames());
  v.Get("eatingPos", plant.eatingPos);
  v.Get("stages", plant.stages);
  return true;
}

}  // namespace

void ToyMagicPlant::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("wateringParticles", wateringParticles);
  v.Get("sparkleParticles", sparkleParticles);
  ReadPlant(v, "bluebery", bluebery);
  ReadPlant(v, "pea", pea);
  ReadPlant(v, "pumpkin", pumpkin);
  // PlantOf compares the types read just above, so this has to follow the three records.
  PlantTypes scenePlant = PlantTypes::Blueberry;
  if (v.GetEnum("activePlant", scenePlant, PlantTypeNames()))
    if (PlantType* p = PlantOf(static_cast<int>(scenePlant))) activePlant = p;
}

PlantType* ToyMagicPlant::PlantOf(int type) {
  // Goes over the members themselves because plants is filled in Start, while Load already needs
  // this lookup.
  for (PlantType* p : {&bluebery, &pea, &pumpkin})
    if (static_cast<int>(p->type) == type) return p;
  return nullptr;
}

void ToyMagicPlant::Start() {
  // Remembered before the first visit, because BeginEquip moves this same transform to the eating
  // point.
  if (toySnapPosition) wateringPos = toySnapPosition->transform()->position();
  plants = {&bluebery, &pea, &pumpkin};
  // Without a save the toy begins as a blueberry with nothing showing, whichever activePlant the
  // content named.
  int kind = static_cast<int>(PlantTypes::Blueberry);
  int stage = -1;
  if (Pipwick::SavedData::HasKey(ACTIVE_PLANT_KEY)) {
    kind = Pipwick::SavedData::GetInt(ACTIVE_PLANT_KEY);
    stage = Pipwick::SavedData::GetInt(ACTIVE_STAGE_KEY, -1);
  }
  if (PlantType* saved = PlantOf(kind)) {
    activePlant = saved;
  } else {
    engine::Log::Warning("ToyMagicPlant::Start: the saved plant kind " + std::to_string(kind) +
                         " is none of the three; the scene's plant stays");
  }
  // Checked after the kind is settled, since kinds differ in their number of stages: with three,
  // -1 to 2 pass and 40 becomes -1.
  if (stage < -1 || stage >= static_cast<int>(activePlant->stages.size())) {
    engine::Log::Warning("ToyMagicPlant::Start: the saved stage " + std::to_string(stage) +
                         " is outside the plant's stages; it starts from nothing");
    stage = -1;
  }
  activePlant->SetStage(stage);
}

void ToyMagicPlant::BeginEquip(engine::GameObject* obj) {
  // The stage is read before this visit can grow it, so a pet about to grow the last stage still
  // sits at the watering point.
  if (toySnapPosition)
    toySnapPosition->transform()->SetPosition(activePlant->IsLastStage() ? activePlant->EatingPosition() : wateringPos);
  ToyBase::BeginEquip(obj);
}

void ToyMagicPlant::EndEquip() {
  ToyBase::EndEquip();
  if (AnimalBehaviour* pet = Rider(); pet && pet->animList) {
    if (SpineTrack* t = pet->animList->TrackMovement) t->setTimeScale(1);
    if (SpineTrack* t = pet->animList->TrackEmotion) t->setTimeScale(1);
  }
  if (activePlant->IsLastStage())
    StartEating();
  else
    StartWatering();
}

void ToyMagicPlant::StartWatering() {
  float x = transform()->position().x;
  if (SoundController* player = SoundController::instance())
    wateringSource = player->PlayLoopSound(Sounds::PlantWatering, true, x, 1);
  // With a riding time of 5 s the fade takes 5 - 2 = 3 s, so the new stage is opaque before the
  // pet leaves.
  activePlant->MoveToNextStage(timeInToy - GROW_MARGIN);
  if (AnimalBehaviour* pet = Rider(); pet && pet->animList) PlayOnRider(pet->animList->WateringLeft, true);
  if (wateringParticles) wateringParticles->Play();
  if (sparkleParticles) sparkleParticles->Play();
}

void ToyMagicPlant::StartEating() {
  AnimalBehaviour* pet = Rider();
  AnimalAnimationsList* list = pet ? pet->animList.get() : nullptr;
  CancelEating();  // steps left by a visit that ended without a jump out
  // Set after CancelEating, which clears it.
  eatingRider_ = animalObject;
  // These four values are the blueberry's; the pea changes just the sound, the pumpkin replaces
  // all four.
  Sounds sound = Sounds::PlantEatingBlueberry;
  std::vector<float> soundTimes{0, 1.6f, 3.2f};
  std::vector<float> fruitTimes{0.42f, 1.82f, 3.32f};
  float end = 5;
  switch (activePlant->Type()) {
    case PlantTypes::Blueberry:
    case PlantTypes::Pea: {
      bool pea = activePlant->Type() == PlantTypes::Pea;
      if (pea) sound = Sounds::PlantEatingPea;
      if (list) {
        const SpineAni& eat = pea ? list->EatPeaLeft : list->EatBlueberryLeft;
        // Played once and queued twice, which makes three runs for the three sounds and three
        // fruits.
        PlayOnRider(eat, false);
        QueueOnRider(eat, false);
        QueueOnRider(eat, false);
      }
      break;
    }
    case PlantTypes::Pumpkin:
      sound = Sounds::PlantEatingPumpkin;
      soundTimes = {0};
      fruitTimes = {0.24f};
      end = 3;
      if (list) {
        PlayOnRider(list->EatPumpkinRight, false);
        QueueOnRider(list->Happy, true);
      }
      break;
  }
  eatingSounds_ = StartCoroutine(EatingSounds(sound, soundTimes));
  // The fruit steps share one name, which CancelEating uses to drop them.
  for (float at : fruitTimes) Invoke("TryHideFruit", [this] { TryHideFruit(); }, at);
  Invoke("OnEatingDone", [this] { OnEatingDone(); }, end);
}

engine::Routine ToyMagicPlant::EatingSounds(Sounds sound, std::vector<float> times) {
  // Each sound at its time from the start, so that the waits' frame rounding does not add up.
  double start = engine::Time::time();
  for (float at : times) {
    // If the wait for 1.6 s ends late at 1.61, the next one is 3.2 - 1.61 = 1.59 s. An entry of 0
    // plays without waiting.
    double left = start + at - engine::Time::time();
    if (left > 0) co_await engine::WaitForSeconds(left);
    if (SoundController* player = SoundController::instance()) player->PlaySound(sound, 1, true, transform()->position().x);
  }
}

void ToyMagicPlant::TryHideFruit() {
  if (state == ToyState::Equipped && animalObject && animalObject == eatingRider_) activePlant->HideFruit();
}

void ToyMagicPlant::OnEatingDone() {
  if (state == ToyState::Equipped && animalObject && animalObject == eatingRider_) BeginRemove();
}

void ToyMagicPlant::CancelEating() {
  CancelInvoke("TryHideFruit");
  CancelInvoke("OnEatingDone");
  if (eatingSounds_) StopCoroutine(eatingSounds_);
  eatingSounds_ = {};
  eatingRider_ = nullptr;
}

void ToyMagicPlant::BeginRemove() {
  CancelEating();
  ToyBase::BeginRemove();
  if (engine::AudioSource* source = wateringSource.get()) {
    source->SetLoop(false);
    source->Stop();
    engine::Destroy(source->gameObject());
  }
  wateringSource = nullptr;
  if (wateringParticles) wateringParticles->Stop();
  if (sparkleParticles) sparkleParticles->Stop();
  // Tested before MoveToNextStage resets ActiveStage to -1. A visit that has just watered the last
  // stage in also gets here, but its fruit still shows, so the plant stays.
  if (activePlant->IsLastStage() && activePlant->FruitsPicked()) {
    activePlant->MoveToNextStage(FADE_AWAY_TIME);
    activePlant = plants.empty() ? activePlant : plants[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(plants.size())))];
    activePlant->SetStage(-1);
  }
  // Written after a possible replacement, so the save then holds the new kind with stage -1
  // instead of the eaten plant.
  Pipwick::SavedData::SetInt(ACTIVE_PLANT_KEY, static_cast<int>(activePlant->Type()));
  Pipwick::SavedData::SetInt(ACTIVE_STAGE_KEY, activePlant->ActiveStage);
}
