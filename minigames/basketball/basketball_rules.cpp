/*
 * Reads level records from JSON and works out the figures the basketball game runs on. The basket,
 * bar and cannon functions compute from their arguments alone, while the trophy, score and pet
 * functions go through SavedData, so their results depend on what was saved before. AwardTrophy
 * builds on ReadTrophyLevel, and PickSkins takes the list that AvailableSkins makes. Randomness
 * comes in through arguments, which lets a caller repeat a result exactly.
 */
#include "minigames/basketball/basketball_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "foundation/saved_data.h"
#include "house/pet_keys.h"
#include "minigames/frame/handover_keys.h"

using Pipwick::SavedData;

namespace {

// Returns true with out untouched when the key is absent, so the field's default stands. A number
// must lie in 0 to count - 1, and the cast relies on the enumerators running from 0 without gaps;
// a new enumerator needs both a name and a higher count. An unknown name or another JSON type
// gives false.
template <class E>
bool ReadEnum(const nlohmann::json& j, const char* key, E& out, const std::vector<std::pair<const char*, E>>& names,
              int count) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (it->is_number_integer()) {
    int v = it->get<int>();
    if (v < 0 || v >= count) return false;
    out = static_cast<E>(v);
    return true;
  }
  if (it->is_string())
    for (auto& [n, v] : names)
      if (*it == n) {
        out = v;
        return true;
      }
  return false;
}

}  // namespace

bool ReadContentValue(const nlohmann::json& j, LevelData& out) {
  if (!j.is_object()) return false;
  // Fields are gathered in a local record, so a false return leaves the caller's out unchanged.
  LevelData d;
  if (auto it = j.find("level"); it != j.end()) {
    if (!it->is_number_integer()) return false;
    d.level = it->get<int>();
  }
  if (auto it = j.find("coinValue"); it != j.end()) {
    if (!it->is_number_integer()) return false;
    d.coinValue = it->get<int>();
  }
  if (d.coinValue < 1 || d.coinValue > 5) {
    engine::Log::Warning("Basketball: level " + std::to_string(d.level) + " offers " + std::to_string(d.coinValue) +
                         " coins; clamped to 1..5");
    d.coinValue = std::clamp(d.coinValue, 1, 5);
  }
  if (!ReadEnum<RewardType>(j, "rewardType", d.rewardType, {{"Coin", RewardType::Coin}, {"Gift", RewardType::Gift}}, 2))
    return false;
  if (!ReadEnum<BasketPosition>(j, "basketPosition", d.basketPosition,
                                {{"Top", BasketPosition::Top},
                                 {"Middle", BasketPosition::Middle},
                                 {"Bottom", BasketPosition::Bottom}},
                                3))
    return false;
  if (!ReadEnum<BasketSize>(j, "basketSize", d.basketSize,
                            {{"Small", BasketSize::Small}, {"Medium", BasketSize::Medium}, {"Large", BasketSize::Large}},
                            3))
    return false;
  if (!ReadEnum<BasketMovement>(j, "basketMovement", d.basketMovement,
                                {{"None", BasketMovement::None},
                                 {"VerticalSlow", BasketMovement::VerticalSlow},
                                 {"VerticalFast", BasketMovement::VerticalFast},
                                 {"HorizontalSlow", BasketMovement::HorizontalSlow},
                                 {"HorizontalFast", BasketMovement::HorizontalFast}},
                                5))
    return false;
  out = d;
  return true;
}

namespace Basketball {

float FrameOffset(BasketPosition position) {
  switch (position) {
    case BasketPosition::Middle: return -1;
    case BasketPosition::Bottom: return -2;
    default: return 0;
  }
}

float MotionSpeed(BasketMovement movement) {
  switch (movement) {
    case BasketMovement::VerticalSlow:
    case BasketMovement::HorizontalSlow: return SLOW_SPEED;
    case BasketMovement::VerticalFast:
    case BasketMovement::HorizontalFast: return FAST_SPEED;
    default: return 0;
  }
}

bool IsVertical(BasketMovement m) { return m == BasketMovement::VerticalSlow || m == BasketMovement::VerticalFast; }
bool IsHorizontal(BasketMovement m) {
  return m == BasketMovement::HorizontalSlow || m == BasketMovement::HorizontalFast;
}

float SlideTargetX(bool firstLevel, BasketMovement movement, float r) {
  if (firstLevel || IsHorizontal(movement)) return 0;
  return -r;
}

// The phase climbs from 0 to 1 and falls back over 2 units of lerpTimer: 0.5 and 1.5 both give
// 0.5.
float MotionPhase(float lerpTimer) { return engine::Mathf::PingPong(lerpTimer, 1); }

float MotionCoordinate(BasketMovement movement, float e, float p) {
  if (IsVertical(movement)) return engine::Mathf::Lerp(e, e - AMPLITUDE, p);
  if (IsHorizontal(movement)) return engine::Mathf::Lerp(e, e - AMPLITUDE * 1.5f, p);
  return e;
}

int ReadTrophyLevel(int trophyCount) {
  int level = SavedData::GetInt(HandoverKeys::TROPHIE_LEVEL, 0);
  // A level equal to trophyCount is valid and means that no trophy is left. The clamped value is
  // only returned, not written back to the store.
  if (level < 0 || level > trophyCount) {
    engine::Log::Warning("Basketball: saved trophy level " + std::to_string(level) + " outside 0.." +
                         std::to_string(trophyCount) + "; clamped");
    level = std::clamp(level, 0, trophyCount);
  }
  return level;
}

int ReadHighscore() { return SavedData::GetInt(HandoverKeys::BASKETBALL_HIGHSCORE, 0); }

bool AwardTrophy(const std::vector<int>& trophyLevels, int level) {
  for (int trophy : trophyLevels) {
    if (trophy != level || SavedData::GetInt(HandoverKeys::TrophieOwned(trophy), 0) == 1) continue;
    SavedData::SetInt(HandoverKeys::TrophieOwned(trophy), 1);
    SavedData::SetInt(HandoverKeys::SCROLL_TO_TROPHY, 1);
    int count = static_cast<int>(trophyLevels.size());
    // The count is read through the clamp, so a saved -2 counts as 0 and becomes 1. At the maximum
    // the count is left alone, yet the award still succeeds.
    int won = ReadTrophyLevel(count);
    if (won < count) SavedData::SetInt(HandoverKeys::TROPHIE_LEVEL, won + 1);
    return true;
  }
  return false;
}

void ClearSavedData(const std::vector<int>& trophyLevels) {
  SavedData::SetInt(HandoverKeys::BASKETBALL_HIGHSCORE, 0);
  SavedData::SetInt(HandoverKeys::TROPHIE_LEVEL, 0);
  SavedData::SetInt("AllTrophiesCollected", 0);
  for (int trophy : trophyLevels) SavedData::SetInt(HandoverKeys::TrophieOwned(trophy), 0);
}

std::vector<AnimalTypes> AvailableSkins() {
  std::vector<AnimalTypes> out;
  for (int i = 0; i < ANIMAL_TYPES_COUNT; ++i) {
    auto kind = static_cast<AnimalTypes>(i);
    if (!PetKeys::IsPet(kind) || kind == AnimalTypes::hamster) continue;
    // The fallback of -1 keeps a kind without a record from matching Adult.
    if (SavedData::GetInt(PetKeys::LifeStage(kind), -1) == static_cast<int>(AnimalLifeTypes::Adult)) out.push_back(kind);
  }
  return out;
}

std::vector<AnimalTypes> PickSkins(const std::vector<AnimalTypes>& available, const std::function<int(int)>& pick) {
  std::vector<AnimalTypes> out{AnimalTypes::hamster};
  while (out.size() < 3) {
    // Two different kinds are needed beside the hamster; drawing from a shorter list would never
    // fill the third place.
    if (available.size() < 2) {
      out.push_back(AnimalTypes::cat);
      continue;
    }
    // A repeated kind is dropped and drawn again, so pick must sooner or later return a different
    // index or the loop does not end.
    AnimalTypes kind = available[pick(static_cast<int>(available.size()))];
    if (std::find(out.begin(), out.end(), kind) == out.end()) out.push_back(kind);
  }
  return out;
}

std::vector<float> StepMarkerOffsets(int n) {
  std::vector<float> out;
  // For n = 5 the offsets are 195.4, 390.8, 586.2 and 781.6; for n of 1 or less there are none.
  for (int i = 1; i < n; ++i) out.push_back(PROGRESS_BAR_WIDTH * static_cast<float>(i) / static_cast<float>(n));
  return out;
}

float ClampAngle(float angle, float from, float to) {
  if (angle < 0) angle += 360;
  // Angles above 180 stand for negative ones, so the lower limit is moved up by a full turn to
  // compare with them. With limits -60 and 60, -70 becomes 290 and is raised to 300, while 70 is
  // cut to 60.
  if (angle > 180) return std::max(angle, from + 360);
  return std::min(angle, to);
}

engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t) {
  float c = engine::Mathf::Clamp01(t);
  // Here t is not clamped, so the height keeps falling after the jump's end: from y 0 to 1 with
  // height 2, t = 1.2 gives 1.2 + 9.6 - 11.52 = -0.72.
  float y = engine::Mathf::LerpUnclamped(start.y, end.y, t) + 4 * height * t - 4 * height * t * t;
  return {engine::Mathf::LerpUnclamped(start.x, end.x, c), y, engine::Mathf::LerpUnclamped(start.z, end.z, c)};
}

float SwingAngle(float lerpTimer) { return 40 * engine::Mathf::PingPong(lerpTimer * 0.25f, 1) - 50; }

float FiredAngle(float angle) { return angle == 0 ? 0.5f : angle; }

std::vector<TrajectoryDot> Trajectory(engine::Vector3 pivot, engine::Vector3 up, engine::Vector3 gravity, float h) {
  std::vector<TrajectoryDot> out;
  engine::Vector3 p{pivot.x + 0.6f * up.x, pivot.y + 0.6f * up.y, -2};
  engine::Vector3 v = up * SHOOT_FORCE;
  for (int i = 0; i < 60; ++i) {
    // The position moves with the old speed before gravity changes it, so the first step is a
    // straight line along up. Swapping the two updates would lower every dot.
    p += v * h;
    if (i >= 5 && i % 3 == 0) out.push_back({i / 3, p});
    v += gravity * h;
  }
  return out;
}

}  // namespace Basketball
