#include "house/items/item_food_box.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/input_feed.h"
#include "foundation/saved_data.h"
#include "house/pet_keys.h"
#include "house/pets/animal_ai.h"
#include "house/pets/animal_behaviour.h"
#include "house/pets/mind_bubble.h"
#include "house/testing/house_fixture.h"
#include "house/world.h"
#include "shell/input/input_manager.h"

namespace {

using engine::FingerEvent;
using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;
using Pipwick::SavedData;

// The house as the food box meets it: camera, interface with the packaged food box, touch routing, the
// needs manager, the floor and the packaged trash kinds.
constexpr const char* HOUSE = R"({"objects": [
  {"template": "SoundController"},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"name": "EventSystem", "components": [{"type": "UI.EventSystem"}]},
  {"id": "canvas", "name": "HouseCanvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.GraphicRaycaster"}],
   "children": [{"template": "FoodBox", "id": "foodBox"}]},
  {"name": "Input", "components": [{"type": "InputManager", "canvas": {"ref": "canvas"}, "gameType": "MainMap",
     "gameCamera": {"ref": "cam"}}]},
  {"id": "world", "name": "World",
   "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"}, "gameParent": {"ref": "parent"},
                   "templatesTrash": [{"template": "TrashApple"}, {"template": "TrashPaper"}, {"template": "TrashPuddle"},
                                      {"template": "FloorCoin"}, {"template": "TrashSock"}],
                   "animalIds": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]}],
   "children": [{"id": "parent", "name": "GameParent"}]},
  {"template": "AIManager"},
  {"name": "Floor", "tag": "Bottom", "layer": "Ground",
   "components": [{"type": "BoxCollider", "size": [200, 20, 20], "center": [0, -10, 0]}]}]})";

constexpr float PX = 108;  // pixels per world unit: 1080 pixels over 10 units
constexpr float CX = 960, CY = 540;
constexpr Vector2 BOX{160, 140};  // the packaged food box's place on the screen

class FoodBoxTest : public house::testing::HouseFixture {
 protected:
  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
    LoadScene(HOUSE, "Game");
    engine::Camera::main()->SetAspect(1920.0f / 1080);
    box = engine::GameObject::Find("FoodBox")->GetComponent<ItemFoodBox>();
    Step();
  }
  AnimalBehaviour* Spawn(AnimalTypes kind, Vector3 at) {
    SavedData::SetInt(PetKeys::FirstTimeAppear(static_cast<int>(kind)), 1);
    SavedData::SetInt(PetKeys::Number(kind), static_cast<int>(kind));
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("Animal"), at);
    auto* pet = go->GetComponent<AnimalBehaviour>();
    pet->initAs = kind;
    pet->forceInit = true;
    pet->InitStart();
    World::Instance()->animals.emplace_back(pet);
    Step(8);
    return pet;
  }
  // The screen point of the pet's touch collider (0.6 above its feet).
  static Vector2 ScreenOf(AnimalBehaviour* pet) {
    Vector3 p = pet->transform()->position();
    return {CX + p.x * PX, CY + (p.y + 0.6f) * PX};
  }
  static void Finger(FingerEvent::Kind kind, Vector2 at) { InputFeed::Push({kind, 0, at}); }
  // Keeps a pet walking on the spot, far from its target, so that it stays where the test put it.
  static void WalkInPlace(AnimalBehaviour* pet) {
    pet->SetState(AnimalState::Walking);
    pet->destination = {pet->transform()->position().x, pet->transform()->position().z};
    pet->runForce = 0;
  }
  ItemFoodBox* box = nullptr;
};

// The road of one event: hunger runs out, the bubble asks for food, the food box is dragged onto the
// pet, which stops and eats, and its third meal's dropping is saved in that frame.
TEST_F(FoodBoxTest, TheRoadOfOneEvent) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {2, 0, 1});
  AnimalAI* ai = pet->GetComponent<AnimalAI>();
  auto* bubble = dynamic_cast<MindBubble*>(pet->mindBubble.get());
  pet->trashFeedTimes = 2;  // two meals eaten since the last dropping
  pet->SetState(AnimalState::Waiting);
  pet->waitTime = 1000;

  // Hunger falls to 0 at a live tick; each tick at 0 shows the food bubble with an even chance.
  ai->foodMeter = 0.5f / 720;
  ai->meterUpdateTimer = 5;
  int ticks = 0;
  while (!bubble->IsShowing() && ticks < 40) {
    StepSeconds(5);
    ++ticks;
    EXPECT_FLOAT_EQ(ai->foodMeter, 0);
  }
  ASSERT_TRUE(bubble->IsShowing());
  EXPECT_EQ(bubble->bubleType, MindBubbleType::AdultFeed);
  EXPECT_EQ(bubble->iconPlaceholder->sprite, "bubble_icon_AdultEat");
  ai->meterUpdateTimer = 1000;  // no more ticks: the figures below are the meal's alone

  // The finger takes the box and drags it onto the walking pet, which stops for the food.
  Finger(FingerEvent::Kind::Down, BOX);
  Step();
  ASSERT_EQ(box->state, ItemState::Dragging);
  WalkInPlace(pet);
  Vector2 target = ScreenOf(pet);
  Finger(FingerEvent::Kind::Move, target);
  Step(2);
  EXPECT_EQ(pet->State, AnimalState::StopForFood);
  Vector2 at = engine::RectTransform::FrameOf(box->gameObject()).origin;
  EXPECT_NEAR(at.x, target.x, 0.01);
  EXPECT_NEAR(at.y, target.y, 0.01);

  // Let go over the pet: it eats, +0.4 at once and +0.4 when the meal ends.
  Finger(FingerEvent::Kind::Up, target);
  Step();
  EXPECT_EQ(pet->State, AnimalState::Eating);
  EXPECT_FLOAT_EQ(ai->foodMeter, 0.4f);
  EXPECT_EQ(box->state, ItemState::Returning);
  ASSERT_TRUE(StepUntil([&] { return pet->State != AnimalState::Eating; }, 2000));
  EXPECT_FLOAT_EQ(ai->foodMeter, 0.8f);
  ASSERT_EQ(World::Instance()->listTrash.list.size(), 1u);
  EXPECT_EQ(World::Instance()->listTrash.list.front()->type, 0);
  std::string saved = SavedData::GetJSON("TrashList");
  EXPECT_NE(saved.find("\"type\":0"), std::string::npos) << "the trash list is saved in the frame of the drop";
  EXPECT_EQ(box->state, ItemState::None) << "home again";
  Vector2 home = engine::RectTransform::FrameOf(box->gameObject()).origin;
  EXPECT_FLOAT_EQ(home.x, BOX.x);
  EXPECT_FLOAT_EQ(home.y, BOX.y);
}

TEST_F(FoodBoxTest, HoverStopsOnlyAWalkingPetAndTheLiftFeedsThePetThatCanEat) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {2, 0, 1});
  pet->SetState(AnimalState::Talking);  // not able to eat
  Finger(FingerEvent::Kind::Down, BOX);
  Step();
  Finger(FingerEvent::Kind::Move, ScreenOf(pet));
  Step(2);
  EXPECT_EQ(pet->State, AnimalState::Talking);
  Finger(FingerEvent::Kind::Up, ScreenOf(pet));
  Step();
  EXPECT_EQ(pet->State, AnimalState::Talking) << "a pet that cannot eat is not fed";
  EXPECT_EQ(box->state, ItemState::Returning);
  StepSeconds(0.375);
  EXPECT_EQ(box->state, ItemState::None);
}

TEST_F(FoodBoxTest, DraggingSwitchesEggCollidersOffAndCancelSendsTheBoxHome) {
  engine::GameObject* egg = engine::GameObject::Create("Egg");
  auto* collider = egg->AddComponent<engine::CircleCollider2D>();
  World::Instance()->babyAnimals.emplace_back(collider);
  Finger(FingerEvent::Kind::Down, BOX);
  Step();
  EXPECT_FALSE(collider->enabled());
  Finger(FingerEvent::Kind::Move, {800, 600});
  Step();
  box->CancelInteraction();
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(box->state, ItemState::Returning);
  EXPECT_EQ(box->touch, nullptr);
  StepSeconds(0.375);
  EXPECT_EQ(box->state, ItemState::None);
  box->CancelInteraction();  // at home: nothing
  EXPECT_EQ(box->state, ItemState::None);
}

TEST_F(FoodBoxTest, ADraggedBoxNearAScreenEdgePansTheCamera) {
  auto* cam = engine::Camera::main()->transform();
  World::Instance()->SetRoomWidthRight(40);  // room enough to pan into
  Finger(FingerEvent::Kind::Down, BOX);
  Step();
  Finger(FingerEvent::Kind::Move, {1920 - 64, 540});  // half-way into the right edge band
  Step();
  float before = cam->position().x;
  Step(64);  // one second at half speed: 8 units
  EXPECT_NEAR(cam->position().x - before, 8, 0.01);
}

}  // namespace
