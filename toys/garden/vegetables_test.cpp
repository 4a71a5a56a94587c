/*
 * Tests the vegetable stock and the bar that displays it. The stock tests replace or duplicate the
 * stock object and compare its counts with saved data, which is the only way counts pass from one
 * stock to the next. The bar tests change the stock or push finger events, step frames and then
 * read slots, pets and camera. Frames last 1/64 s, and expected places are worked out in pixels or
 * world units from the constants shared by the bar tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/engine.h"
#include "engine/input_feed.h"
#include "engine/ui/rect_transform.h"
#include "toys/garden/garden_testing.h"
#include "toys/garden/vegetables_controller.h"
#include "toys/garden/vegetables_ui.h"

namespace {

using engine::FingerEvent;
using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;
using Pipwick::SavedData;

// --- the stock ---

class VegetableStockTest : public toys::testing::GardenFixture {};

TEST_F(VegetableStockTest, TheStockLoadsEveryKindAndSavesAllNineAtAPause) {
  // The old stock has to be gone before the keys are written: it saves its own counts as it is
  // destroyed, which would overwrite them, and while it lives a new stock would remove itself.
  engine::Destroy(stock->gameObject());
  Step();
  SavedData::SetInt("Vegetable_Carrot", 4);
  SavedData::SetInt("Vegetable_Grape", 12);
  engine::Content::Instantiate(engine::Prefab::Load("VegetablesController"));
  stock = VegetablesController::Instance();
  ASSERT_TRUE(stock);
  EXPECT_EQ(VegetableStock::Instance(), stock) << "the pets' food bubble reads this stock";
  EXPECT_EQ(stock->GetVegetableAmount(Vegetable::Carrot), 4);
  EXPECT_EQ(stock->GetVegetableAmount(Vegetable::Grape), 12);
  EXPECT_EQ(stock->GetVegetableAmount(Vegetable::Broccoli), 0) << "a missing key counts 0";

  std::vector<std::tuple<Vegetable, int, int, float>> changes;
  engine::Subscription s = stock->OnVegetableAmountChange.Subscribe(
      [&](Vegetable v, int amount, int diff, Vector3 at) { changes.emplace_back(v, amount, diff, at.x); });
  // Tomato starts at 0, so adding -3 gives a count and a change of -3; Grape goes from 12 to 5, a
  // change of -7. The last tuple member is the x of the position.
  stock->AddVegetableAmount(Vegetable::Tomato, -3, {1, 2, 3});
  stock->SetVegetableAmount(Vegetable::Grape, 5, {});
  EXPECT_EQ(changes, (std::vector<std::tuple<Vegetable, int, int, float>>{{Vegetable::Tomato, -3, -3, 1.0f},
                                                                          {Vegetable::Grape, 5, -7, 0.0f}}))
      << "counts are not clamped";

  engine::Engine::SendApplicationPause(true);
  // In enumeration order: Carrot is fourth with its loaded 4, Tomato fifth with -3 and Grape
  // seventh with 5. The untouched kinds must be written as 0 too.
  const int expected[VEGETABLE_COUNT] = {0, 0, 0, 4, -3, 0, 5, 0, 0};
  for (int i = 0; i < VEGETABLE_COUNT; ++i) {
    std::string key = VegetablesController::SaveKey(static_cast<Vegetable>(i));
    EXPECT_TRUE(SavedData::HasKey(key)) << key;
    // The default of 99 tells a key that was not written from a saved 0.
    EXPECT_EQ(SavedData::GetInt(key, 99), expected[i]) << key;
  }
  EXPECT_EQ(VegetablesController::SaveKey(Vegetable::Beetroot), "Vegetable_Beetroot");
}

TEST_F(VegetableStockTest, ASecondStockRemovesItselfWithoutSavingAndTheFirstClearsTheInstanceWhenItGoes) {
  stock->AddVegetableAmount(Vegetable::Pepper, 2, {});
  // Live count and saved count differ on purpose: 7 surviving shows that the duplicate did not
  // save, and 2 appearing later shows that the registered stock did.
  SavedData::SetInt("Vegetable_Pepper", 7);  // as a run before left it; the live stock holds 2
  engine::Content::Instantiate(engine::Prefab::Load("VegetablesController"));
  Step();
  EXPECT_EQ(VegetablesController::Instance(), stock);
  EXPECT_EQ(SavedData::GetInt("Vegetable_Pepper", 0), 7) << "the duplicate wrote nothing as it went";
  EXPECT_EQ(engine::FindObjectsOfType<VegetablesController>().size(), 1u);

  engine::Destroy(stock->gameObject());
  Step();
  EXPECT_EQ(SavedData::GetInt("Vegetable_Pepper", 0), 2) << "the registered stock saves when it goes";
  EXPECT_EQ(VegetablesController::Instance(), nullptr);
  EXPECT_EQ(VegetableStock::Instance(), nullptr);
}

TEST_F(VegetableStockTest, AHouseSceneLoadedAgainHasAWorkingStock) {
  const char* scene = R"({"objects": [{"template": "VegetablesController"}]})";
  stock->AddVegetableAmount(Vegetable::Beetroot, 3, {});
  // No pause is sent here, so the 3 can reach the new stock only if the old one saves while its
  // scene is torn down. The second load repeats this with 3 + 1 = 4.
  LoadScene(scene, "Game");
  VegetablesController* again = VegetablesController::Instance();
  ASSERT_TRUE(again);
  EXPECT_NE(again, stock);
  EXPECT_EQ(again->GetVegetableAmount(Vegetable::Beetroot), 3);
  again->AddVegetableAmount(Vegetable::Beetroot, 1, {});
  LoadScene(scene, "Game");
  ASSERT_TRUE(VegetablesController::Instance());
  EXPECT_EQ(VegetablesController::Instance()->GetVegetableAmount(Vegetable::Beetroot), 4);
}

// --- the bar ---

constexpr float PX = 108;  // pixels per world unit
// The pixel where world x 0 and y 0 appear, half of 1920 × 1080, while the camera has not been
// panned.
constexpr float CX = 960, CY = 540;

class VegetableBarTest : public toys::testing::GardenFixture {
 protected:
  void SetUp() override {
    GardenFixture::SetUp();
    engine::Content::Instantiate(engine::Prefab::Load("VegetablesBar"), canvas->transform());
    bar = engine::FindObjectOfType<VegetablesUI>();
    // Lets the bar's Start subscribe to the stock and hide the empty slots before a test changes a
    // count.
    Step(2);
  }
  VegetableItemUI* Item(Vegetable v) const {
    for (auto& slot : bar->vegetables)
      if (slot.vegetable == v) return slot.vegetableItem.get();
    return nullptr;
  }
  static Vector2 ScreenOf(const engine::Component* c) { return engine::RectTransform::FrameOf(c->gameObject()).origin; }
  static Vector2 AnchoredOf(const engine::Component* c) { return c->GetComponent<engine::RectTransform>()->anchoredPosition; }
  // Aims 0.6 units above the pet's position: a pet at x 2, y 0 gives (960 + 216, 540 + 64.8) =
  // (1176, 604.8). It holds only while the camera is at its starting place.
  static Vector2 PetScreen(AnimalBehaviour* pet) {
    Vector3 p = pet->transform()->position();
    return {CX + p.x * PX, CY + (p.y + 0.6f) * PX};
  }
  static void Finger(FingerEvent::Kind kind, Vector2 at) { InputFeed::Push({kind, 0, at}); }
  /// Keeps a pet walking on the spot, far from its target, so that it stays where the test put it.
  static void WalkInPlace(AnimalBehaviour* pet) {
    pet->SetState(AnimalState::Walking);
    pet->destination = {pet->transform()->position().x, pet->transform()->position().z};
    pet->runForce = 0;
  }
  VegetablesUI* bar = nullptr;
};

TEST_F(VegetableBarTest, AHarvestShowsItsSlotAndSendsOneVegetableFlyingToTheBar) {
  for (auto& slot : bar->vegetables) EXPECT_FALSE(slot.vegetableItem->gameObject()->activeSelf()) << "a fresh stock: an empty bar";
  SavedData::SetString("ToyGardenData", "2;0;5");
  MakeBed();
  Step();
  TapBed();
  VegetableItemUI* carrot = Item(Vegetable::Carrot);
  EXPECT_TRUE(carrot->gameObject()->activeSelf());
  EXPECT_EQ(carrot->amountText->text, "1");
  std::vector<engine::GameObject*> flying;
  for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>())
    if (r->gameObject()->name() == "flying vegetable") flying.push_back(r->gameObject());
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_EQ(flying[0]->GetComponent<engine::SpriteRenderer>()->sprite, "vegetable_Carrot");
  Vector3 from = bed->renderers[1][4]->transform()->position();
  // The flight heads for the first slot in the bar's list, whichever kind was harvested, so the
  // target is not read from the carrot.
  Vector2 slot = ScreenOf(bar->vegetables.front().vegetableItem.get());
  // The reverse of the step from world to pixels in PetScreen, on the plane of z 0.
  Vector3 to{(slot.x - CX) / PX, (slot.y - CY) / PX, 0};
  // Measured after the tap's own frames. At linear speed only the distance covered between two
  // readings matters, so the flight need not be caught at its start.
  Vector3 p1 = flying[0]->transform()->position();
  Step(8);
  Vector3 p2 = flying[0]->transform()->position();
  EXPECT_NEAR(p2.x - p1.x, (to.x - from.x) / 4, 1e-3) << "linear: 8 frames are a quarter of the 0.5 s";
  EXPECT_NEAR(p2.y - p1.y, (to.y - from.y) / 4, 1e-3);
  StepSeconds(0.5);
  auto renderers = engine::FindObjectsOfType<engine::SpriteRenderer>();
  EXPECT_TRUE(std::none_of(renderers.begin(), renderers.end(),
                           [](auto* r) { return r->gameObject()->name() == "flying vegetable"; }))
      << "it goes once it has arrived";
  EXPECT_EQ(AnchoredOf(carrot).x, carrot->initialPos.x) << "its laid-out place is its return point";
  // 10 in from the bar's left edge plus 65, half of a slot 130 wide.
  EXPECT_FLOAT_EQ(AnchoredOf(carrot).x, 10 + 65) << "the only slot shown sits first in the row";
}

TEST_F(VegetableBarTest, AVegetableDraggedOntoAPetFeedsItAndComesHome) {
  stock->SetVegetableAmount(Vegetable::Carrot, 2, {});
  stock->SetVegetableAmount(Vegetable::Broccoli, 1, {});
  StepSeconds(1);  // the flying copies land and the slots take their places as return points
  VegetableItemUI* broccoli = Item(Vegetable::Broccoli);
  // The bar begins at 500; after its margin of 10 come the broccoli's 130 and a gap of 12, then
  // half the carrot's own width: 717.
  EXPECT_FLOAT_EQ(ScreenOf(Item(Vegetable::Carrot)).x, 500 + 10 + 130 + 12 + 65) << "the carrot sits second";
  Vector2 home = ScreenOf(broccoli);
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {2, 0, 1});
  Step(8);

  // Released over nothing: the stock stays.
  Finger(FingerEvent::Kind::Down, home);
  Step();
  ASSERT_EQ(broccoli->state, ItemState::Dragging);
  EXPECT_EQ(HeardSounds("Pop").size(), 1u);
  // Straight up from the slot and well to the left of the pet, which stands near x 1176, so the
  // release finds no pet.
  Finger(FingerEvent::Kind::Move, {home.x, 700});
  Step(2);
  Finger(FingerEvent::Kind::Up, {home.x, 700});
  Step();
  EXPECT_EQ(broccoli->state, ItemState::Returning);
  EXPECT_EQ(stock->GetVegetableAmount(Vegetable::Broccoli), 1);
  StepSeconds(0.5);
  EXPECT_EQ(broccoli->state, ItemState::None);

  // Held over the walking pet it stops it; let go there the pet eats and the stock loses one.
  Finger(FingerEvent::Kind::Down, home);
  Step();
  WalkInPlace(pet);
  // The finger went down exactly on the picture's pivot, so the stored offset is zero and the
  // picture itself ends up on this point.
  Vector2 target = PetScreen(pet);
  Finger(FingerEvent::Kind::Move, target);
  Step(2);
  EXPECT_EQ(pet->State, AnimalState::StopForFood);
  Finger(FingerEvent::Kind::Up, target);
  Step();
  EXPECT_EQ(pet->State, AnimalState::EatingVegetable);
  EXPECT_EQ(stock->GetVegetableAmount(Vegetable::Broccoli), 0);
  EXPECT_EQ(stock->GetVegetableAmount(Vegetable::Carrot), 2);
  EXPECT_FALSE(broccoli->gameObject()->activeSelf()) << "the last broccoli: its slot hides";
  // The state is None and not Returning, because hiding the slot kills the flight home that Drop
  // had just started and puts the item straight on its return point.
  EXPECT_EQ(broccoli->state, ItemState::None);
  Step(2);
  // 575, the place the broccoli had: hidden slots take no room in the row.
  EXPECT_FLOAT_EQ(ScreenOf(Item(Vegetable::Carrot)).x, 500 + 10 + 65) << "the carrot closes the gap";
}

TEST_F(VegetableBarTest, AVegetableDraggedNearTheRightEdgeScrollsTheHouse) {
  stock->SetVegetableAmount(Vegetable::Carrot, 1, {});
  StepSeconds(1);
  VegetableItemUI* carrot = Item(Vegetable::Carrot);
  Vector2 home = ScreenOf(carrot);
  Finger(FingerEvent::Kind::Down, home);
  Step();
  // 64 pixels inside the 128-pixel band at the right edge, so the house pans at half of the full
  // 16 units a second.
  Finger(FingerEvent::Kind::Move, {1856, 400});
  Step();
  // Read once the pan is running, so that the next step measures exactly one frame: 8 / 64 = 0.125
  // units.
  float x0 = camera->transform()->position().x;
  Step();
  // (1856 − (1920 − 128)) / 128 × 16 = 8 units a second.
  EXPECT_FLOAT_EQ(camera->transform()->position().x - x0, 8.0f / 64);
  Finger(FingerEvent::Kind::Up, {1856, 400});
  Step();
}

}  // namespace
