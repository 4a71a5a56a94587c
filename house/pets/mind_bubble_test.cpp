/*
 * Runs the bubble of the "MindBubble" template in a small scene with a stock of vegetables and a
 * touch receiver. Each test calls the bubble's methods directly, lets frames pass where motion or
 * time matters, and reads back scale, type, icon and collider. The fixture reloads the scene and
 * advances one frame before each test, so tests begin with a started, hidden bubble. Frames last
 * 1/64 s.
 */
#include "house/pets/mind_bubble.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics2d/collider2d.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"
#include "house/world.h"

namespace {

using engine::GameObject;

// Records the touches a bubble hands on.
class TouchedBaby : public engine::Component, public ITouchReceiver {
 public:
  int touches = 0;
  void OnTouch(const PipTouchPtr&) override { ++touches; }
};

// The vegetable pictures are listed by `Vegetable` index and stop at the carrot, so a later
// vegetable can be in stock and still have no picture. The bubble has no parent, so it finds no
// owner when it starts.
constexpr const char* SCENE = R"({"objects": [
  {"name": "World", "components": [{"type": "World",
     "VegetableSprites": ["vegetable_Broccoli", "vegetable_Beetroot", "vegetable_Strawberry", "vegetable_Carrot"]}]},
  {"name": "Stock", "components": [{"type": "StandInVegetableStock"}]},
  {"id": "baby", "name": "Baby", "components": [{"type": "TouchedBaby"}]},
  {"template": "MindBubble", "id": "bubble", "name": "Bubble"}]})";

class MindBubbleTest : public house::testing::HouseFixture {
 protected:
  // The scene names these two components by string, so they must be registered before `LoadScene`
  // builds it.
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    engine::ComponentRegistry::Register<TouchedBaby>("TouchedBaby");
    engine::ComponentRegistry::Register<house::testing::StandInVegetableStock>("StandInVegetableStock");
  }
  void SetUp() override {
    HouseFixture::SetUp();
    LoadScene(SCENE, "Game");
    bubble = GameObject::Find("Bubble")->GetComponent<MindBubble>();
    stock = GameObject::Find("Stock")->GetComponent<house::testing::StandInVegetableStock>();
    icon = bubble->iconPlaceholder.get();
    // Lets the bubble's `Start` run now, so that its initial `Hide` lies behind the test.
    Step();
  }
  MindBubble* bubble = nullptr;
  house::testing::StandInVegetableStock* stock = nullptr;
  engine::SpriteRenderer* icon = nullptr;
};

TEST_F(MindBubbleTest, BubbleGrowsInToTwoAndShrinksOutAfterItsTime) {
  EXPECT_FALSE(bubble->IsShowing());
  EXPECT_FLOAT_EQ(bubble->transform()->localScale().x, 0);
  auto* collider = bubble->GetComponent<engine::BoxCollider2D>();
  EXPECT_FALSE(collider->enabled());

  bubble->Show(static_cast<int>(MindBubbleState::Happy));  // communicating: hides after the 3 s display time
  EXPECT_EQ(bubble->bubleType, MindBubbleType::Communicate);
  StepSeconds(2.5);
  EXPECT_TRUE(bubble->IsShowing());
  EXPECT_TRUE(collider->enabled());
  EXPECT_NEAR(bubble->transform()->localScale().x, 2, 0.001);
  // The total is now 3 s. Sums of 1/64 s are exact in binary, so the timer reaches the limit in
  // the 192nd frame without rounding error.
  StepSeconds(0.5);
  EXPECT_FALSE(bubble->IsShowing());
  StepSeconds(2);
  EXPECT_NEAR(bubble->transform()->localScale().x, 0, 0.001);
  EXPECT_FALSE(collider->enabled());
}

// The table pairs types that count time with types that ignore it: BabyEat given 2 s is still
// shown after 100 s, while AdultEat given 2 s is gone.
TEST_F(MindBubbleTest, DisplayTimeDependsOnTheType) {
  struct Case {
    MindBubbleState state;
    float customTime;
    MindBubbleType type;
    bool shownAfter100s;
  };
  for (auto c : std::initializer_list<Case>{{MindBubbleState::AdultEat, -1, MindBubbleType::AdultFeed, true},
                                            {MindBubbleState::AdultEat, 2, MindBubbleType::AdultFeed, false},
                                            {MindBubbleState::BabyEat, 2, MindBubbleType::Feed, true},
                                            {MindBubbleState::Growup, 0, MindBubbleType::GrowUp, true},
                                            {MindBubbleState::Heart, 0, MindBubbleType::Communicate, false}}) {
    bubble->Show(static_cast<int>(c.state), c.customTime);
    EXPECT_EQ(bubble->bubleType, c.type) << static_cast<int>(c.state);
    StepSeconds(100, 0.25);
    EXPECT_EQ(bubble->IsShowing(), c.shownAfter100s) << static_cast<int>(c.state);
    bubble->Hide();
  }
  // Sleepy and Poop keep the type the bubble had.
  bubble->Show(static_cast<int>(MindBubbleState::Growup));
  // The type left by the previous call, GrowUp, survives while the icon changes.
  bubble->Show(static_cast<int>(MindBubbleState::Sleepy), -1);
  EXPECT_TRUE(bubble->CanGrowUp());
  EXPECT_EQ(icon->sprite, "bubble_icon_Sleepy");
}

TEST_F(MindBubbleTest, GrowUpBubblePulsesAroundTwoWithinAQuarter) {
  bubble->Show(static_cast<int>(MindBubbleState::Growup));
  // Lets the grow-in from 0 settle, since its small scales would spoil the measured low.
  StepSeconds(3);
  // Both start outside the possible range, so the first sample replaces them.
  float low = 10, high = 0;
  for (int i = 0; i < 128; ++i) {  // two seconds, more than one pulse of 2π / 4 s
    Step();
    low = std::min(low, bubble->transform()->localScale().x);
    high = std::max(high, bubble->transform()->localScale().x);
  }
  // The target swings between 1.75 and 2.25; the smoothing follows it with a little less swing.
  EXPECT_GE(low, 1.75f);
  EXPECT_LE(high, 2.25f);
  // These two bounds prove that the bubble moves; a constant scale of 2 would pass the pair above.
  EXPECT_LT(low, 1.8f);
  EXPECT_GT(high, 2.2f);
}

TEST_F(MindBubbleTest, EmojiIconsFitNinetyPixels) {
  struct Case {
    MindBubbleEmoji emoji;
    // A factor of 0.5 means a longer side of 180 pixels, 0.75 one of 120.
    float scale;  // min(90 / height, 90 / width) of the packaged sprite
  };
  for (auto [emoji, scale] : std::initializer_list<Case>{{MindBubbleEmoji::Rocket, 0.5f}, {MindBubbleEmoji::Apple, 0.75f}}) {
    bubble->ShowEmoji(static_cast<int>(emoji));
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, scale) << static_cast<int>(emoji);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().y, scale);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().z, 0);
    EXPECT_EQ(bubble->bubleType, MindBubbleType::Communicate);
  }
  bubble->SetImage("not_in_the_table");
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1);
}

TEST_F(MindBubbleTest, FoodBubbleOffersVegetablesInStockAtHalfSize) {
  // The icon is drawn at random, so one call would prove little.
  for (int i = 0; i < 20; ++i) {
    bubble->Show(static_cast<int>(MindBubbleState::AdultEat), -1);
    EXPECT_EQ(icon->sprite, "bubble_icon_AdultEat") << "no stock: always the food";
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1);
  }
  stock->amounts[static_cast<int>(Vegetable::Carrot)] = 2;
  stock->amounts[static_cast<int>(Vegetable::Pineapple)] = 1;  // no picture configured: not offered
  int food = 0, carrots = 0;
  for (int i = 0; i < 200; ++i) {
    bubble->Show(static_cast<int>(MindBubbleState::AdultEat), -1);
    if (icon->sprite == "bubble_icon_AdultEat") {
      ++food;
      EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1);
    } else {
      EXPECT_EQ(icon->sprite, "vegetable_Carrot");
      EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 0.5f);
      ++carrots;
    }
  }
  EXPECT_EQ(food + carrots, 200);
  // Two candidates in 200 even draws give about 100 each with a standard deviation near 7, so a
  // count of 60 or fewer is more than five deviations away. Two carrots in stock do not make the
  // carrot likelier.
  EXPECT_GT(food, 60);
  EXPECT_GT(carrots, 60);
}

TEST_F(MindBubbleTest, TouchReachesTheEggOrNewbornItBelongsTo) {
  auto* baby = GameObject::Find("Baby")->GetComponent<TouchedBaby>();
  // A null touch is enough here, because the bubble passes it on without reading it.
  bubble->OnTouch(nullptr);
  EXPECT_EQ(baby->touches, 0) << "a bubble of no egg ignores touches";
  bubble->animalBaby = baby;
  bubble->OnTouch(nullptr);
  EXPECT_EQ(baby->touches, 1);
}

}  // namespace
