#include "toys/play_objects/toy_xylophone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "house/pets/pet_hat.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::FingerEvent;
using engine::Vector3;

// The packaged xylophone stands at x 0, depth 1: eight bars 0.4 apart from x −1.4, 0.35 above its foot.
constexpr float FOOT_Y = 0.36396724f;
constexpr float BAR_Y = FOOT_Y + 0.35f;
float BarX(int bar) { return -1.4f + 0.4f * bar; }

class ToyXylophoneTest : public toys::testing::ToyFixture {
 protected:
  void SetUp() override {
    ToyFixture::SetUp();
    world->poofFX = engine::Prefab::Load("PoofFX");
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("ToyXylophone"), Vector3{0, FOOT_Y, 1});
    xylophone = go->GetComponent<ToyXylophone>();
    Step();
    engine::Audio::ClearHistory();
  }

  /// A grown cat that wears its saved hat.
  AnimalBehaviour* HattedCat(Vector3 at) {
    engine::Texture2D picture(8, 8);
    EXPECT_TRUE(engine::Files::WriteBytes(PetHat::FilePath(AnimalTypes::cat), picture.EncodeToPNG()));
    return SpawnPet(AnimalTypes::cat, at);
  }

  /// A cat dropped on the instrument, seated and handed to the display pet.
  AnimalBehaviour* PlayingCat() {
    AnimalBehaviour* cat = HattedCat({-4, 0, 1});
    engine::Vector2 s = Screen({0, FOOT_Y + 1.2f, 1});
    cat->SetState(AnimalState::GetBackUp);
    world->OnAnimalRelease(cat, std::make_shared<PipTouch>(s.x, s.y, camera));
    EXPECT_TRUE(StepUntil([&] { return xylophone->state == ToyState::Equipped; }, 200));
    engine::Audio::ClearHistory();
    return cat;
  }

  void Finger(FingerEvent::Kind kind, int finger, float x, float y = BAR_Y) {
    engine::InputFeed::Push({kind, finger, Screen({x, y, 1})});
    Step(2);
  }

  /// The notes heard since the last clear, in order.
  static std::vector<std::string> Notes() {
    std::vector<std::string> out;
    for (const auto& p : engine::Audio::History())
      if (p.clip.rfind("XylophoneNote_", 0) == 0) out.push_back(p.clip);
    return out;
  }

  std::string DisplayAnimation() const { return xylophone->fakeAnimal->spineObj->AnimationName(); }

  ToyXylophone* xylophone = nullptr;
};

// A dropped pet is replaced by the display pet once it has landed: the real pet hides, the display pet
// takes its look and hat, the drop target hides. Leaving (a swipe on the display pet) shows the real pet
// again, hides the double and its hat, and the pet walks on.
TEST_F(ToyXylophoneTest, TheDisplayPetPlaysForADroppedPetUntilItIsSwipedAway) {
  AnimalBehaviour* cat = PlayingCat();
  FakeAnimal* fake = xylophone->fakeAnimal.get();
  EXPECT_EQ(xylophone->equipType, EquipType::Force);
  EXPECT_FALSE(cat->gameObject()->activeSelf());
  EXPECT_TRUE(fake->gameObject()->activeSelf());
  EXPECT_EQ(fake->spineObj->skeleton()->skin().name, "cat");
  ASSERT_TRUE(xylophone->hat->activeSelf());
  EXPECT_EQ(xylophone->hat->GetComponentInChildren<engine::MeshRenderer>(true)->sharedMaterial, cat->hatMaterial);
  EXPECT_FALSE(xylophone->collideable->activeSelf());
  Vector3 seat = xylophone->toySnapPosition->transform()->position();
  EXPECT_FLOAT_EQ(fake->transform()->position().x, seat.x);
  EXPECT_FLOAT_EQ(fake->transform()->position().y, seat.y);

  Swipe({0, seat.y + 0.6f, 1}, 1.5f);
  EXPECT_EQ(xylophone->state, ToyState::Removing);
  EXPECT_TRUE(cat->gameObject()->activeSelf());
  EXPECT_FALSE(fake->gameObject()->activeSelf());
  EXPECT_FALSE(xylophone->hat->activeSelf());
  EXPECT_TRUE(xylophone->collideable->activeSelf());
  EXPECT_TRUE(Notes().empty()) << "a finger on the display pet plays no bar";
  EXPECT_TRUE(StepUntil([&] { return xylophone->state == ToyState::Empty; }, 300));
  EXPECT_EQ(cat->State, AnimalState::Walking);
}

// Each bar sounds once as a finger enters it: held, it does not repeat; slid across five bars, five notes in
// order (each at pitch 1 at its bar's x); a second finger on a bar the first still holds sounds nothing.
TEST_F(ToyXylophoneTest, EachBarSoundsOnceAsAFingerEntersIt) {
  PlayingCat();
  Finger(FingerEvent::Kind::Down, 0, BarX(0));
  Step(30);
  EXPECT_EQ(Notes(), std::vector<std::string>{"XylophoneNote_01"}) << "held for half a second: once";
  for (int bar = 1; bar < 5; ++bar) Finger(FingerEvent::Kind::Move, 0, BarX(bar));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"XylophoneNote_01", "XylophoneNote_02", "XylophoneNote_03",
                                               "XylophoneNote_04", "XylophoneNote_05"}));
  int bar = 0;
  for (const auto& p : engine::Audio::History()) {
    if (p.clip.rfind("XylophoneNote_", 0) != 0) continue;
    EXPECT_FLOAT_EQ(p.pitch, 1) << p.clip;
    EXPECT_NEAR(p.position.x, BarX(bar++), 1e-5) << p.clip;
  }

  engine::Audio::ClearHistory();
  Finger(FingerEvent::Kind::Down, 1, BarX(4));
  Step(10);
  EXPECT_TRUE(Notes().empty()) << "the bar is held by the first finger";
  Finger(FingerEvent::Kind::Move, 1, BarX(3));
  EXPECT_EQ(Notes(), std::vector<std::string>{"XylophoneNote_04"}) << "the second finger enters a free bar";
  Finger(FingerEvent::Kind::Move, 1, BarX(3), BAR_Y + 3);
  Finger(FingerEvent::Kind::Move, 1, BarX(3));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"XylophoneNote_04", "XylophoneNote_04"})) << "left and entered again";
  Finger(FingerEvent::Kind::Up, 0, BarX(4));
  Finger(FingerEvent::Kind::Up, 1, BarX(3));
  EXPECT_EQ(xylophone->touchList.size(), 0u);
}

// The display pet leans to the finger's side: beyond 0.3 units left or right of the instrument's middle it
// plays its left or right reaction, within them its middle one.
TEST_F(ToyXylophoneTest, TheDisplayPetLeansToTheFingersSide) {
  struct Case {
    int bar;
    const char* animation;
  };
  PlayingCat();
  for (auto [bar, animation] : std::initializer_list<Case>{{2, "WaveLeft"}, {3, "Wave"}, {4, "Wave"}, {5, "WaveRight"}}) {
    Finger(FingerEvent::Kind::Down, 0, BarX(bar));
    EXPECT_EQ(DisplayAnimation(), animation) << "bar at x " << BarX(bar);
    Finger(FingerEvent::Kind::Up, 0, BarX(bar));
    EXPECT_TRUE(StepUntil([&] { return DisplayAnimation() == "Idle"; }, 100)) << "the reaction plays once";
  }
}

// A pet that walked in just sits, itself, until the first tap: then the display pet takes over, and that
// tap plays its bar.
TEST_F(ToyXylophoneTest, APetThatWalkedInIsTakenOverByTheFirstTap) {
  AnimalBehaviour* cat = SpawnPet(AnimalTypes::cat, {-4, 0, 1});
  ASSERT_TRUE(BumpInto(cat, xylophone));
  ASSERT_TRUE(StepUntil([&] { return xylophone->state == ToyState::Equipped; }, 300));
  EXPECT_EQ(xylophone->equipType, EquipType::Auto);
  EXPECT_TRUE(cat->gameObject()->activeSelf());
  EXPECT_FALSE(xylophone->fakeAnimal->gameObject()->activeSelf());
  EXPECT_FALSE(xylophone->collideable->activeSelf());
  engine::Audio::ClearHistory();

  Finger(FingerEvent::Kind::Down, 0, BarX(6));
  EXPECT_EQ(xylophone->equipType, EquipType::Force);
  EXPECT_FALSE(cat->gameObject()->activeSelf());
  EXPECT_TRUE(xylophone->fakeAnimal->gameObject()->activeSelf());
  EXPECT_FALSE(xylophone->hat->activeSelf()) << "a pet without a hat: the double wears none";
  EXPECT_EQ(Notes(), std::vector<std::string>{"XylophoneNote_07"});
  Finger(FingerEvent::Kind::Up, 0, BarX(6));
}

// The drums are the same behaviour on their own scene data: a drum sounds its own clip once per entry.
TEST_F(ToyXylophoneTest, TheDrumsPlayTheirOwnNotes) {
  engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("ToyDrums"), Vector3{6, FOOT_Y, 1});
  auto* drums = go->GetComponent<ToyDrums>();
  ASSERT_NE(drums, nullptr);
  Step();
  AnimalBehaviour* cat = SpawnPet(AnimalTypes::cat, {3, 0, 1});
  engine::Vector2 s = Screen({6, FOOT_Y + 1.2f, 1});
  cat->SetState(AnimalState::GetBackUp);
  world->OnAnimalRelease(cat, std::make_shared<PipTouch>(s.x, s.y, camera));
  ASSERT_TRUE(StepUntil([&] { return drums->state == ToyState::Equipped; }, 200));
  engine::Audio::ClearHistory();
  Finger(FingerEvent::Kind::Down, 0, 6.8f, FOOT_Y + 0.5f);
  Step(10);
  std::vector<std::string> heard;
  for (const auto& p : engine::Audio::History()) heard.push_back(p.clip);
  EXPECT_EQ(heard, std::vector<std::string>{"DrumNote_03"});
}

}  // namespace
