#include "toys/play_objects/toy_clothes_rack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/files.h"
#include "engine/render/texture.h"
#include "house/coins/coin_spawner.h"
#include "house/hints/popup_hanger_hint.h"
#include "house/pets/pet_hat.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector3;
using Pipwick::SavedData;
using PopupState = PopupBase::PopupState;

// A rack standing at x 2, depth 1, its hook 2.4 above its foot, its press area over its lower 2.8 units and
// the hanger hint above it; a coin spawner in the room.
const char* RACK = R"({"objects": [{"id": "rack", "name": "Rack", "position": [2, 0.36396724, 1], "components": [
    {"type": "ToyClothesRack", "toy_type": "ClothesRack", "toySnapPosition": {"ref": "hook"}, "hat": {"ref": "hat"},
     "poofFx": {"template": "PoofFX"}, "hangerHint": {"ref": "hint"}, "useHoverFeedback": false}],
   "children": [
     {"id": "hook", "name": "Hook", "position": [0.5, 2.4, -0.05]},
     {"id": "hat", "name": "Hat", "active": false, "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]},
     {"id": "touch", "name": "Touch", "position": [0, 1.4, -0.1], "components": [{"type": "BoxCollider2D", "size": [2, 2.8]},
       {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "rack"}}]},
     {"template": "HangerHint", "id": "hint", "position": [0, 3.6, -0.1]}]}]})";

class ToyClothesRackTest : public toys::testing::ToyFixture {
 protected:
  void SetUp() override {
    ToyFixture::SetUp();
    engine::Content::Instantiate(engine::Prefab::Load("CoinSpawner"));
    rack = Instantiate(RACK, "Rack")->GetComponent<ToyClothesRack>();
    hint = rack->hangerHint.get();
    Step();  // the rack and the hint start
    engine::Audio::ClearHistory();
  }

  /// A grown pet of `kind` that wears the decorated hat saved for it.
  AnimalBehaviour* HattedPet(AnimalTypes kind, Vector3 at) {
    engine::Texture2D picture(8, 8);
    EXPECT_TRUE(engine::Files::WriteBytes(PetHat::FilePath(kind), picture.EncodeToPNG()));
    AnimalBehaviour* pet = SpawnPet(kind, at);
    EXPECT_NE(pet->hatMaterial, nullptr);
    return pet;
  }

  Vector3 Hook() const { return rack->toySnapPosition->transform()->position(); }
  static size_t Coins() { return CoinSpawner::instance()->spawnCoins.size(); }
  static size_t HeardCount(const std::string& clip) { return HeardSounds(clip).size(); }
  /// The rack's own drop sound (a dropped pet landing plays one at its own x).
  size_t HeardRackDrop() const {
    size_t n = 0;
    for (const Heard& h : HeardSounds("AnimalDrop")) n += h.x == rack->transform()->position().x;
    return n;
  }

  ToyClothesRack* rack = nullptr;
  PopupHangerHint* hint = nullptr;
};

// The whole road of one hat: taken at once (file gone, hint hidden), 2/3 s on the arc to the hook, 1 s of
// wiggle, then a poof, one coin 3 in front of the hook and the count; the rack is free on the next frame.
TEST_F(ToyClothesRackTest, AHattedPetsHatFliesToTheHookAndBecomesOneCoin) {
  AnimalBehaviour* pet = HattedPet(AnimalTypes::cat, {-2, 0, 1});
  std::shared_ptr<engine::Material> material = pet->hatMaterial;
  Drop(pet, rack);

  EXPECT_EQ(pet->hatMaterial, nullptr) << "the pet's hat goes when the rack takes it";
  EXPECT_FALSE(pet->hat->activeSelf());
  EXPECT_FALSE(engine::Files::Exists(PetHat::FilePath(AnimalTypes::cat)));
  EXPECT_EQ(rack->state, ToyState::Empty) << "the rack seats nobody";
  EXPECT_NE(pet->State, AnimalState::InToy);
  EXPECT_EQ(rack->localState, ToyClothesRack::LocalState::hatAnimateIn);
  EXPECT_TRUE(rack->hat->gameObject()->activeSelf());
  EXPECT_EQ(rack->hat->sharedMaterial, material) << "the rack's hat shows the pet's hat";
  EXPECT_EQ(HeardCount("HatTakeOff"), 1u);
  EXPECT_EQ(hint->state, PopupState::BeginHide);
  EXPECT_EQ(SavedData::GetInt("hats_hanger_used", 0), 0) << "the count comes when the hat disappears";

  Step(42);  // 42 frames of 1/64 s: 126/128 of the way
  EXPECT_EQ(rack->localState, ToyClothesRack::LocalState::hatAnimateIn);
  EXPECT_EQ(HeardRackDrop(), 0u);
  Step(1);
  EXPECT_EQ(rack->localState, ToyClothesRack::LocalState::hatWiggle);
  EXPECT_EQ(HeardRackDrop(), 1u);
  Vector3 hat = rack->hat->transform()->position();
  EXPECT_FLOAT_EQ(hat.x, Hook().x);
  EXPECT_FLOAT_EQ(hat.y, Hook().y);

  Step(63);  // the wiggle's last frame before 1 s
  EXPECT_TRUE(rack->hatActive);
  hat = rack->hat->transform()->position();
  EXPECT_LE(std::fabs(hat.x - Hook().x), (63.0f / 64 + 0.1f) / 10 * (63.0f / 64) + 1e-5f) << "the shake grows with time";
  EXPECT_FLOAT_EQ(hat.y, Hook().y);
  EXPECT_EQ(Coins(), 0u);
  Step(1);
  EXPECT_FALSE(rack->hatActive);
  EXPECT_FALSE(rack->hat->gameObject()->activeSelf());
  EXPECT_EQ(rack->hat->sharedMaterial, nullptr);
  EXPECT_EQ(HeardCount("AnimalEggAppear"), 1u);
  EXPECT_NE(engine::GameObject::Find("PoofFX"), nullptr);
  ASSERT_EQ(Coins(), 1u);
  Vector3 coin = CoinSpawner::instance()->spawnCoins[0]->transform()->position();
  EXPECT_LE(std::fabs(coin.x - hat.x), 1.0f) << "around the hat's x";
  EXPECT_LE(std::fabs(coin.z - (hat.z - 3)), 1.0f) << "around 3 in front of the hat";
  EXPECT_FLOAT_EQ(CoinSpawner::instance()->coinMaterial->bounciness(), 0.4f);
  EXPECT_EQ(CoinSpawner::ParseCoins(SavedData::GetString("GiftCoins")).size(), 1u);
  EXPECT_EQ(SavedData::GetInt("hats_hanger_used", 0), 1);
  EXPECT_EQ(rack->localState, ToyClothesRack::LocalState::coinAnimateOut);
  Step(1);
  EXPECT_EQ(rack->localState, ToyClothesRack::LocalState::empty);
}

// While a hat flies or wiggles the rack refuses the next: that pet keeps its hat and its file. Once the rack
// is empty again it takes it, and every hat gives exactly one coin.
TEST_F(ToyClothesRackTest, AHatOfferedWhileAnotherIsOnTheRackIsRefused) {
  AnimalBehaviour* cat = HattedPet(AnimalTypes::cat, {-2, 0, 1});
  AnimalBehaviour* bunny = HattedPet(AnimalTypes::bunny, {-4, 0, 1});
  Drop(cat, rack);
  for (int frames : {10, 40}) {  // flying, then wiggling
    Step(frames);
    Drop(bunny, rack);
    EXPECT_NE(bunny->hatMaterial, nullptr) << frames;
    EXPECT_TRUE(engine::Files::Exists(PetHat::FilePath(AnimalTypes::bunny))) << frames;
  }
  EXPECT_EQ(HeardCount("HatTakeOff"), 1u);
  Step(60);
  ASSERT_EQ(rack->localState, ToyClothesRack::LocalState::empty);
  Drop(bunny, rack);
  EXPECT_EQ(bunny->hatMaterial, nullptr);
  Step(120);
  EXPECT_EQ(Coins(), 2u);
  EXPECT_EQ(SavedData::GetInt("hats_hanger_used", 0), 2);
}

// The hint answers a hatless pet dropped on the rack and a press on the rack, but only while no hat was
// ever taken; a count that does not read as a number counts as none taken.
TEST_F(ToyClothesRackTest, TheHintShowsOnlyWhileNoHatWasTaken) {
  struct Case {
    const char* saved;  // "" for none
    PopupState expected;
  };
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-2, 0, 1});
  ASSERT_EQ(pet->hatMaterial, nullptr);
  for (auto [saved, expected] : std::initializer_list<Case>{
           {"", PopupState::BeginShow}, {"0", PopupState::BeginShow}, {"abc", PopupState::BeginShow}, {"1", PopupState::Inactive}}) {
    if (*saved) SavedData::SetString("hats_hanger_used", saved);
    hint->state = PopupState::CoolDown;
    Drop(pet, rack);
    EXPECT_EQ(hint->state, expected) << "hatless pet, saved " << saved;
    EXPECT_EQ(rack->localState, ToyClothesRack::LocalState::empty);

    hint->state = PopupState::CoolDown;
    engine::Vector2 s = Screen({2, 1.5f, 1});
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, s});
    Step();
    EXPECT_EQ(hint->state, expected) << "press, saved " << saved;
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, s});
    Step();
  }
  EXPECT_EQ(HeardCount("HatTakeOff"), 0u);
}

// The rack deletes the pet's hat picture when it takes the hat; a picture already gone is no failure.
TEST_F(ToyClothesRackTest, AHatWhosePictureIsAlreadyGoneStillBecomesACoin) {
  AnimalBehaviour* pet = HattedPet(AnimalTypes::cat, {-2, 0, 1});
  ASSERT_TRUE(engine::Files::Delete(PetHat::FilePath(AnimalTypes::cat)));
  engine::Log::ClearHistory();
  Drop(pet, rack);
  EXPECT_EQ(pet->hatMaterial, nullptr);
  Step(120);
  EXPECT_EQ(Coins(), 1u);
  EXPECT_EQ(SavedData::GetInt("hats_hanger_used", 0), 1);
  for (const auto& e : engine::Log::History()) EXPECT_NE(e.type, engine::LogType::Error) << e.text;
}

// Bumping into the rack does nothing: it never takes a pet through a contact.
TEST_F(ToyClothesRackTest, ContactsNeverSeatAPet) {
  AnimalBehaviour* pet = HattedPet(AnimalTypes::cat, {-2, 0, 1});
  engine::Collision contact;
  contact.gameObject = pet->gameObject();
  contact.collider = pet->myCollider.get();
  rack->OnCollisionEnter(contact);
  rack->OnCollisionStay(contact);
  rack->OnContactEnter(contact);
  Step();
  EXPECT_EQ(rack->state, ToyState::Empty);
  EXPECT_EQ(rack->localState, ToyClothesRack::LocalState::empty);
  EXPECT_NE(pet->hatMaterial, nullptr);
}

}  // namespace
