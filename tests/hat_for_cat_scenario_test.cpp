#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/camera/camera.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "house/catalogue/animal_types.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class HatForCatTest : public engine::testing::EngineFixture {};

// A whole run with tests/scripts/hat_for_cat.txt on a save with a grown cat: the house, hat decorating, a
// free hat with one sticker sent to the cat, and the house again, where the cat wears the picture
// (256 pixels high) and is brought into view.
TEST_F(HatForCatTest, TheCatWearsTheDecoratedHatInTheHouse) {
  std::string text;
  ASSERT_TRUE(engine::Files::ReadText(std::string(PAWLINGS_TESTS_DIR) + "/scripts/hat_for_cat.txt", text));
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript(text);
  ASSERT_FALSE(script.empty());
  // The house comes back about 16.1 s in.
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-hat", 16.5);
  o.seed = 7;
  Pipwick::StringDictionary seed;
  seed.Set("player_id", "123ABCDEFGHIJKL");
  seed.Set("session_num", "4");
  seed.Set("GamesUnlocked", "1");
  seed.Set("cat", "3");
  seed.Set("catNumber", "0");
  seed.Set("AnimalId", "1");
  seed.Set("animalId 0_first_time_appear", "1");
  seed.Set(PetKeys::X(AnimalTypes::cat), "0.60");  // off the room's middle, where the house's camera starts
  seed.Set(PetKeys::Z(AnimalTypes::cat), "1.00");
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();

  std::vector<std::string> loads;
  for (const auto& line : engine::Log::History()) {
    const std::string prefix = "Host: loaded scene ";
    if (line.text.rfind(prefix, 0) != 0) continue;
    std::string rest = line.text.substr(prefix.size());
    loads.push_back(rest.substr(0, rest.find(' ')));
  }
  EXPECT_EQ(loads, (std::vector<std::string>{"PipwickIntro", "Start", "Game", "PostCard", "Game"}));
  EXPECT_EQ(SavedData::GetInt("Selected_hat_Hat1", 0), 1);

  // The picture: 256 pixels high.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(engine::Files::ReadBytes(o.dataFolder + "/files/Hatcat.png", bytes));
  engine::Texture2D picture(2, 2);
  ASSERT_TRUE(picture.LoadImage(bytes));
  EXPECT_EQ(picture.width(), 341);
  EXPECT_EQ(picture.height(), 256);

  // The house: the cat wears it and stands in the middle of the view.
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  AnimalBehaviour* cat = nullptr;
  for (auto* pet : engine::FindObjectsOfType<AnimalBehaviour>())
    if (pet->animalKey == "cat") cat = pet;
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(cat->hatMaterial, nullptr);
  ASSERT_NE(cat->hatMaterial->mainTexture, nullptr);
  EXPECT_EQ(cat->hatMaterial->mainTexture->name, "(runtime) Loaded hat cat");
  EXPECT_TRUE(World::recipientAnimalKey.empty());
  // The camera was brought to where the cat came back in: the place the house saved for it when it left
  // for the game (the cat had walked there from its seeded x 0.6). The run ends a few frames after the
  // house arrived, before the cat could walk out of view.
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->transform()->position().x, std::stof(SavedData::GetString(PetKeys::X(AnimalTypes::cat), "")));
  EXPECT_TRUE(World::ObjIsInCameraArea(cat->gameObject()));
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
