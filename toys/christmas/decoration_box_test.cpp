/*
 * Exercises a DecorationBox built from inline content with slots for two kinds. Each test
 * instantiates BOX and takes the component from its root, then checks the counts and sprites of
 * the slots, the answer for kinds without a slot, or the stopping of decorations in flight. Saved
 * counts pass between box and tests through SavedData under "Calendar2022_decoration" plus the
 * kind, so a test must write them before it instantiates the box.
 */
#include "toys/christmas/decoration_box.h"

#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"
#include "toys/toys_components.h"

namespace {

using Pipwick::SavedData;

// A box with slots for kinds 1 and 2 under its second child, and a holder of decorations in flight.
const char* const BOX = R"({"objects": [{"name": "Box", "components": [{"type": "DecorationBox", "movingRewards": {"ref": "moving"}}],
  "children": [
    {"id": "moving", "name": "Moving"},
    {"name": "Slots", "children": [
      {"name": "Slot1", "components": [{"type": "UI.Image"},
        {"type": "BoxDecoration", "index": 1, "sprite": "star", "spritePlaceholder": "star_empty"}]},
      {"name": "Slot2", "components": [{"type": "UI.Image"},
        {"type": "BoxDecoration", "index": 2, "sprite": "bell", "spritePlaceholder": "bell_empty"}]}]}]}]})";

class DecorationBoxTest : public Pipwick::testing::FoundationFixture {
 protected:
  // The toy types go on top of the fixture's own, because BOX names both "UI.Image" and the toys'
  // components.
  void RegisterComponents() override {
    FoundationFixture::RegisterComponents();
    RegisterToysComponents();
  }
  void SetUp() override {
    FoundationFixture::SetUp();
    SavedData::Init();
  }
  static const std::string& SpriteOf(BoxDecoration* slot) { return slot->GetComponent<engine::Image>()->sprite; }
};

TEST_F(DecorationBoxTest, SlotsShowTheSavedCountsAndCountOnAtOnce) {
  // Only kind 2 has a saved count, so kind 1 shows what a missing entry gives: amount 0 and the
  // placeholder sprite.
  SavedData::SetInt("Calendar2022_decoration2", 3);
  engine::GameObject* go = Instantiate(BOX);
  ASSERT_NE(go, nullptr);
  Step();
  auto* box = go->GetComponent<DecorationBox>();
  ASSERT_EQ(box->decorations.size(), 2u);
  BoxDecoration* star = box->Slot(1);
  BoxDecoration* bell = box->Slot(2);
  ASSERT_NE(star, nullptr);
  ASSERT_NE(bell, nullptr);
  EXPECT_EQ(star->index, 1);
  EXPECT_EQ(star->amount, 0);
  EXPECT_EQ(SpriteOf(star), "star_empty");
  EXPECT_EQ(bell->amount, 3);
  EXPECT_EQ(SpriteOf(bell), "bell");

  star->AddAmount();
  // The default of -1 tells a missing entry from a saved one.
  EXPECT_EQ(SavedData::GetInt("Calendar2022_decoration1", -1), 1) << "saved at once";
  EXPECT_EQ(SpriteOf(star), "star_empty") << "the image waits for the next show";
  // Switching the slot off and on makes it show again, and that is when the sprite catches up with
  // the count of 1.
  star->gameObject()->SetActive(false);
  star->gameObject()->SetActive(true);
  EXPECT_EQ(SpriteOf(star), "star");
}

TEST_F(DecorationBoxTest, AKindWithoutASlotFindsNoneAndSaysSo) {
  engine::GameObject* go = Instantiate(BOX);
  ASSERT_NE(go, nullptr);
  auto* box = go->GetComponent<DecorationBox>();
  // These kinds lie just outside the two slots, on both sides, plus a negative one.
  for (int kind : {0, 3, -1}) {
    // Cleared for each kind, so the message found must come from this call.
    engine::Log::ClearHistory();
    EXPECT_EQ(box->Slot(kind), nullptr) << kind;
    EXPECT_TRUE(LogContains("DecorationBox::Slot: no slot for decoration kind " + std::to_string(kind)));
  }
}

TEST_F(DecorationBoxTest, RemoveTrashStopsAndHidesTheDecorationsInFlight) {
  engine::GameObject* go = Instantiate(BOX);
  ASSERT_NE(go, nullptr);
  auto* box = go->GetComponent<DecorationBox>();
  engine::GameObject* flying = engine::GameObject::Create("2");
  flying->transform()->SetParent(box->movingRewards->transform());
  // The flight would last 1.5 s. It is interrupted after 0.5 s, and the later wait brings the
  // total to 2 s, so a tween still alive would have reached x = 10.
  engine::Tweens::Move(flying->transform(), {10, 0, 0}, 1.5f);
  StepSeconds(0.5);
  box->RemoveTrash();
  engine::Vector3 stoppedAt = flying->transform()->position();
  StepSeconds(1.5);
  EXPECT_FALSE(flying->activeSelf());
  EXPECT_EQ(flying->transform()->position(), stoppedAt) << "the flight no longer moves it";
  EXPECT_LT(stoppedAt.x, 10);
}

}  // namespace
