/*
 * Drives a pet picture along a fixed-width bar, one step at a time, towards the picture of the
 * next trophy. Awake records where both pictures start, and InitTrophy reads the saved trophy
 * count, shifts the trophy picture and lays the markers. MoveToNewPos fixes the start and end of a
 * step, and Update then carries the picture between them until MoveComplete. The step length and
 * the marker spacing both come from StepsToTrophy, so the picture stops on the markers.
 */
#include "minigames/basketball/basketball_progress.h"

#include "engine/math/interpolation.h"
#include "engine/render/sprite_table.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/basketball/basketball_rules.h"
#include "minigames/frame/handover_keys.h"

namespace {

engine::RectTransform* Rect(engine::GameObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void BasketballProgress::Load(const engine::Values& v) {
  v.Get("stepPlaceholder", stepPlaceholder);
  v.Get("step", step);
  v.Get("trophies", trophies);
  v.Get("animalImage", animalImage);
  v.Get("trophyImage", trophyImage);
  v.Get("trophieLevels", trophieLevels);
}

void BasketballProgress::Awake() {
  if (auto* r = Rect(animalImage.get())) animalInitialPos = r->anchoredPosition;
  if (auto* r = Rect(trophyImage.get())) trophyInitialPos = r->anchoredPosition;
}

int BasketballProgress::StepsToTrophy() const {
  // The result is at least 1 because InitPositions divides by it. With levels {5, 10} and
  // trophyLevel 1 it is 10, the whole entry and not the difference from 5.
  if (trophyLevel < 0 || trophyLevel >= static_cast<int>(trophieLevels.size())) return 1;
  return std::max(1, trophieLevels[trophyLevel]);
}

void BasketballProgress::InitTrophy() {
  if (trophieLevels.empty())
    if (auto* game = BasketballGameController::instance()) trophieLevels = game->trophieLevels;
  int pictures = static_cast<int>(trophies.size());
  trophyLevel = Basketball::ReadTrophyLevel(static_cast<int>(trophieLevels.size()));
  // This also guards the index into trophies further down: past here trophyLevel names an existing
  // sprite.
  if (trophyLevel >= pictures) {
    if (trophyImage) trophyImage->SetActive(false);
    gameObject()->SetActive(false);
    isActive = false;
    return;
  }
  isActive = true;
  bool allOwned = true;
  for (int level : trophieLevels)
    if (Pipwick::SavedData::GetInt(HandoverKeys::TrophieOwned(level), 0) != 1) allOwned = false;
  if (allOwned) return;
  if (auto* r = Rect(trophyImage.get())) {
    // The shift is relative, so the picture must stand at trophyInitialPos first, as Restart
    // arranges; a second call without that would push it another 977 pixels.
    r->anchoredPosition.x += Basketball::PROGRESS_BAR_WIDTH;
    engine::SpriteInfo info;
    const std::string& sprite = trophies[trophyLevel];
    if (auto* image = trophyImage->GetComponent<engine::Image>()) image->sprite = sprite;
    if (engine::SpriteTable::Find(sprite, info) && info.height > 0) {
      r->sizeDelta = {info.width, info.height};
      // k alone brings the sprite to the default height, and x and y get 0.2 more: a height of 166
      // gives k = 0.5 and a scale of 0.7.
      float k = Basketball::DEFAULT_TROPHY_HEIGHT / info.height;
      trophyImage->transform()->SetLocalScale({k + 0.2f, k + 0.2f, k});
    }
  }
  // The markers between the start and the trophy.
  for (engine::GameObject* marker : steps) engine::Destroy(marker);
  steps.clear();
  if (stepPlaceholder) {
    engine::Transform* parent = stepPlaceholder->transform();
    // Running from the last child down keeps the remaining indexes valid even if a child leaves
    // the list at once.
    for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
  }
  if (!step || !stepPlaceholder) return;
  engine::RectTransform* templ = Rect(step.get());
  engine::Vector2 origin = templ ? templ->anchoredPosition : engine::Vector2{};
  for (float offset : Basketball::StepMarkerOffsets(StepsToTrophy())) {
    engine::GameObject* marker = engine::Content::Instantiate(step.get(), stepPlaceholder->transform());
    if (!marker) continue;
    marker->SetActive(true);
    if (auto* r = Rect(marker)) r->anchoredPosition = {origin.x + offset, origin.y};
    steps.push_back(marker);
  }
}

void BasketballProgress::InitPositions() {
  auto* r = Rect(animalImage.get());
  animalStartPos = r ? r->anchoredPosition : engine::Vector2{};
  animalEndPos = {animalStartPos.x + Basketball::PROGRESS_BAR_WIDTH / static_cast<float>(StepsToTrophy()),
                  animalStartPos.y};
}

void BasketballProgress::MoveToNewPos() {
  if (!isActive) return;
  // The step starts from the picture's present place, so a call during a move measures from
  // partway and ends short of the next marker.
  InitPositions();
  moveTimer = 0;
  state = ProgresState::Moving;
}

void BasketballProgress::MoveComplete() {
  state = ProgresState::InPlace;
  moveTimer = 0;
}

void BasketballProgress::Update() {
  if (state != ProgresState::Moving) return;
  moveTimer += static_cast<float>(engine::Time::deltaTime());
  // The timer in seconds serves directly as the fraction, which holds only while MOVE_TIME is 1.
  // The clamp makes the last frame land exactly on animalEndPos before MoveComplete runs.
  if (auto* r = Rect(animalImage.get()))
    r->anchoredPosition = engine::Lerp(animalStartPos, animalEndPos, engine::Mathf::Clamp01(moveTimer));
  if (moveTimer >= MOVE_TIME) MoveComplete();
}

void BasketballProgress::Restart() {
  if (auto* r = Rect(animalImage.get())) r->anchoredPosition = animalInitialPos;
  if (auto* r = Rect(trophyImage.get())) r->anchoredPosition = trophyInitialPos;
  state = ProgresState::InPlace;
  moveTimer = 0;
  InitTrophy();
}
