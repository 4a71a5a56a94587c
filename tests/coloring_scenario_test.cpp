#include <filesystem>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/camera/camera.h"
#include "engine/color32.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "house/coins/coin_spawner.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class ColoringScenarioTest : public engine::testing::EngineFixture {};

// The position in `lines` of the first line at or after `from` that starts with `prefix`; npos when none.
size_t Find(const std::vector<std::string>& lines, const std::string& prefix, size_t from) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  return std::string::npos;
}

// A whole run with tests/scripts/coloring_picture0.txt: from the house into the colouring game, picture 0,
// 65 s of brush strokes over the house's wall in the palette's marked colour, and back with the picture:
// the painting coins (2 for a little over 60 s), the quarter-size picture file, and the house that turns to
// the painting and drops its coins (2 + 1 for the new painting). The configuration arrived over a minute
// before the exit, so the exit shows the first forced interstitial and the house loads after it.
TEST_F(ColoringScenarioTest, APaintedPictureIsSavedAndHungInTheHouseWithItsCoins) {
  std::string strokes;
  ASSERT_TRUE(engine::Files::ReadText(std::string(PAWLINGS_TESTS_DIR) + "/scripts/coloring_picture0.txt", strokes));
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript(strokes);
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-coloring", 120);
  o.seed = 7;
  Pipwick::StringDictionary seed;
  seed.Set("player_id", "123ABCDEFGHIJKL");
  seed.Set("GamesUnlocked", "1");
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();

  std::vector<std::string> lines;
  std::string hostLines;
  for (const auto& line : engine::Log::History()) {
    lines.push_back(line.text);
    if (line.text.rfind("Host:", 0) == 0 || line.text.rfind("Coins rewarded", 0) == 0 ||
        line.text.rfind("Saved image", 0) == 0)
      hostLines += line.text + "\n";
  }
  size_t drawing = Find(lines, "Host: loaded scene Drawing", 0);
  ASSERT_NE(drawing, std::string::npos) << hostLines;
  size_t coins = Find(lines, "Coins rewarded ", drawing);
  ASSERT_NE(coins, std::string::npos) << hostLines;
  EXPECT_EQ(lines[coins], "Coins rewarded 2");
  size_t saved = Find(lines, "Saved image ", coins);
  ASSERT_NE(saved, std::string::npos) << hostLines;
  EXPECT_EQ(lines[saved], "Saved image Picture");
  EXPECT_NE(Find(lines, "Host: loaded scene Game", saved), std::string::npos) << hostLines;

  // Picture 0 is 512 × 384 pixels; its file a quarter of that, the stroked wall in the marked colour
  // (palette entry 7), the untouched sun white.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(engine::Files::ReadBytes(o.dataFolder + "/files/Picture0.png", bytes));
  engine::Texture2D picture(1, 1);
  ASSERT_TRUE(picture.LoadImage(bytes));
  EXPECT_EQ(picture.width(), 128);
  EXPECT_EQ(picture.height(), 96);
  EXPECT_EQ(picture.GetPixel(48, 57), (engine::Color32{230, 31, 99, 255}));
  EXPECT_EQ(picture.GetPixel(104, 78), (engine::Color32{255, 255, 255, 255}));

  // The house shows picture 0's painting, turns to it and drops its coins; the coins' key is spent.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  ASSERT_NE(World::Instance(), nullptr);
  ASSERT_EQ(World::Instance()->paintings.size(), 6u);
  ASSERT_TRUE(World::Instance()->paintings[0]) << "the painting with its picture stays";
  EXPECT_FALSE(World::Instance()->paintings[1]) << "a painting without a picture is removed";
  // The room reaches 4 units past the painting at x −6; the camera turns to it until its left edge meets
  // the room's.
  engine::Camera* camera = engine::Camera::main();
  EXPECT_NEAR(camera->transform()->position().x, camera->orthographicSize * camera->aspect() - 10, 1e-4);
  ASSERT_NE(CoinSpawner::instance(), nullptr);
  EXPECT_EQ(CoinSpawner::instance()->spawnCoins.size(), 3u);
  EXPECT_EQ(SavedData::GetInt("CoinsFromPainting", -1), 0);
  EXPECT_EQ(World::newPainting, -1);
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
