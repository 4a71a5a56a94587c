#include "minigames/jumper/jumper_level.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/testing/engine_fixture.h"

namespace {

/// Records what the generator asks of the scene.
class RecordingScene : public IJumperLevelScene {
 public:
  struct Platform {
    int kind = 0;
    engine::Vector3 at;
    bool correctPath = false;
    JumperPlatformItem item = JumperPlatformItem::None;
    int releases = 0;
  };
  struct Obstacle {
    int stage;
    float x, y;
    std::optional<JumperMoveSpeeds> speed;
  };

  std::vector<Platform> platforms;
  std::vector<Obstacle> obstacles;
  std::vector<float> obstacleReleases;
  std::vector<int> saved;
  bool claimable = true;
  float petX = 0;

  int TakePlatform(int kind, engine::Vector3 at, bool correctPath) override {
    platforms.push_back({kind, at, correctPath});
    return static_cast<int>(platforms.size()) - 1;
  }
  void ReleasePlatform(int handle) override { platforms[static_cast<size_t>(handle)].releases++; }
  void PlaceItem(int handle, JumperPlatformItem item) override { platforms[static_cast<size_t>(handle)].item = item; }
  bool HasClaimableGifts() const override { return claimable; }
  void ReleaseObstaclesBelow(float y) override { obstacleReleases.push_back(y); }
  void SpawnObstacle(int stage, float x, float y, std::optional<JumperMoveSpeeds> speed) override {
    obstacles.push_back({stage, x, y, speed});
  }
  float PetX() const override { return petX; }
  void SaveIntroducedPlatforms(int kind) override { saved.push_back(kind); }

  /// The platforms of run row `row` (no shift), by column.
  std::map<int, const Platform*> Row(int row, float spacing = 6) const {
    std::map<int, const Platform*> out;
    for (const auto& p : platforms)
      if (std::lround(p.at.y / spacing) == row) out[static_cast<int>(std::lround(p.at.x / 3)) + 3] = &p;
    return out;
  }
};

class JumperLevelTest : public engine::testing::EngineFixture {
 protected:
  /// The scene's level: ring of 10, eleven level lengths.
  static JumperLevel MakeLevel(std::vector<int> distances = {0, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65}) {
    JumperLevel level;
    level.gridHeight = 10;
    level.levelDistances = std::move(distances);
    return level;
  }
};

// On many seeds, with no level end: every row has a path platform; the path starts at 2 or 4 and moves one
// column per row, and it and every other platform stay inside the generated columns (1..5 below row 70,
// 0..6 from there, across the switch); every platform is reachable from the row below.
TEST_F(JumperLevelTest, ThePathAndThePlatformsStayInsideTheGeneratedColumns) {
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    engine::Random::InitState(seed);
    JumperLevel level = MakeLevel();
    RecordingScene scene;
    level.Setup(scene, 0, 0, 3);
    ASSERT_EQ(level.checkpointIndex, 0);
    while (level.gridTotalIndex < 200) level.GenerateRow(scene);

    int previousPath = 3;
    for (int row = 1; row < 200; ++row) {
      auto platforms = scene.Row(row);
      int lo = row < 70 ? 1 : 0, hi = row < 70 ? 5 : 6;
      int path = -1;
      for (auto [column, p] : platforms) {
        EXPECT_TRUE(column >= lo && column <= hi) << "seed " << seed << " row " << row << " column " << column;
        if (p->correctPath) path = column;
        auto below = scene.Row(row - 1);
        bool reachable = below.count(column - 1) || below.count(column + 1) || (row == 1 && (column == 2 || column == 4));
        EXPECT_TRUE(reachable) << "seed " << seed << " row " << row << " column " << column;
      }
      ASSERT_NE(path, -1) << "seed " << seed << " row " << row;
      EXPECT_EQ(std::abs(path - previousPath), 1) << "seed " << seed << " row " << row;
      if (row == 1) {
        EXPECT_TRUE(path == 2 || path == 4);
      }
      previousPath = path;
    }
  }
}

// The kinds: with none introduced every platform is stable; with all introduced the highest kind is
// never on the path, and the highest kind never carries a coin.
TEST_F(JumperLevelTest, PlatformKindsAreCappedByTheIntroducedOnesAndTheHighestIsNeverOnThePath) {
  for (int introduced : {0, 3}) {
    engine::Random::InitState(11);
    JumperLevel level = MakeLevel();
    level.coinChance = 1;
    RecordingScene scene;
    level.Setup(scene, 0, 0, introduced);
    while (level.gridTotalIndex < 400) level.GenerateRow(scene);
    std::map<int, int> kinds;
    for (const auto& p : scene.platforms) {
      kinds[p.kind]++;
      if (p.kind == 3) {
        EXPECT_FALSE(p.correctPath);
        EXPECT_EQ(p.item, JumperPlatformItem::None);
      }
    }
    if (introduced == 0) EXPECT_EQ(kinds, (std::map<int, int>{{0, static_cast<int>(scene.platforms.size())}}));
    else EXPECT_EQ(kinds.size(), 4u);
  }
}

// The gift row holds one platform, on the path, with the gift box (or the coin bag when no room item is
// left) and no coin; the rows after it stay empty.
TEST_F(JumperLevelTest, TheGiftRowHasOnePlatformWithTheGiftAndNothingFollows) {
  for (bool claimable : {true, false}) {
    engine::Random::InitState(5);
    JumperLevel level = MakeLevel();
    level.coinChance = 100;  // a coin on every other platform
    RecordingScene scene;
    scene.claimable = claimable;
    level.Setup(scene, 1, 0, 0);
    ASSERT_EQ(level.checkpointIndex, 20);
    while (level.gridTotalIndex < 30) level.GenerateRow(scene);

    auto gift = scene.Row(20);
    ASSERT_EQ(gift.size(), 1u);
    const auto* platform = gift.begin()->second;
    EXPECT_TRUE(platform->correctPath);
    EXPECT_EQ(platform->kind, 0);
    EXPECT_EQ(platform->item, claimable ? JumperPlatformItem::GiftBox : JumperPlatformItem::CoinBag);
    for (int row = 21; row < 30; ++row) EXPECT_TRUE(scene.Row(row).empty()) << row;
    EXPECT_EQ(scene.Row(19).begin()->second->item, JumperPlatformItem::Coin);
  }
}

// The level set-up: the checkpoint from the table, past it (level + coin bags won) × 10; the coin chance
// falls with the level; bad saved values read as the nearest sound one, with a line.
TEST_F(JumperLevelTest, SetupReadsTheLevelTheCheckpointAndTheCoinChance) {
  struct Case {
    int level, notGift, platforms;
    int checkpoint;
    float chance;
    int introduced;
    const char* log;
  };
  for (const Case& c : std::initializer_list<Case>{
           {0, 0, 0, 0, 0.175f, 0, "Level: 0 Random coin chance: 0.175"},
           {10, 0, 1, 65, 0.05f, 1, "Level: 10 Random coin chance: 0.05"},
           {25, 3, 2, 280, 0.25f * (0.7f - 0.5f * 25 / 10), 2, "Level: 25 Random coin chance: -0.1375"},
           {-4, -2, -1, 0, 0.175f, 0, "\"MinigameLevel\" is -4, read as 0"},
           {0, 0, 7, 0, 0.175f, 3, "\"JumperPlatforms\" is 7, read as 3"},
       }) {
    engine::Log::ClearHistory();
    JumperLevel level = MakeLevel();
    RecordingScene scene;
    level.Setup(scene, c.level, c.notGift, c.platforms);
    EXPECT_EQ(level.checkpointIndex, c.checkpoint) << c.level;
    EXPECT_FLOAT_EQ(level.coinChance, c.chance) << c.level;
    EXPECT_EQ(level.introducedPlatforms, c.introduced) << c.level;
    EXPECT_TRUE(LogContains(c.log)) << c.log;
    EXPECT_EQ(level.gridIndex, 7);
    EXPECT_EQ(level.gridTotalIndex - 7, 0) << "the score starts at 0";
  }
  // A chance at or below 0 gives no coins.
  engine::Random::InitState(3);
  JumperLevel level = MakeLevel();
  RecordingScene scene;
  level.Setup(scene, 25, 3, 0);
  while (level.gridTotalIndex < 200) level.GenerateRow(scene);
  for (const auto& p : scene.platforms) EXPECT_EQ(p.item, JumperPlatformItem::None);
}

// Recycling: a slot reused gridHeight rows later returns its old platform once, after releasing the
// obstacles below the lowest platform of the next ring row (none from the ring's last row); a platform
// forgotten early is never released by its slot.
TEST_F(JumperLevelTest, RecyclingReleasesEachPlatformOnceAndTheObstaclesBelowTheNextRow) {
  engine::Random::InitState(9);
  JumperLevel level = MakeLevel();
  RecordingScene scene;
  level.Setup(scene, 0, 0, 0);
  while (level.gridTotalIndex < 11) level.GenerateRow(scene);  // row 10 lands on the empty ground slot
  ASSERT_TRUE(scene.obstacleReleases.empty());

  // Forget one platform of row 3 (as a fake platform taken back early would be).
  int forgotten = static_cast<int>(scene.Row(3).begin()->second - scene.platforms.data());
  ASSERT_TRUE(level.ForgetPlatform(forgotten));
  EXPECT_FALSE(level.ForgetPlatform(forgotten));

  level.GenerateRow(scene);  // row 11 reuses ring row 1; ring row 2 holds row 2, at y 12
  ASSERT_FALSE(scene.obstacleReleases.empty());
  for (float y : scene.obstacleReleases) EXPECT_FLOAT_EQ(y, 12);
  while (level.gridTotalIndex < 19) level.GenerateRow(scene);
  for (int row : {1, 3, 8})
    for (auto [column, p] : scene.Row(row)) {
      int handle = static_cast<int>(p - scene.platforms.data());
      EXPECT_EQ(p->releases, handle == forgotten ? 0 : 1) << row << " " << column;
    }

  scene.obstacleReleases.clear();
  level.GenerateRow(scene);  // row 19 reuses the ring's last row: nothing above it to compare with
  EXPECT_TRUE(scene.obstacleReleases.empty());
  for (auto [column, p] : scene.Row(9)) EXPECT_EQ(p->releases, 1) << column;
}

// The ring row of a shifted row is a true modulo, also below 0; the shift lowers every slot and the row
// index, and rows generated after it stay at spacing × row.
TEST_F(JumperLevelTest, TheShiftMovesEverythingDownAndTheRingRowWraps) {
  JumperLevel level = MakeLevel();
  for (auto [row, ring] : std::initializer_list<std::pair<int, int>>{{-1, 9}, {-10, 0}, {-11, 9}, {23, 3}})
    EXPECT_EQ(level.RingRow(row), ring) << row;

  engine::Random::InitState(2);
  RecordingScene scene;
  level.Setup(scene, 0, 0, 0);
  while (level.gridTotalIndex < 12) level.GenerateRow(scene);
  const JumperLevel::Slot* slot = nullptr;
  int column = 0;
  for (; column < 7 && !slot; ++column) slot = level.At(level.RingRow(11), column);
  ASSERT_NE(slot, nullptr);
  float before = slot->y;
  level.ShiftDown(60);
  EXPECT_FLOAT_EQ(slot->y, before - 60);
  EXPECT_EQ(level.gridIndex, 2);
  size_t taken = scene.platforms.size();
  level.GenerateRow(scene);
  ASSERT_GT(scene.platforms.size(), taken);
  EXPECT_FLOAT_EQ(scene.platforms.back().at.y, 12);
}

// Obstacles: none below level 13 nor once the level end is generated; from level 13 they start half a row
// above the new row, on the lane the draw chose, at the stage of the rows climbed, faster toward a pet on
// the far side and slower toward a pet on the near side.
TEST_F(JumperLevelTest, ObstaclesComeFromLevelThirteenUntilTheLevelEnd) {
  struct Case {
    int level;
    int checkpointEntry;
    float petX;
  };
  for (const Case& c : std::initializer_list<Case>{{12, 400, 0}, {13, 400, 0}, {13, 400, 8}, {13, 400, -8}, {13, 50, 0}}) {
    engine::Random::InitState(21);
    std::vector<int> distances(14, 400);
    distances[13] = c.checkpointEntry;
    JumperLevel level = MakeLevel(distances);
    level.leftObstacleSpawn = -15;
    level.rightObstacleSpawn = 15;
    RecordingScene scene;
    scene.petX = c.petX;
    level.Setup(scene, c.level, 0, 0);
    std::vector<int> spawnRows;
    while (level.gridTotalIndex < 300) {
      size_t before = scene.obstacles.size();
      level.GenerateRow(scene);
      if (scene.obstacles.size() > before) {
        spawnRows.push_back(level.gridTotalIndex);
        const auto& o = scene.obstacles.back();
        EXPECT_FLOAT_EQ(o.y, 6.0f * level.gridIndex - 3);
        EXPECT_EQ(o.stage, level.gridTotalIndex - 7 < 90 ? 0 : level.gridTotalIndex - 7 < 170 ? 1 : 2);
        ASSERT_TRUE(o.x == -15 || o.x == 15);
        std::optional<JumperMoveSpeeds> expected;
        bool left = o.x == -15;
        if (c.petX > 5) expected = left ? JumperMoveSpeeds::Fast : JumperMoveSpeeds::Slow;
        if (c.petX < -5) expected = left ? JumperMoveSpeeds::Slow : JumperMoveSpeeds::Fast;
        EXPECT_EQ(o.speed, expected);
      }
    }
    if (c.level < 13) {
      EXPECT_TRUE(spawnRows.empty());
      continue;
    }
    ASSERT_FALSE(spawnRows.empty()) << c.checkpointEntry;
    EXPECT_LT(spawnRows.back(), c.checkpointEntry);
    if (c.checkpointEntry == 400) {
      std::set<int> stages;
      for (const auto& o : scene.obstacles) stages.insert(o.stage);
      EXPECT_EQ(stages, (std::set<int>{0, 1, 2}));
    }
  }
}

// A new kind is saved for the next run at the row of its table entry + 6; the run keeps its own.
TEST_F(JumperLevelTest, PlatformKindsAreIntroducedForTheNextRun) {
  struct Case {
    int introduced;
    int row;
  };
  for (const Case& c : std::initializer_list<Case>{{0, 41}, {1, 56}, {2, 71}}) {
    JumperLevel level = MakeLevel({0, 100, 100, 35, 100, 100, 50, 100, 100, 65, 100});
    RecordingScene scene;
    level.Setup(scene, 0, 0, c.introduced);
    while (level.gridTotalIndex <= c.row) {
      EXPECT_TRUE(scene.saved.empty()) << level.gridTotalIndex;
      level.GenerateRow(scene);
    }
    EXPECT_EQ(scene.saved, std::vector<int>{c.introduced + 1});
    EXPECT_EQ(level.introducedPlatforms, c.introduced);
    while (level.gridTotalIndex < 120) level.GenerateRow(scene);
    EXPECT_EQ(scene.saved.size(), 1u);
  }
}

}  // namespace
