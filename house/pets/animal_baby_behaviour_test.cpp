#include "house/pets/animal_baby_behaviour.h"

#include <gtest/gtest.h>

#include "foundation/saved_data.h"
#include "house/testing/house_fixture.h"
#include "house/world.h"

namespace {

using engine::GameObject;
using Pipwick::SavedData;

class AnimalBabyBehaviourTest : public house::testing::HouseFixture {
 protected:
  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
    LoadScene(R"({"objects": [{"name": "World", "components": [{"type": "World"}]}]})", "Game");
    world = World::Instance();
  }
  World* world = nullptr;
};

// An egg joins the house's lists when it is created; on its first frame it stands on the floor, saves its
// life type under its kind and records its position; when it goes it leaves the list of live eggs.
TEST_F(AnimalBabyBehaviourTest, AnEggJoinsTheHouseStandsOnTheFloorAndSavesItsKind) {
  auto* go = GameObject::Create("Egg");
  go->transform()->SetPosition({3, 5, 2.7475f});
  auto* egg = go->AddComponent<AnimalBabyBehaviour>();
  auto data = std::make_shared<AnimalData>();
  data->Init(AnimalTypes::panda, AnimalLifeTypes::Newborn);
  data->id = 7;
  egg->animalData = data;
  egg->SetAnimalKey("panda");
  ASSERT_EQ(world->babyAnimals.size(), 1u);
  ASSERT_EQ(world->newborns.size(), 1u);
  EXPECT_TRUE(world->newbornsHatched.empty());
  Step();
  EXPECT_FLOAT_EQ(go->transform()->position().y, 1);
  EXPECT_EQ(SavedData::GetInt("panda", -1), 1);
  ASSERT_EQ(world->savedPositions.count("panda"), 1u);
  EXPECT_FLOAT_EQ(world->savedPositions["panda"].x, 3);
  EXPECT_FLOAT_EQ(world->savedPositions["panda"].y, 2.7475f);
  ASSERT_EQ(world->newbornsHatched.size(), 1u) << "a newborn";
  EXPECT_EQ(world->newbornsHatched[0].get(), egg);
  EXPECT_EQ(egg->identity(), data.get());

  engine::DestroyImmediate(go);
  EXPECT_TRUE(world->babyAnimals.empty());
}

// An egg nobody gave an identity is the starter cat's, with the saved cat number.
TEST_F(AnimalBabyBehaviourTest, AnEggWithoutIdentityIsTheStarterCat) {
  SavedData::SetInt("catNumber", 4);
  auto* egg = GameObject::Create("Egg")->AddComponent<AnimalBabyBehaviour>();
  Step();
  ASSERT_NE(egg->identity(), nullptr);
  EXPECT_EQ(egg->identity()->type, AnimalTypes::cat);
  EXPECT_EQ(egg->identity()->lifeType, AnimalLifeTypes::Egg);
  EXPECT_EQ(egg->identity()->id, 4);
  EXPECT_EQ(SavedData::GetInt("cat", -1), 0);
}

}  // namespace
