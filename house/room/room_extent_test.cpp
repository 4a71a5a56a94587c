/*
 * Checks how the house sizes its room, drops trash and hands out gifts, by running a small JSON
 * scene frame by frame. Launch loads that scene and steps it once; the tests then call the house
 * directly, add pets or tap boxes, and compare both the live objects and the saved text. Saved
 * data is the shared state: a test that needs an earlier save writes it first and then calls
 * Launch(false), because the first frame already reads it. Objects start on a later frame than the
 * one that creates them, so many checks come after a Step.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/log.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "house/coins/coin_reward.h"
#include "house/room/gift_data.h"
#include "house/room/giftbox.h"
#include "house/room/trash_list.h"
#include "house/room_items/items_display.h"
#include "house/saveable.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"
#include "house/world.h"
#include "shell/input/touchable.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using house::testing::StandInPet;
using Pipwick::SavedData;

// A house with five trash kinds, the gift box, the coin spawner, two room items (the magic plant last),
// the clothes rack and the walls, under a narrow view (half view width 3).
constexpr const char* HOUSE = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [2, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"template": "SoundController"},
  {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
     "gameParent": {"ref": "parent"}, "ClothesRack": {"ref": "rack"}, "leftWall": {"ref": "left"}, "rightWall": {"ref": "right"},
     "templateGiftCoins": {"template": "GiftBox"}, "templateStarExplode": {"template": "StarExplode"},
     "templatesTrash": [{"template": "TrashApple"}, {"template": "TrashPaper"}, {"template": "TrashPuddle"},
                        {"template": "FloorCoin"}, {"template": "TrashSock"}]}],
   "children": [{"id": "parent", "name": "GameParent"},
                {"id": "rack", "name": "ClothesRack", "position": [-9, 1, 2.5], "active": false},
                {"id": "left", "name": "LeftWall"}, {"id": "right", "name": "RightWall"}]},
  {"template": "CoinSpawner"},
  {"name": "RoomItems", "components": [{"type": "ItemsDisplay",
     "roomItems": [{"name": "ToyBall", "item": {"ref": "ball"}}, {"name": "ToyMagicPlant", "item": {"ref": "plant"}}]}],
   "children": [{"id": "ball", "name": "ToyBall", "position": [-6, 0.36396724, 1]},
                {"id": "plant", "name": "ToyMagicPlant", "position": [5, 0.72793448, 2]}]}]})";

class RoomExtentTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    house::testing::RegisterStandIns();
  }
  // Pass false when the test has called SavedData::Init itself and stored values the house should
  // find as it starts. The aspect is set before the first Step so that the starting house already
  // sees the narrow view: orthographic size 5 times 0.6 gives 3.
  void Launch(bool initSave = true) {
    if (initSave) SavedData::Init();
    LoadScene(HOUSE, "Game");
    engine::Camera::main()->SetAspect(0.6f);  // half view width 3
    world = World::Instance();
    Step();  // the house starts: the saved room is loaded before the test acts on it
  }
  // Adds n grown pets to the house.
  void AddPets(int n) {
    // Adds n more pets rather than bringing the total to n, so a caller with a target count passes
    // the difference.
    for (int i = 0; i < n; ++i) world->animals.push_back(GameObject::Create("Pet")->AddComponent<StandInPet>());
  }
  // Searches the text of every entry in the log history, whatever its level, for a substring.
  // Tests that log more than once clear the history first, or an earlier entry could satisfy the
  // check.
  static bool Warned(const std::string& part) {
    for (auto& e : engine::Log::History())
      if (e.text.find(part) != std::string::npos) return true;
    return false;
  }
  Vector3 WallAt(const char* name) { return GameObject::Find(name)->transform()->localPosition(); }
  World* world = nullptr;
};

TEST_F(RoomExtentTest, TrashFallsMoreOftenWithMorePets) {
  Launch();
  struct Case {
    int pets;
    float seconds;
  };
  int added = 0;
  // The steps are uneven: the first two pets take off 60 seconds each, while 4 and 5 pets share
  // 480. The pets stay in the house between rows, so the counts must rise from row to row.
  for (auto [pets, seconds] : std::initializer_list<Case>{
           {0, 660}, {1, 600}, {2, 540}, {4, 480}, {5, 480}, {11, 360}, {20, 300}, {30, 240}}) {
    AddPets(pets - added);
    added = pets;
    EXPECT_EQ(world->GetTrashSpawnInterval(), seconds) << pets << " grown pets";
  }
}

TEST_F(RoomExtentTest, RandomTrashIsNeverTheFloorCoin) {
  Launch();
  // Gives the empty room its width of 8 on each side, with walls at -7 and 7, which are the x
  // limits checked below.
  world->ExtendRoom();
  std::set<int> kinds;
  // Many drops are needed because the final check wants two things: kind 3, the floor coin's place
  // in templatesTrash, must not appear, and each of 0, 1, 2 and 4 must appear at least once.
  for (int i = 0; i < 400; ++i) {
    auto record = world->DropRandomTrash();
    ASSERT_NE(record, nullptr);
    kinds.insert(record->type);
    EXPECT_GE(record->x, -7);
    EXPECT_LE(record->x, 7);
    EXPECT_GE(record->z, -2);
    EXPECT_LE(record->z, 1);
  }
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 4}));
  EXPECT_EQ(world->listTrash.list.size(), 400u);
  EXPECT_FALSE(SavedData::HasKey("TrashList")) << "a drop alone does not save";
}

TEST_F(RoomExtentTest, TheFirstDropComesOneIntervalAfterStartAndIsSavedAtOnce) {
  Launch();
  world->ExtendRoom();
  // With no pets the interval is 660 seconds, so the two waits bracket it: nothing may be saved at
  // 659.75, and one record must be there by 660.75. Quarter seconds are exact in binary, so the
  // long sum doesn't drift across the limit.
  StepSeconds(659.75, 0.25);
  EXPECT_FALSE(SavedData::HasKey("TrashList"));
  StepSeconds(1, 0.25);
  // The 5 is the number of trash kinds; a record whose type is outside 0 to 4 would be dropped
  // while reading.
  TrashList saved = TrashList::FromJson(SavedData::GetJSON("TrashList"), 5);
  ASSERT_EQ(saved.list.size(), 1u);
  const TrashData& t = *saved.list[0];
  EXPECT_NE(t.type, 3);
  EXPECT_EQ(t.coinAmount, 1);
  EXPECT_GE(t.x, -7);
  EXPECT_LE(t.x, 7);
  EXPECT_GE(t.z, -2);
  EXPECT_LE(t.z, 1);
  // The trash object carries the same record, so picking it up removes it from the saved list.
  auto* touchable = world->gameParent()->GetChild(0)->gameObject()->GetComponent<Touchable>();
  ASSERT_NE(touchable, nullptr);
  // Compares the shared pointers, not the values: an equal copy would fail here, since removal
  // depends on both sides holding the same record.
  ASSERT_EQ(touchable->trashData, world->listTrash.list[0]);
  // The floor rises with depth, so an object standing on it has y = z / 2.7475. At z = 1 that is
  // about 0.364, the height given to the ball in the scene.
  EXPECT_FLOAT_EQ(touchable->transform()->position().y, t.z / 2.7475f);
  touchable->Touch(nullptr);
  EXPECT_EQ(SavedData::GetJSON("TrashList"), R"({"list":[]})");
}

TEST_F(RoomExtentTest, TheListsAreWrittenInDeclaredOrderAndReadLeniently) {
  GiftList gifts;
  // The values follow the declared order of the members. The closing {} is the empty box
  // reference, which must not show up in the JSON.
  gifts.list.push_back(std::make_shared<GiftData>(GiftData{-3.5f, 0.25f, 1, 0, "ToyGarden", {}}));
  EXPECT_EQ(gifts.ToJson(), R"({"list":[{"x":-3.5,"z":0.25,"type":1,"coinAmount":0,"giftName":"ToyGarden"}]})");
  TrashList trash;
  trash.list.push_back(std::make_shared<TrashData>(TrashData{0.1f, -1.3f, 4, 1}));
  EXPECT_EQ(trash.ToJson(), R"({"list":[{"x":0.1,"z":-1.3,"type":4,"coinAmount":1}]})");

  struct Case {
    const char* text;
    size_t records;
    const char* warning;  // part of the one warning, or "" for none
  };
  // The rows go from harmless to unreadable: numbers as text and an extra member are accepted;
  // types 5 and -1 fall just outside the range and leave one record of three; an object in place
  // of a number costs only its own record; text that isn't a list gives no records. An object
  // without "list" is simply empty and needs no warning.
  for (auto c : std::initializer_list<Case>{
           {R"({"list":[{"x":"1.5","z":"0.5","type":"2","coinAmount":1,"extra":true}]})", 1, ""},
           {R"({"list":[{"x":1,"type":3},{"x":2,"type":5},{"x":3,"type":-1}]})", 1, "is not one of the 5 trash kinds"},
           {R"({"list":[{"x":{"a":1},"type":1},{"x":2,"type":0}]})", 1, "record 0 dropped"},
           {"not json", 0, "not a JSON object"},
           {R"({"list":5})", 0, "is not an array"},
           {"{}", 0, ""}}) {
    // Cleared for each row so that a warning from the row before can't pass for this one.
    engine::Log::ClearHistory();
    TrashList read = TrashList::FromJson(c.text, 5);
    EXPECT_EQ(read.list.size(), c.records) << c.text;
    if (*c.warning) EXPECT_TRUE(Warned(c.warning)) << c.text;
  }
  TrashList lenient = TrashList::FromJson(R"({"list":[{"x":"1.5","z":"0.5","type":"2","coinAmount":1,"extra":true}]})", 5);
  EXPECT_FLOAT_EQ(lenient.list[0]->x, 1.5f);
  EXPECT_EQ(lenient.list[0]->type, 2);

  engine::Log::ClearHistory();
  // Type 4 is the highest valid value and 5 the first invalid one. Dropping the middle record
  // closes the gap, so the coin gift, third in the text, is read back at index 1.
  GiftList outside = GiftList::FromJson(R"({"list":[{"type":4,"giftName":"a"},{"type":5},{"x":1,"type":0,"coinAmount":10}]})");
  ASSERT_EQ(outside.list.size(), 2u);
  EXPECT_EQ(outside.list[0]->giftName, "a");
  EXPECT_EQ(outside.list[1]->coinAmount, 10);
  EXPECT_TRUE(Warned("type 5 is not a gift box type"));
}

TEST_F(RoomExtentTest, ABrokenSavedListReadsAsEmptyAndIsNotWrittenOver) {
  // The broken texts must be stored before the launch, because the first frame loads the room from
  // them. Launch(false) then leaves out the second Init.
  SavedData::Init();
  SavedData::SetJSON("TrashList", "[broken");
  SavedData::SetJSON("GiftList", R"({"list":[{"type":9}]})");
  Launch(false);
  EXPECT_TRUE(world->ReadSavedTrash().list.empty());
  EXPECT_TRUE(World::ReadSavedGifts().list.empty());
  world->PlaceSavedGifts();
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<Giftbox>().size(), 0u);
  // The stored texts must come through loading, reading and placing unchanged. Had an empty list
  // been saved in their place, the player's old data would be lost for good.
  EXPECT_EQ(SavedData::GetJSON("TrashList"), "[broken");
  EXPECT_EQ(SavedData::GetJSON("GiftList"), R"({"list":[{"type":9}]})");
}

TEST_F(RoomExtentTest, AnEmptyRoomUnderANarrowViewAndItsWidening) {
  Launch();
  world->ExtendRoom();
  EXPECT_EQ(world->roomWidthLeft(), 8);
  EXPECT_EQ(world->roomWidthRight(), 8);
  // Each wall stands 1 inside the room's width: 8 gives x = -7 on the left and 7 on the right.
  EXPECT_EQ(WallAt("LeftWall"), (Vector3{-7, 2.1f, 5}));
  EXPECT_EQ(WallAt("RightWall"), (Vector3{7, 2.1f, 5}));
  // The sign of the argument picks the side and 5 is added to its distance: 20 makes the right
  // side 25, and -9 below makes the left side 14. The other side keeps its plain width of 8.
  world->ExtendRoomWidth(20);
  EXPECT_EQ(world->roomWidthRight(), 25);
  EXPECT_EQ(world->roomWidthLeft(), 8);
  EXPECT_EQ(WallAt("RightWall"), (Vector3{24, 2.1f, 5}));
  world->ExtendRoomWidth(-9);
  EXPECT_EQ(world->roomWidthLeft(), 14);
  EXPECT_EQ(world->roomWidthRight(), 8) << "every ExtendRoom recomputes from the candidates alone";
  EXPECT_EQ(WallAt("LeftWall"), (Vector3{-13, 2.1f, 5}));
  world->ExtendRoom();
  EXPECT_EQ(world->roomWidthLeft(), 8);
  EXPECT_EQ(WallAt("LeftWall"), (Vector3{-7, 2.1f, 5}));
}

TEST_F(RoomExtentTest, WhatStandsInTheRoomWidensIt) {
  Launch();
  // Recomputes before reading, so each expectation reflects what stands in the room at that
  // moment. The pair is left width, then right width.
  auto width = [&] {
    world->ExtendRoom();
    return std::make_pair(world->roomWidthLeft(), world->roomWidthRight());
  };
  auto place = [](const char* name, float x) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition({x, 0, 0});
    return go;
  };
  auto* shelf = place("Shelf", 0)->AddComponent<house::testing::StandInTrophies>();
  // The shelf reports its own extent instead of using its position. The right end gives 15 + 4 =
  // 19; the left end gives 3 + 4 = 7, which is less than the minimum of 8 and so changes nothing.
  shelf->minMax = {-3, 15};
  world->trophies = shelf;
  EXPECT_EQ(width(), std::make_pair(8.0f, 19.0f));
  auto* painting = place("Painting", -12)->AddComponent<house::testing::StandInPainting>();
  auto* gone = place("Gone", -30)->AddComponent<house::testing::StandInPainting>();
  gone->willDestroyFlag = true;
  // Only the painting at -12 may count, giving 12 + 4 = 16. The empty reference in the middle must
  // be skipped without ending the search, and the one about to be destroyed at -30 would otherwise
  // ask for 34.
  world->paintings = {painting, engine::Ref<engine::Component>(), gone};
  EXPECT_EQ(width(), std::make_pair(16.0f, 19.0f));
  auto* shirt = place("Shirt", 18)->AddComponent<house::testing::StandInFootballTrophies>();
  world->footballTrophies = shirt;
  EXPECT_EQ(width(), std::make_pair(16.0f, 19.0f)) << "an inactive shirt counts 0";
  // Once active, the shirt needs a wider margin than the other pieces: 18 + 6.5 = 24.5.
  shirt->active = true;
  EXPECT_EQ(width(), std::make_pair(16.0f, 24.5f));
  // Only a record is added, with no box object, so the width must come from the gift list itself:
  // 20 + 4 = 24.
  world->listGifts.list.push_back(std::make_shared<GiftData>(GiftData{-20, 0, 0, 10, "", {}}));
  EXPECT_EQ(width(), std::make_pair(24.0f, 24.5f));
  // The claim has to be stored before DisplayItems runs, so that the plant is among the items
  // shown when the width is taken.
  SavedData::SetInt("Item_ToyMagicPlant_claimed", 1);
  ItemsDisplay::instance()->DisplayItems();
  SavedData::SetInt("ClothesRackOwned", 1);
  EXPECT_EQ(width(), std::make_pair(24.0f, 24.5f)) << "the plant at 5 and the rack at −9 stay inside";
  EXPECT_TRUE(world->ClothesRack->activeSelf()) << "an owned rack is shown when the width is computed";
  engine::Camera::main()->SetAspect(3);  // half view width 15: the view asks for 12 each side
  // The gift at -20 would still hold the left side at 24 and hide the view's share. With it gone,
  // the view's 12 plus 4 gives 16, the same as the painting at -12.
  world->listGifts.list.clear();
  EXPECT_EQ(width(), std::make_pair(16.0f, 24.5f));
  // Without the trophies, nothing on the right reaches past the view, so its 16 finally shows
  // there too.
  world->trophies = nullptr;
  world->footballTrophies = nullptr;
  EXPECT_EQ(width(), std::make_pair(16.0f, 16.0f));
}

TEST_F(RoomExtentTest, ACoinGiftStandsInFrontAndDropsFiveFloorCoins) {
  Launch();
  // Only the x of the given position is used, and it is scattered by up to 0.4 either way: 2
  // becomes 1.6 to 2.4. The 9s for y and z are replaced by the front row's depth of -0.5 and the
  // floor height there.
  Giftbox* box = world->CreateGift(GiftboxType::Coins, true, {2, 9, 9}, true);
  ASSERT_NE(box, nullptr);
  Vector3 p = box->transform()->position();
  EXPECT_GE(p.x, 1.6f);
  EXPECT_LE(p.x, 2.4f);
  EXPECT_FLOAT_EQ(p.z, -0.5f);
  EXPECT_FLOAT_EQ(p.y, -0.5f / 2.7475f);
  EXPECT_EQ(box->giftCoinsAmount, 10);
  EXPECT_EQ(box->GetComponent<Touchable>()->giftBox.get(), box) << "a tap on the box opens it";
  EXPECT_EQ(box->transform()->parent(), world->gameParent());
  // The flag is 1 while a coin gift is standing and goes back to 0 when the box is opened, as
  // checked at the end.
  EXPECT_EQ(SavedData::GetInt("CoinGiftActive"), 1);
  GiftList saved = World::ReadSavedGifts();
  ASSERT_EQ(saved.list.size(), 1u);
  EXPECT_EQ(saved.list[0]->coinAmount, 10);
  EXPECT_FLOAT_EQ(saved.list[0]->x, p.x);
  // The look is switched on in the box's Start, which needs a frame to run.
  Step();
  EXPECT_TRUE(box->transform()->GetChild(0)->GetChild(0)->gameObject()->activeSelf()) << "the coins look";
  EXPECT_FALSE(box->transform()->GetChild(0)->GetChild(1)->gameObject()->activeSelf());
  StepSeconds(2);
  EXPECT_NEAR(box->scale, 1, 0.01f) << "grown in";
  // The pulse: between 1 and 1.08 of its depth scaling once a second, highest at t = 0.75 (mod 1).
  ASSERT_NE(box->scaleByZ.get(), nullptr);
  // The comparison is exact, so a frame has to land right on the peak. Half a second later the
  // time is 0.25 past a full second, the lowest point of the wave, where the multiplier is back at
  // its base.
  ASSERT_TRUE(StepUntil([] { return std::fmod(engine::Time::time(), 1.0) == 0.75; }));
  EXPECT_NEAR(box->scaleByZ->scaleMultiplier, 1.08f, 1e-5f);
  StepSeconds(0.5);
  EXPECT_NEAR(box->scaleByZ->scaleMultiplier, 1.0f, 1e-5f);

  // The log line looked for at the end must come from this tap alone.
  engine::Log::ClearHistory();
  box->Touched();
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<Giftbox>().size(), 0u);
  EXPECT_EQ(engine::FindObjectsOfType<CoinReward>().size(), 5u) << "five floor coins, not the ten of the box";
  EXPECT_EQ(SavedData::GetInt("CoinGiftActive"), 0);
  EXPECT_EQ(SavedData::GetJSON("GiftList"), R"({"list":[]})");
  EXPECT_TRUE(Warned("Added 5 coins to world"));
}

TEST_F(RoomExtentTest, AnItemGiftUnlocksTheNextFreeItemAndNothingWhenNoneIsLeft) {
  Launch();
  Giftbox* box = world->CreateGift(GiftboxType::ItemLevel, false, {}, true);
  ASSERT_NE(box, nullptr);
  // An item gift takes the first item in roomItems order that is neither claimed nor waiting in
  // another box. It stands at that item's place, with x scattered by up to 0.4 and z kept.
  EXPECT_EQ(box->giftData->giftName, "ToyBall");
  EXPECT_NEAR(box->transform()->position().x, -6, 0.4f);
  EXPECT_FLOAT_EQ(box->transform()->position().z, 1);
  EXPECT_NE(world->CreateGift(GiftboxType::ItemLevel, false, {}, true), nullptr) << "the plant";
  // Neither item is claimed yet, but both are named by standing boxes, so a third gift has nothing
  // left to give and no box is made.
  EXPECT_EQ(world->CreateGift(GiftboxType::ItemLevel, false, {}, true), nullptr) << "every item pending";
  EXPECT_EQ(World::ReadSavedGifts().list.size(), 2u);
  box->Touched();
  Step();
  // Opening claims the item under its own key and removes just that box's record; the plant's gift
  // stays saved.
  EXPECT_EQ(SavedData::GetInt("Item_ToyBall_claimed"), 1);
  EXPECT_TRUE(GameObject::Find("ToyBall")->activeSelf());
  ASSERT_EQ(World::ReadSavedGifts().list.size(), 1u);
  EXPECT_EQ(World::ReadSavedGifts().list[0]->giftName, "ToyMagicPlant");
}

TEST_F(RoomExtentTest, TheMachineGiftComesOnceAtTwoGrownPetsAndBringsTheMachine) {
  Launch();
  // The scene has no machine template, so it is set here, before the second pet makes the house
  // offer the machine.
  world->templateMatchingMachine = engine::Prefab::FromText(
      "Machine", R"({"objects": [{"name": "Machine", "position": [9, 1, 3], "components": [{"type": "StandInMachine"}]}]})");
  AddPets(1);
  Step(3);
  EXPECT_TRUE(World::ReadSavedGifts().list.empty());
  AddPets(1);
  // Several frames pass with two pets present, so a gift offered anew on each frame would show up
  // as more than one record.
  Step(3);
  GiftList saved = World::ReadSavedGifts();
  ASSERT_EQ(saved.list.size(), 1u) << "once";
  EXPECT_EQ(saved.list[0]->type, 2);
  EXPECT_LE(std::fabs(saved.list[0]->x), 0.4f);
  EXPECT_FLOAT_EQ(saved.list[0]->z, 1.5f);
  // Two separate keys are involved: this one is set when the gift appears, while "MatchingMachine"
  // is set only when the box is opened.
  EXPECT_EQ(SavedData::GetInt("MatchingMachineUnlocked"), 1);
  EXPECT_FALSE(world->IsMatchingMachineWorking());

  auto boxes = engine::FindObjectsOfType<Giftbox>();
  ASSERT_EQ(boxes.size(), 1u);
  boxes[0]->Touched();
  EXPECT_EQ(SavedData::GetInt("MatchingMachine"), 1);
  auto* machine = GameObject::Find("Machine");
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->transform()->parent(), world->gameParent());
  auto* saveable = machine->GetComponent<Saveable>();
  ASSERT_NE(saveable, nullptr);
  EXPECT_EQ(saveable->key, "MatchingMachine");
  // The saved position holds x and z, not y: the template's {9, 1, 3} is kept as {9, 3}.
  EXPECT_EQ(world->savedPositions.at("MatchingMachine"), (engine::Vector2{9, 3}));
  machine->GetComponent<house::testing::StandInMachine>()->isWorking = true;
  EXPECT_TRUE(world->IsMatchingMachineWorking());
  // The machine's position is recorded about once a second.
  machine->transform()->SetPosition({4, 1, 2});
  StepSeconds(0.5);
  // Half a second after the move the old place must still be recorded; after the second half the
  // new one, {4, 2}, replaces it.
  EXPECT_EQ(world->savedPositions.at("MatchingMachine"), (engine::Vector2{9, 3}));
  StepSeconds(0.5);
  EXPECT_EQ(world->savedPositions.at("MatchingMachine"), (engine::Vector2{4, 2}));
}

TEST_F(RoomExtentTest, TheClothesRackGiftIsGrantedOnceAndShowsTheRack) {
  Launch();
  world->InitClothesRackGift();
  // The repeated call must add no second record.
  world->InitClothesRackGift();
  GiftList saved = World::ReadSavedGifts();
  ASSERT_EQ(saved.list.size(), 1u);
  EXPECT_EQ(saved.list[0]->type, 3);
  // The box stands at the rack's own x of -9, scattered by up to 0.4, although the rack is still
  // hidden.
  EXPECT_NEAR(saved.list[0]->x, -9, 0.4f);
  EXPECT_EQ(SavedData::GetInt("ClothesRackUnlocked"), 1);
  world->TryInitClothesRack();
  EXPECT_FALSE(world->ClothesRack->activeSelf()) << "not owned yet";
  AddPets(1);
  // With a pet in the house but no hat on it, this call must leave the one existing gift as it is.
  world->TryInitClothesRack();
  EXPECT_EQ(World::ReadSavedGifts().list.size(), 1u) << "no pet wears a hat yet";
  Step();
  engine::FindObjectsOfType<Giftbox>()[0]->Touched();
  EXPECT_EQ(SavedData::GetInt("ClothesRackOwned"), 1);
  EXPECT_TRUE(world->ClothesRack->activeSelf());
}

TEST_F(RoomExtentTest, TheChristmasGiftCentresTheViewOnTheMagicPlant) {
  Launch();
  auto* tree = GameObject::Create("ChristmasTree")->AddComponent<house::testing::StandInChristmasTree>();
  // The plant must be claimed and on display before the tap, since its x of 5 is where the view is
  // to go.
  SavedData::SetInt("Item_ToyMagicPlant_claimed", 1);
  ItemsDisplay::instance()->DisplayItems();
  Giftbox* box = world->CreateGift(GiftboxType::ToyCar, false, {}, false);
  ASSERT_NE(box, nullptr);
  Step();
  EXPECT_TRUE(box->transform()->GetChild(0)->GetChild(5)->gameObject()->activeSelf()) << "the Christmas look";
  // The camera starts away from 0 to tell two results apart: centring on the plant gives 5, while
  // shifting by the plant's x would give 7.
  engine::Camera::main()->transform()->SetPosition({2, 0, -10});
  box->Touched();
  EXPECT_EQ(tree->giftsTouched, 1);
  EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().x, 5) << "on the plant, not moved by its x";

  tree->reward = ChristmasRewardType::Animal;
  engine::Camera::main()->transform()->SetPosition({-1, 0, -10});
  // The box is tapped before its first frame, so opening must not depend on Start having run.
  world->CreateGift(GiftboxType::ToyCar, false, {}, false)->Touched();
  EXPECT_EQ(tree->giftsTouched, 2);
  EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().x, -1) << "a pet reward does not move the view";
  EXPECT_TRUE(World::ReadSavedGifts().list.empty());
}

TEST_F(RoomExtentTest, SavedGiftsArePlacedTheLastOneLateAndTheDebugReplacementDoesNotDuplicate) {
  SavedData::Init();
  // The two literals join into one JSON text. It is stored before the launch because the saved
  // boxes are placed during the first frame.
  SavedData::SetJSON("GiftList", R"({"list":[{"x":3,"z":-0.5,"type":0,"coinAmount":10,"giftName":""},)"
                                 R"({"x":5,"z":2,"type":1,"coinAmount":0,"giftName":"ToyMagicPlant"}]})");
  Launch(false);  // the room loading places the saved gifts
  EXPECT_EQ(engine::FindObjectsOfType<Giftbox>().size(), 1u) << "the last one waits";
  StepSeconds(0.5);
  auto boxes = engine::FindObjectsOfType<Giftbox>();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1]->type, GiftboxType::ItemLevel);
  EXPECT_FLOAT_EQ(boxes[1]->transform()->position().x, 5) << "at its room item";
  EXPECT_EQ(boxes[1]->giftData->giftName, "ToyMagicPlant");

  // Replaces the boxes that stand in the house. The wait lets the late last box appear, so any
  // leftover would push the count above 2.
  world->DebugUnlockNextItem();
  StepSeconds(1);
  EXPECT_EQ(engine::FindObjectsOfType<Giftbox>().size(), 2u) << "the standing boxes went first";
}

TEST_F(RoomExtentTest, DebugTrashFallsInViewAndTheDebugCoinAtTheFarLeft) {
  Launch();
  world->DebugSpawnTrash();
  TrashList saved = world->ReadSavedTrash();
  ASSERT_EQ(saved.list.size(), 10u);
  for (auto& t : saved.list) {
    // The camera is at x = 2 with a half view width of 3, so the visible floor runs from -1 to 5.
    EXPECT_GE(t->x, -1);
    EXPECT_LE(t->x, 5);
    EXPECT_NE(t->type, 3);
  }
  GameObject* coin = world->CreateCoinInstance();
  ASSERT_NE(coin, nullptr);
  float x = coin->transform()->position().x;
  EXPECT_TRUE(x == -13 || x == -12) << x;
  saved = world->ReadSavedTrash();
  ASSERT_EQ(saved.list.size(), 11u);
  // The debug coin is appended to the same trash list, as kind 3, the floor coin that random trash
  // leaves out.
  EXPECT_EQ(saved.list.back()->type, 3);
  EXPECT_EQ(saved.list.back()->coinAmount, 1);

  // A saved record gets its object back as it was (the room loading's way), without joining the list.
  auto record = std::make_shared<TrashData>(TrashData{2, 0.5f, 4, 1});
  // The object must hold this very record and stand where it says, with y worked out from z. The
  // list stays at 11 because a loaded record is already in it.
  GameObject* shown = world->CreateTrashObject(record);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform()->position(), (Vector3{2, 0.5f / 2.7475f, 0.5f}));
  EXPECT_EQ(shown->GetComponent<Touchable>()->trashData, record);
  EXPECT_EQ(world->listTrash.list.size(), 11u);
  // Kind 7 has no entry among the five templates, so no object is made.
  EXPECT_EQ(world->CreateTrashObject(std::make_shared<TrashData>(TrashData{0, 0, 7, 1})), nullptr);
}

}  // namespace
