/*
 * Tests the catalogue, its manager, pet numbers and drawing order against the packaged catalogue
 * and small JSON texts. Launch prepares saved data, loads a scene with one manager and returns it.
 * Restart saves and then restarts the process, so the next Launch has to rebuild ownership from
 * the saved keys, and the manager pointer must be fetched again. Tests that need a house create a
 * World and fill its lists by hand.
 */
#include "house/catalogue/animal_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_data.h"
#include "house/catalogue/animal_sorter.h"
#include "house/catalogue/pet_numbers.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"
#include "house/world.h"

namespace {

using Pipwick::SavedData;

constexpr const char* MANAGER_SCENE = R"({"objects": [{"template": "AnimalManager"}]})";

class AnimalManagerTest : public house::testing::HouseFixture {
 protected:
  // Saved data has to be ready before the scene loads, because the manager's Awake reads the life
  // stages and may write numbers.
  AnimalManager* Launch() {
    SavedData::Init();
    LoadScene(MANAGER_SCENE, "Start");
    return AnimalManager::Instance();
  }
  // The save comes first so that the next Launch finds the values. ASSERT_TRUE needs a function
  // returning void, and on failure it leaves this helper but not the calling test.
  void Restart() {
    ASSERT_TRUE(SavedData::Save());
    RestartProcess();
  }
  static bool AnyKeyStartsWithNone() {
    // The kind-keyed and catalogue-keyed entries an unknown key would have produced.
    for (const char* key : {"None", "NoneNumber", "Nonex", "Nonez", "NoneHungerValue"})
      if (SavedData::HasKey(key)) return true;
    return false;
  }
};

TEST_F(AnimalManagerTest, ThePackagedCatalogueHasEveryPetOnceWithTheStarterCatFirst) {
  AnimalManager* manager = Launch();
  ASSERT_NE(manager, nullptr);
  AnimalManagerData* data = manager->Data();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(AnimalManagerData::Instance(), data);
  ASSERT_EQ(data->animalDict.size(), 31u);
  EXPECT_EQ(data->animalDict.front().Key, "cat");
  EXPECT_EQ(data->animalDict.front().Value.animalType, AnimalTypes::cat);
  std::set<AnimalTypes> kinds;
  for (const auto& e : data->animalDict) {
    kinds.insert(e.Value.animalType);
    EXPECT_EQ(e.Key, AnimalKindName(e.Value.animalType)) << "the packaged keys are the kind names";
    EXPECT_FALSE(e.Value.animalSprite.empty() || e.Value.babySprite.empty() || e.Value.eggSprite.empty()) << e.Key;
    // Comparing the two booleans checks both directions: polarBear must carry the mark and every
    // other entry must not. The next line ties being for sale to a price above 0 in the same way.
    EXPECT_EQ(e.Value.isChristmasPet, e.Key == "polarBear") << e.Key;
    EXPECT_EQ(e.Value.canBeBought, e.Value.price > 0) << e.Key;
    // Parents are named by catalogue key, so a misspelt one shows up here as a key without an
    // entry.
    if (e.Value.canBeMerged) {
      EXPECT_TRUE(data->ValueExists(e.Value.animalCombination.type1.name)) << e.Key;
      EXPECT_TRUE(data->ValueExists(e.Value.animalCombination.type2.name)) << e.Key;
    }
  }
  // With 31 entries in the list, 31 distinct kinds mean that no kind appears twice.
  EXPECT_EQ(kinds.size(), 31u);
  EXPECT_EQ(kinds.count(AnimalTypes::None), 0u);
  EXPECT_FALSE(data->GetValue("polarBear").canBeBought) << "the seasonal pet is given, not sold";
}

TEST_F(AnimalManagerTest, KeysEndWithAnyAndLookUpsAnswerCopiesOrTheEmptyEntry) {
  AnimalManager* manager = Launch();
  AnimalManagerData* data = manager->Data();
  const auto& keys = data->Keys();
  ASSERT_EQ(keys.size(), 32u);
  EXPECT_EQ(keys.front(), "cat");
  EXPECT_EQ(keys.back(), "any");
  // The 31 entries take positions 0 to 30, which puts "any" at 31. GetAnimalDictId searches the
  // entries themselves and so does not find it.
  EXPECT_EQ(data->GetIndex("any"), 31);
  EXPECT_EQ(data->GetIndex("cat"), 0);
  EXPECT_EQ(data->GetIndex("bunny"), 1);
  EXPECT_EQ(data->GetIndex("dog"), -1);
  EXPECT_EQ(manager->GetAnimalDictId("bunny"), 1);
  EXPECT_EQ(manager->GetAnimalDictId("any"), -1) << "\"any\" is no entry";
  EXPECT_EQ(*manager->GetKeyFromAnimalType(AnimalTypes::unicat), "unicat");
  EXPECT_FALSE(manager->GetKeyFromAnimalType(AnimalTypes::None).has_value());

  AnimalsData copy = manager->GetAnimalData("unicat");
  copy.price = 99999;
  EXPECT_NE(manager->GetAnimalData("unicat").price, 99999) << "look-ups hand out copies";
  AnimalsData none = manager->GetAnimalData("dog");
  EXPECT_EQ(none.animalType, AnimalTypes::None);
  EXPECT_EQ(none.price, 0);
  EXPECT_TRUE(none.animalSprite.empty());

  AnimalItem item;
  item.name = "unicat";
  EXPECT_EQ(item.Sprite(), "unicat_adult");
  EXPECT_EQ(manager->GetAnimalData(item).animalType, AnimalTypes::unicat);

  int raised = 0;
  // The listener holds raised by reference, so it must not be called after this test ends;
  // removing it below also proves that the token works.
  int token = AnimalManagerData::AddValuesUpdated([&] { ++raised; });
  data->OnValidate();
  EXPECT_EQ(raised, 1);
  AnimalManagerData::RemoveValuesUpdated(token);
  data->OnValidate();
  EXPECT_EQ(raised, 1);
}

TEST_F(AnimalManagerTest, KindNamesLookUpExactly) {
  struct Case {
    const char* text;
    int index;
    bool isName;
  };
  for (auto [text, index, isName] : std::initializer_list<Case>{{"cat", 2, true},
                                                                 {"None", 0, true},
                                                                 {"polarBear", 19, true},
                                                                 {"reindeer", 31, true},
                                                                 {"Cat", 0, false},
                                                                 {"polarbear", 0, false},
                                                                 {"", 0, false},
                                                                 {"dog", 0, false}}) {
    // An index of 0 is ambiguous: "None" and "dog" both give it. The optional from the second
    // look-up tells them apart, since it has a value for "None" alone of the two.
    EXPECT_EQ(AnimalData::GetAnimalKindIndexByString(text), index) << text;
    EXPECT_EQ(AnimalData::GetAnimalKindByString(text).has_value(), isName) << text;
  }
  EXPECT_STREQ(AnimalKindName(AnimalTypes::magicalGoat), "magicalGoat");
  EXPECT_STREQ(AnimalLifeTypeName(AnimalLifeTypes::Newborn), "Newborn");
}

TEST_F(AnimalManagerTest, TheFirstManagerLivesAcrossLoadsAndALaterCopyDestroysItself) {
  AnimalManager* first = Launch();
  // Added in memory without a saved life stage, so a rebuild from the saves would lose it. Finding
  // it after the second load shows that the first instance's list was left alone.
  first->AddOwnedAnimal("bunny");
  engine::SceneManager::LoadSceneFromText("Game", MANAGER_SCENE);
  Step();
  EXPECT_EQ(AnimalManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<AnimalManager>().size(), 1u);
  EXPECT_TRUE(first->IsAnimalOwned("bunny")) << "the owned list lives on with the first instance";
}

TEST_F(AnimalManagerTest, ASecondCatalogueIsRefusedWithAnError) {
  AnimalManager* manager = Launch();
  // FromJson parses without registering, so this succeeds beside the live catalogue and the
  // refusal comes from the Register call.
  auto second = AnimalManagerData::FromJson(R"({"animals": [{"key": "cat", "animalType": "cat", "price": 5}]})", "other");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->Register());
  EXPECT_TRUE(LogContains("Can't have multiple emoticon managers!"));
  EXPECT_EQ(AnimalManagerData::Instance(), manager->Data());
  EXPECT_FALSE(second->ValueExists("cat")) << "a refused catalogue answers nothing";
  // The name given to FromJson does not enter the cache, so Load goes looking for a resource
  // called "other".
  EXPECT_EQ(AnimalManagerData::Load("other"), nullptr) << "no such resource";
}

TEST_F(AnimalManagerTest, BadCatalogueEntriesAreSkippedByName) {
  // Two of the six entries remain. The second bunny repeats a key, "dog" and "None" both resolve
  // to kind index 0, and the fifth entry has no key. The sheep loses only its price.
  auto data = AnimalManagerData::FromJson(R"({"animals": [
      {"key": "bunny", "animalType": "bunny", "price": 100},
      {"key": "bunny", "animalType": "cow", "price": 7},
      {"key": "dog", "animalType": "dog"},
      {"key": "nothing", "animalType": "None"},
      {"animalType": "cow"},
      {"key": "sheep", "animalType": "sheep", "price": "cheap"}]})",
                                          "bad");
  // Bad entries and the missing cat are logged, yet a catalogue is returned; null is kept for text
  // that is no catalogue, as at the end of this test.
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->animalDict.size(), 2u);
  EXPECT_EQ(data->animalDict[0].Key, "bunny");
  EXPECT_EQ(data->animalDict[0].Value.price, 100) << "the first of a duplicate key stays";
  EXPECT_EQ(data->animalDict[1].Key, "sheep");
  EXPECT_EQ(data->animalDict[1].Value.price, 0) << "a field of the wrong shape keeps its default";
  EXPECT_TRUE(LogContains("duplicate key \"bunny\""));
  EXPECT_TRUE(LogContains("entry \"dog\" has no pet kind"));
  EXPECT_TRUE(LogContains("entry \"nothing\" has no pet kind"));
  EXPECT_TRUE(LogContains("entry 5 has no key"));
  EXPECT_TRUE(LogContains("bad has no \"cat\" entry"));
  // The array is never closed, so parsing fails and yields null instead of an exception.
  EXPECT_EQ(AnimalManagerData::FromJson("[1, 2", "broken"), nullptr);
  EXPECT_TRUE(LogContains("broken is not a catalogue"));
}

// An unknown key reads as kind None; the manager refuses it instead of reading or writing "None..." keys.
TEST_F(AnimalManagerTest, AnUnknownCatalogueKeyIsRefusedAndWritesNothing) {
  AnimalManager* manager = Launch();
  manager->SetAnimalNumber("dog", 4);
  EXPECT_EQ(manager->GetAnimalNumber("dog"), 0);
  EXPECT_EQ(manager->GetAnimalLifeType("dog"), -1);
  EXPECT_TRUE(LogContains("AnimalManager::SetAnimalNumber: \"dog\" is not in the catalogue"));
  EXPECT_EQ(PetNumbers::Allocate(AnimalTypes::None), -1);
  EXPECT_FALSE(AnyKeyStartsWithNone());
  // Handing out a number advances "AnimalId", so its absence shows that the refused allocation
  // used none up.
  EXPECT_FALSE(SavedData::HasKey("AnimalId"));

  // The entry "bunny" is of kind bunny, so its number is saved under "bunnyNumber".
  manager->SetAnimalNumber("bunny", 4);
  EXPECT_EQ(SavedData::GetInt("bunnyNumber", -1), 4);
  EXPECT_EQ(manager->GetAnimalNumber("bunny"), 4);
}

// The starter egg takes number 0. A second launch keeps it (0 is a number) and the next egg gets 1.
TEST_F(AnimalManagerTest, PetNumbersSurviveRestartsFromAFreshInstall) {
  AnimalManager* manager = Launch();
  EXPECT_EQ(manager->OwnedAnimalsCount(), 0) << "a fresh install owns nothing";
  EXPECT_EQ(manager->GetAnimalLifeType("cat"), -1);
  // What the house does for the starter egg, and the egg object for its life stage.
  EXPECT_EQ(PetNumbers::Allocate(AnimalTypes::cat), 0);
  // The bare kind name is the life-stage key, and a 0 there is enough for the next launch to list
  // the cat as owned.
  SavedData::SetInt("cat", 0);
  manager->AddOwnedAnimal("cat");
  // "AnimalId" holds the next number to give: 0 has been handed out, so it now reads 1.
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 1);

  Restart();
  manager = Launch();
  EXPECT_EQ(manager->ownedAnimals, std::vector<std::string>{"cat"});
  // Reading with a default of -1 tells a saved 0 from a missing key, which a default of 0 would
  // hide.
  EXPECT_EQ(SavedData::GetInt("catNumber", -1), 0) << "the cat keeps its number";
  EXPECT_EQ(manager->GetAnimalNumber("cat"), 0);
  EXPECT_EQ(PetNumbers::Allocate(AnimalTypes::bunny), 1) << "the next egg";
  SavedData::SetInt("bunny", 0);

  Restart();
  manager = Launch();
  // The list follows catalogue order, where cat is at 0 and bunny at 1.
  EXPECT_EQ(manager->ownedAnimals, (std::vector<std::string>{"cat", "bunny"}));
  EXPECT_EQ(SavedData::GetInt("catNumber", -1), 0);
  EXPECT_EQ(SavedData::GetInt("bunnyNumber", -1), 1);
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 2);
}

// An old save: an owned cat without a number, and a bunny number that "AnimalId" never counted.
TEST_F(AnimalManagerTest, AnOldSavesOwnedKindGetsANumberNoOtherPetHolds) {
  // The keys are written before any manager exists, so the first Launch meets them as the saves of
  // an earlier run.
  SavedData::Init();
  SavedData::SetInt("cat", 3);
  SavedData::SetInt("bunnyNumber", 4);
  SavedData::SetInt("sheep", 2);
  SavedData::SetInt("sheepNumber", 1);
  Restart();
  AnimalManager* manager = Launch();
  // The bunny has a number but no life stage, so it is not owned, though its number still counts
  // as taken.
  EXPECT_EQ(manager->ownedAnimals, (std::vector<std::string>{"cat", "sheep"}));
  // Numbers 1 and 4 are in use, so the cat gets 5, past the highest, and "AnimalId" moves on to 6.
  EXPECT_EQ(SavedData::GetInt("catNumber", -1), 5);
  EXPECT_EQ(SavedData::GetInt("sheepNumber", -1), 1) << "a saved number stays";
  EXPECT_EQ(SavedData::GetInt("bunnyNumber", -1), 4);
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 6);
  EXPECT_EQ(PetNumbers::Allocate(AnimalTypes::cow), 6);

  Restart();
  Launch();
  // The first launch saved "catNumber", so LoadAnimals now finds the key and allocates nothing.
  EXPECT_EQ(SavedData::GetInt("catNumber", -1), 5) << "allocated once";
}

TEST_F(AnimalManagerTest, OwnershipOperationsKeepOneEntryPerKey) {
  AnimalManager* manager = Launch();
  manager->AddOwnedAnimal("cat");
  manager->AddOwnedAnimal("cow");
  manager->AddOwnedAnimal("cat");
  EXPECT_EQ(manager->ownedAnimals, (std::vector<std::string>{"cat", "cow"}));
  manager->RemoveOwnedAnimal("cat");
  // The list operations do not consult the catalogue; a key that is not in the list is simply not
  // found, and nothing changes.
  manager->RemoveOwnedAnimal("zebra");
  EXPECT_EQ(manager->ownedAnimals, std::vector<std::string>{"cow"});
  EXPECT_FALSE(manager->IsAnimalOwned("cat"));
  EXPECT_EQ(manager->OwnedAnimalsCount(), 1);
}

TEST_F(AnimalManagerTest, AnAdultPolarBearAmongTheGrownPetsIsFound) {
  AnimalManager* manager = Launch();
  EXPECT_FALSE(manager->HasAdultPolarBear()) << "no house";
  auto* house = engine::GameObject::Create("World");
  World* world = house->AddComponent<World>();
  // Puts each pet into the house's list by hand, because that list is where HasAdultPolarBear
  // looks.
  auto pet = [&](AnimalTypes type, AnimalLifeTypes life) {
    auto* p = engine::GameObject::Create("Pet")->AddComponent<house::testing::StandInPet>();
    p->data.type = type;
    p->data.lifeType = life;
    world->animals.push_back(p);
    return p;
  };
  // Each of these two pets meets half of the condition: the right kind at the wrong stage, then
  // the right stage with the wrong kind.
  pet(AnimalTypes::polarBear, AnimalLifeTypes::Baby);
  pet(AnimalTypes::cat, AnimalLifeTypes::Adult);
  EXPECT_FALSE(manager->HasAdultPolarBear());
  auto* bear = pet(AnimalTypes::polarBear, AnimalLifeTypes::Adult);
  EXPECT_TRUE(manager->HasAdultPolarBear());
  // The test does not take the bear out of the house's list itself, so the search has to cope with
  // whatever a destroyed pet leaves there.
  engine::DestroyImmediate(bear->gameObject());
  EXPECT_FALSE(manager->HasAdultPolarBear()) << "a destroyed pet no longer counts";
}

TEST_F(AnimalManagerTest, AnIdentityTakesItsDefaultNumberFromTheHouseTable) {
  AnimalData data;
  data.Init(AnimalTypes::cow, AnimalLifeTypes::Newborn);
  EXPECT_EQ(data.id, 0) << "no house";
  World* world = engine::GameObject::Create("World")->AddComponent<World>();
  // The kind value is the position in this table: cow is 4 and so reads 40.
  world->animalIds = {0, 10, 20, 30, 40};
  data.Init(AnimalTypes::cow, AnimalLifeTypes::Egg);
  EXPECT_EQ(data.id, 40);
  EXPECT_EQ(data.type, AnimalTypes::cow);
  EXPECT_EQ(data.lifeType, AnimalLifeTypes::Egg);
  // Reusing the same object shows that Init resets the number first; otherwise the cow's 40 would
  // remain.
  data.Init(AnimalTypes::deer, AnimalLifeTypes::Egg);
  EXPECT_EQ(data.id, 0) << "past the table's end";
}

TEST_F(AnimalManagerTest, TheSorterDrawsLowerObjectsOverHigherOnes) {
  struct Case {
    float y;
    int order;
  };
  // The order falls as the height rises: 99 at -8, 75 at -4, 50 at 0 and 0 at 8.
  for (auto [y, order] : std::initializer_list<Case>{{-8, 99}, {0, 50}, {8, 0}, {-4, 75}})
    EXPECT_EQ(AnimalSorter::OrderForHeight(y), order) << y;
  // 5 lies halfway between 0 and 10, so the result lies halfway between 100 and 200.
  EXPECT_FLOAT_EQ(AnimalSorter::Remap(5, 0, 10, 100, 200), 150);

  auto* go = engine::GameObject::Create("Pet");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  go->AddComponent<AnimalSorter>();
  go->transform()->SetPosition({0, -8, 0});
  Step();
  EXPECT_EQ(sprite->sortingOrder, 99);
  auto* mesh = go->AddComponent<engine::MeshRenderer>();
  go->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(mesh->sortingOrder, 50) << "the mesh renderer comes first";
  // This 99 is left from the first step, when the object stood at -8. Had the sorter set both
  // renderers, the sprite would now read 50 as well.
  EXPECT_EQ(sprite->sortingOrder, 99);
}

}  // namespace
