// Cost of the Jumper's row generator, beside its floor in the same run:
// - `GenerateRow` over a 10,000-row run (ring of 10, all platform kinds, coins, obstacles from level 13) on a
//   scene whose pools recycle their objects, against a loop making the same number of raw random draws;
// - the platforms the pool made over the whole run ("platforms made"): a pool that recycles stays within
//   the ring's slots ("ring slots", 10 x 7) however long the run; and the most obstacles out at once.
// - one frame of the packaged Jumper scene over a 10,000-row climb along the path (a jump every 8 frames of
//   1/16 s, a shift every 10 rows, every platform kind, obstacles from level 13, no level end), against the
//   same scene's frame with the play stopped. The kinds of the ring's 70 slots and the obstacles (1 row in
//   10, living about 10 rows) are drawn at random, so the most of one kind out at once creeps up now and
//   then over a long run ("platforms after warm-up", at row 300, against "platforms at the end"); what must
//   hold is that every pool holds only the most of its kind (stage) ever out at once: "obstacles pooled" =
//   "obstacles out at most", and "platforms pooled" at most "platforms out at most" (seen between frames)
//   plus the few a row takes for a moment, since a row is recycled column by column (a new platform of a
//   kind may come out before an old one of that kind further along the row goes back). Objects are reused;
//   a pool makes one only when all of its kind are out, and none is lost: at the end the platforms out of
//   their pools ("platforms out now") are exactly those the ring holds ("ring slots held now").
// The ratio of the two figures is what counts; the machine's speed cancels out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_process.h"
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
#include "house/house_components.h"
#include "minigames/jumper/jumper_animal.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/jumper/jumper_level.h"
#include "minigames/jumper/jumper_obstacle_pool.h"
#include "minigames/jumper/jumper_platform_pool.h"
#include "minigames/minigames_components.h"
#include "platform/platform_components.h"
#include "shell/shell_components.h"

namespace {

constexpr int ROWS = 10000;

// Pools of handles: released ones are handed out again, so only a growing ring makes new ones.
class PooledScene : public IJumperLevelScene {
 public:
  int made = 0;
  int obstaclesOut = 0;
  int obstaclesMade = 0;
  std::vector<int> resting;

  int TakePlatform(int, engine::Vector3, bool) override {
    if (resting.empty()) return made++;
    int handle = resting.back();
    resting.pop_back();
    return handle;
  }
  void ReleasePlatform(int handle) override { resting.push_back(handle); }
  void PlaceItem(int, JumperPlatformItem) override {}
  bool HasClaimableGifts() const override { return true; }
  void ReleaseObstaclesBelow(float) override { obstaclesOut = 0; }
  void SpawnObstacle(int, float, float, std::optional<JumperMoveSpeeds>) override {
    if (++obstaclesOut > obstaclesMade) obstaclesMade = obstaclesOut;
  }
  float PetX() const override { return 0; }
  void SaveIntroducedPlatforms(int) override {}
};

JumperLevel MakeLevel() {
  JumperLevel level;
  level.gridHeight = 10;
  level.levelDistances = {20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 0};
  return level;
}

void BM_GenerateRow(benchmark::State& state) {
  engine::ProcessState::ResetAll();
  double made = 0, obstacles = 0;
  for (auto _ : state) {
    engine::Random::InitState(7);
    JumperLevel level = MakeLevel();
    PooledScene scene;
    level.Setup(scene, 13, 0, 3);  // the table's 0 at level 13: no level end
    for (int row = 0; row < ROWS; ++row) level.GenerateRow(scene);
    made = scene.made;
    obstacles = scene.obstaclesMade;
    benchmark::DoNotOptimize(level.gridTotalIndex);
  }
  state.counters["platforms made"] = made;
  state.counters["ring slots"] = 10 * 7;
  state.counters["obstacles out at most"] = obstacles;
  state.SetItemsProcessed(state.iterations() * ROWS);
  engine::Log::ClearHistory();
}
BENCHMARK(BM_GenerateRow)->Unit(benchmark::kMillisecond);

// Floor: per row, the raw draws a wide row makes at most (kind, placement and coin per column, path,
// obstacle).
void BM_GenerateRowFloor(benchmark::State& state) {
  engine::ProcessState::ResetAll();
  for (auto _ : state) {
    engine::Random::InitState(7);
    int sum = 0;
    for (int row = 0; row < ROWS; ++row) {
      for (int column = 0; column < 7; ++column)
        sum += engine::Random::Range(0, 4) + engine::Random::Range(1, 4) + (engine::Random::value() < 0.1f);
      sum += engine::Random::Range(0, 2) + (engine::Random::Range(0.0f, 1.0f) > 0.9f);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(BM_GenerateRowFloor)->Unit(benchmark::kMillisecond);

constexpr double FRAME = 1.0 / 16;
constexpr int FRAMES = ROWS * 8;  // a jump lands on its 8th frame

std::string Folder() { return (std::filesystem::temp_directory_path() / "pawlings-bench-jumper").string(); }

// A fresh process on the packaged content with the Jumper loaded and started: level 2000 (beyond the table,
// so its end lies at row 20,000), every platform kind introduced, the pet's contacts off (an obstacle would
// end the climb).
JumperControllerV2* FreshJumper() {
  bench::FreshProcess(Folder(), 7);
  RegisterMinigamesComponents();
  Pipwick::SavedData::Init();
  Pipwick::SavedData::SetInt("MinigameLevel", 2000);
  Pipwick::SavedData::SetInt("JumperPlatforms", 3);
  engine::SceneManager::LoadScene("Jumper");
  engine::Engine::Frame(FRAME);
  engine::Engine::Frame(FRAME);
  JumperControllerV2* game = engine::FindObjectOfType<JumperControllerV2>();
  if (game && game->animal)
    if (auto* contacts = game->animal->GetComponent<JumperAnimal>()) contacts->SetEnabled(false);
  return game;
}

void Finish() { bench::EndProcess(Folder()); }

int PooledPlatforms(const JumperControllerV2& game) {
  int n = 0;
  for (int i = 0; i < game.platformPool->Pool.Count(); ++i) n += game.platformPool->Pool.Pool(i)->CountAll();
  return n;
}

// The side of the path platform in the row above the pet: +1, −1, or 0 when there is none.
int PathSide(const JumperControllerV2& game) {
  int r = game.level.RingRow(game.animalY + 1);
  for (int side : {-1, +1})
    if (auto* p = game.PlatformAt(r, game.animalX + side); p && p->isCorrectPath) return side;
  return 0;
}

void BM_JumperFrame(benchmark::State& state) {
  JumperControllerV2* game = FreshJumper();
  if (!game || !game->platformPool || !game->obstaclePool) {
    state.SkipWithError("no Jumper");
    Finish();
    return;
  }
  int rows = 0, warm = -1;
  const int stages = game->obstaclePool->Pool.Count();
  std::vector<int> mostOut(static_cast<size_t>(stages), 0);
  const int kinds = game->platformPool->Pool.Count();
  std::vector<int> mostKind(static_cast<size_t>(kinds), 0);
  for (auto _ : state) {
    if (!game->jumping && game->state == JumperState::GAMEPLAY) {
      int side = PathSide(*game);
      if (side > 0) game->GoRight();
      else game->GoLeft();
      if (++rows == 300) warm = PooledPlatforms(*game);
    }
    engine::Engine::Frame(FRAME);
    for (int i = 0; i < stages; ++i) {
      int out = 0;
      for (const auto& o : game->spawnedObstacles)
        if (o && o->pool == game->obstaclePool->Pool.Pool(i)) ++out;
      mostOut[static_cast<size_t>(i)] = std::max(mostOut[static_cast<size_t>(i)], out);
    }
    std::vector<int> out(static_cast<size_t>(kinds), 0);
    for (const auto& row : game->level.gridPlatforms)
      for (const auto& slot : row)
        if (slot && slot->kind >= 0 && slot->kind < kinds) ++out[static_cast<size_t>(slot->kind)];
    for (int k = 0; k < kinds; ++k)
      mostKind[static_cast<size_t>(k)] = std::max(mostKind[static_cast<size_t>(k)], out[static_cast<size_t>(k)]);
  }
  int platformsOut = 0;
  for (int k : mostKind) platformsOut += k;
  int pooledObstacles = 0, obstaclesOut = 0;
  for (int i = 0; i < stages; ++i) {
    pooledObstacles += game->obstaclePool->Pool.Pool(i)->CountAll();
    obstaclesOut += mostOut[static_cast<size_t>(i)];
  }
  state.counters["rows"] = rows;
  state.counters["platforms after warm-up"] = warm;
  state.counters["platforms at the end"] = PooledPlatforms(*game);
  state.counters["platforms pooled"] = PooledPlatforms(*game);  // the same figure, beside its bound
  state.counters["platforms out at most"] = platformsOut;
  state.counters["obstacles pooled"] = pooledObstacles;
  state.counters["obstacles out at most"] = obstaclesOut;
  int outNow = 0, heldNow = 0;
  for (int i = 0; i < kinds; ++i)
    outNow += game->platformPool->Pool.Pool(i)->CountAll() - game->platformPool->Pool.Pool(i)->CountInactive();
  for (const auto& row : game->level.gridPlatforms)
    for (const auto& slot : row) heldNow += slot ? 1 : 0;
  state.counters["platforms out now"] = outNow;
  state.counters["ring slots held now"] = heldNow;
  state.counters["still playing"] = game->state == JumperState::GAMEPLAY ? 1 : 0;
  state.SetItemsProcessed(state.iterations());
  Finish();
}
BENCHMARK(BM_JumperFrame)->Iterations(FRAMES)->Unit(benchmark::kMicrosecond);

// Floor: the same scene's frame with the play stopped (the controller's state steps nothing).
void BM_JumperFrameFloor(benchmark::State& state) {
  JumperControllerV2* game = FreshJumper();
  if (!game) {
    state.SkipWithError("no Jumper");
    Finish();
    return;
  }
  game->state = JumperState::GAMEOVER;
  for (auto _ : state) engine::Engine::Frame(FRAME);
  state.SetItemsProcessed(state.iterations());
  Finish();
}
BENCHMARK(BM_JumperFrameFloor)->Iterations(FRAMES)->Unit(benchmark::kMicrosecond);

}  // namespace
