// Cost of the Jumper's row generator, beside its floor in the same run:
// - `GenerateRow` over a 10,000-row run (ring of 10, all platform kinds, coins, obstacles from level 13) on a
//   scene whose pools recycle their objects, against a loop making the same number of raw random draws;
// - the platforms the pool made over the whole run ("platforms made"): a pool that recycles stays within
//   the ring's slots ("ring slots", 10 x 7) however long the run; and the most obstacles out at once.
// The ratio of the two figures is what counts; the machine's speed cancels out.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "minigames/jumper/jumper_level.h"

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

}  // namespace
