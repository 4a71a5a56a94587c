/*
 * Makes floor coins from a template and keeps their positions in the save store as text. Awake
 * prepares the shared material and then rebuilds the saved coins; SpawnCoins and SetCoinAsTaken
 * change the live list and rewrite the text from it, while restoring writes nothing. Restored and
 * dropped coins both pass through CreateCoin, where an equal x of placement and drop point means
 * no jump. Awake has to run before SpawnCoins, which sets the bounciness of the material made
 * there.
 */
#include "house/coins/coin_spawner.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/physics3d/collider.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "foundation/math_utils.h"
#include "foundation/saved_data.h"
#include "house/world.h"
#include "shell/input/touchable.h"

using Pipwick::SavedData;

namespace {
engine::Ref<CoinSpawner>& InstanceSlot() {
  static engine::Ref<CoinSpawner> slot;
  return slot;
}
engine::ProcessState::Registrar reset("CoinSpawner", [] { InstanceSlot() = nullptr; });

// The float's shortest invariant text ("-3.25", "0.5").
std::string Invariant(float f) {
  // A float's shortest text needs about 15 characters at most, so 32 suffice; to_chars writes no
  // terminating zero, hence the end pointer.
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
  return std::string(buffer, end);
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    // Empty parts are kept: ";" yields two empty strings and "" yields one.
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}
}  // namespace

CoinSpawner* CoinSpawner::instance() { return InstanceSlot().get(); }

void CoinSpawner::Load(const engine::Values& v) { v.Get("coinTemplate", coinTemplate); }

void CoinSpawner::Awake() {
  InstanceSlot() = this;
  spawnCoins.clear();
  // The material must exist before LoadCoins, which puts it on the colliders of restored coins.
  coinMaterial = std::make_shared<engine::PhysicsMaterial>();
  LoadCoins();
}

void CoinSpawner::OnDestroy() {
  // A newer spawner may already hold the slot, so it is emptied only if it still names this one.
  if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
}

std::string CoinSpawner::FormatCoins(const std::vector<engine::Vector2>& positions) {
  std::string text;
  for (auto p : positions) text += Invariant(p.x) + ";" + Invariant(p.y) + "|";
  if (!text.empty()) text.pop_back();
  return text;
}

std::vector<engine::Vector2> CoinSpawner::ParseCoins(const std::string& text) {
  std::vector<engine::Vector2> out;
  if (text.empty()) return out;
  // NaN as the fallback tells an unreadable number from a real 0.
  constexpr float NONE = std::numeric_limits<float>::quiet_NaN();
  for (const std::string& entry : Split(text, '|')) {
    std::vector<std::string> parts = Split(entry, ';');
    // An entry such as "7" has no depth; parts beyond the second are ignored.
    if (parts.size() < 2) continue;
    float x = Pipwick::MathUtils::ParseFloat(parts[0], NONE);
    float z = Pipwick::MathUtils::ParseFloat(parts[1], NONE);
    if (std::isnan(x) || std::isnan(z) || std::isinf(x) || std::isinf(z)) continue;
    out.push_back({x, z});
  }
  return out;
}

void CoinSpawner::LoadCoins() {
  for (auto p : ParseCoins(SavedData::GetString(SAVEDATA_KEY, ""))) {
    // The saved pair is x and depth, so p.y is the z coordinate and the height is worked out from
    // it.
    engine::Vector3 at{p.x, World::FloorY(p.y), p.y};
    CreateCoin(at, at);
  }
}

void CoinSpawner::SaveCoins() {
  std::vector<engine::Vector2> positions;
  for (auto& coin : spawnCoins)
    if (coin) positions.push_back({coin->transform()->position().x, coin->transform()->position().z});
  SavedData::SetString(SAVEDATA_KEY, FormatCoins(positions));
}

void CoinSpawner::SpawnCoins(engine::Vector3 spawn, float bouncyness, int count) {
  coinMaterial->SetBounciness(bouncyness);
  for (int i = 0; i < count; ++i) {
    float dx = engine::Random::Range(-1.0f, 1.0f);
    float dz = engine::Random::Range(-1.0f, 1.0f);
    CreateCoin(spawn + engine::Vector3{dx, 0, dz}, spawn);
  }
  // One save after the loop covers the whole batch.
  SaveCoins();
}

void CoinSpawner::SetCoinAsTaken(CoinReward* coin) {
  std::erase_if(spawnCoins, [coin](const engine::Ref<CoinReward>& c) { return !c || c.get() == coin; });
  SaveCoins();
}

CoinReward* CoinSpawner::CreateCoin(engine::Vector3 at, engine::Vector3 dropPoint) {
  World* house = World::Instance();
  engine::GameObject* made =
      coinTemplate ? engine::Content::Instantiate(coinTemplate, at, house ? house->gameParent() : nullptr) : nullptr;
  if (!made) {
    engine::Log::Warning("CoinSpawner: no floor-coin template to make a coin from");
    return nullptr;
  }
  for (auto* collider : made->GetComponentsInChildren<engine::Collider>(true)) collider->SetSharedMaterial(coinMaterial);
  auto* touchable = made->GetComponentInChildren<Touchable>(true);
  if (touchable) {
    if (!touchable->trashData) touchable->trashData = std::make_shared<TrashData>();
    touchable->trashData->type = 3;
    touchable->trashData->coinAmount = 1;
  }
  CoinReward* reward = made->GetComponentInChildren<CoinReward>(true);
  if (!reward) {
    engine::Log::Warning("CoinSpawner: the floor coin " + made->name() + " has no CoinReward");
    return nullptr;
  }
  // Both fields go in before Launch, which reads them to choose the direction of the jump.
  reward->worldPos = at;
  reward->originX = dropPoint.x;
  reward->Launch();
  spawnCoins.push_back(reward);
  return reward;
}
