// The house's room loading on the main thread, for a full house (31 grown pets, the trash limit of 12
// records, 10 gift boxes), against its floor measured in the same run: the same objects instantiated
// from the same templates under the same parent, with the saved lists parsed, and nothing else.
// Run with --benchmark_repetitions=5 and compare the medians; the ratio is what counts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/bench_process.h"
#include "engine/content.h"
#include "engine/engine.h"
#include "engine/engine_components.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/time.h"
#include "foundation/foundation_components.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_manager_data.h"
#include "house/house_components.h"
#include "house/pet_keys.h"
#include "house/world.h"
#include "platform/platform_components.h"
#include "shell/shell_components.h"

namespace {

using Pipwick::SavedData;

constexpr int PETS = 31;
constexpr int GIFTS = 10;
// round(√(5 × 31)) = 12.
constexpr int TRASH = 12;

std::string Folder() { return (std::filesystem::temp_directory_path() / "pawlings-bench-house-load").string(); }

std::string TrashText() {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < TRASH + 5; ++i)  // more than the limit: the loading cuts it
    list.push_back({{"x", -10 + i}, {"z", 0.5}, {"type", i % 3}, {"coinAmount", 1}});
  return nlohmann::json{{"list", list}}.dump();
}

std::string GiftText() {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < GIFTS; ++i) list.push_back({{"x", -9 + 2 * i}, {"z", -0.5}, {"type", 0}, {"coinAmount", 10}, {"giftName", ""}});
  return nlohmann::json{{"list", list}}.dump();
}

// A fresh process on the packaged content with a full house saved: every catalogue kind a grown pet.
void Fresh() {
  bench::FreshProcess(Folder(), 12345);
  engine::WallClock::Set(engine::DateTime::FromParts(2026, 3, 14, 10, 0, 0, 0, engine::DateTime::Kind::Utc));
  SavedData::Init();
  for (int i = 1; i <= PETS; ++i) {
    auto kind = static_cast<AnimalTypes>(i);
    SavedData::SetInt(PetKeys::LifeStage(kind), static_cast<int>(AnimalLifeTypes::Adult));
    SavedData::SetInt(PetKeys::Number(kind), i - 1);
    SavedData::SetString(PetKeys::X(kind), std::to_string(i - 16) + ".00");
    SavedData::SetString(PetKeys::Z(kind), "0.50");
  }
  SavedData::SetInt(PetKeys::ANIMAL_ID, PETS);
  SavedData::SetInt("Coins", 250);
  SavedData::SetString(PetKeys::LAST_TIME, "2026-03-14T09:59:00");
  SavedData::SetJSON("TrashList", TrashText());
  SavedData::SetJSON("GiftList", GiftText());
}

// Loads the house scene without running a frame: the house has been created, its start (the loading) has
// not run yet.
World* House() {
  engine::SceneManager::LoadScene("Game");
  return World::Instance();
}

void Finish() { bench::EndProcess(Folder()); }

void BM_LoadData(benchmark::State& state) {
  Fresh();
  size_t pets = 0, trash = 0, gifts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    World* world = House();
    state.ResumeTiming();
    world->LoadData();
    state.PauseTiming();
    pets = world->animals.size();
    trash = world->listTrash.list.size();
    gifts = world->listGifts.list.size();
    state.ResumeTiming();
  }
  state.counters["pets"] = static_cast<double>(pets);
  state.counters["trash"] = static_cast<double>(trash);
  state.counters["gifts"] = static_cast<double>(gifts);
  Finish();
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

// The floor: the same 31 pets, 12 trash items and 10 boxes made from the house's own templates under its
// parent, and the two saved lists parsed.
void BM_LoadDataFloor(benchmark::State& state) {
  Fresh();
  for (auto _ : state) {
    state.PauseTiming();
    World* world = House();
    state.ResumeTiming();
    auto trash = nlohmann::json::parse(SavedData::GetJSON("TrashList"));
    auto gifts = nlohmann::json::parse(SavedData::GetJSON("GiftList"));
    benchmark::DoNotOptimize(trash);
    for (int i = 0; i < PETS; ++i) engine::Content::Instantiate(world->templateAnimal, {float(i - 16), 0, 0}, world->gameParent());
    for (int i = 0; i < TRASH; ++i)
      engine::Content::Instantiate(world->templatesTrash[static_cast<size_t>(i % 3)], {float(i - 10), 0.2f, 0.5f}, world->gameParent());
    for (size_t i = 0; i < gifts["list"].size(); ++i)
      engine::Content::Instantiate(world->templateGiftCoins, {float(i) * 2 - 9, -0.2f, -0.5f}, world->gameParent());
  }
  Finish();
}
BENCHMARK(BM_LoadDataFloor)->Unit(benchmark::kMillisecond);

}  // namespace
