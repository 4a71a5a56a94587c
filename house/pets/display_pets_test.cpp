#include <gtest/gtest.h>

#include <memory>

#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "house/pets/animal_controller.h"
#include "house/pets/fake_animal.h"
#include "house/pets/hat_fixes.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"

namespace {

using engine::GameObject;

class DisplayPetsTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    engine::ComponentRegistry::Register<house::testing::StandInToy>("StandInToy");
  }
};

// The music toy's double of a unicorn wears the unicorn skin and idles; with reactions not enabled a
// direction still shows the idle. A held touch that becomes a swipe asks the toy to let the pet go, once.
TEST_F(DisplayPetsTest, ADisplayPetShowsThePetsSkinAndIdles) {
  LoadScene(R"({"objects": [
    {"id": "toy", "name": "Toy", "components": [{"type": "StandInToy"}]},
    {"id": "double", "name": "Double", "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "Pet"},
      {"type": "FakeAnimal", "spineObj": {"ref": "double"}, "toy": {"ref": "toy"},
       "animsRef": [{"skeleton": "Pet", "animation": "WaveLeft"}, {"skeleton": "Pet", "animation": "Wave"},
                    {"skeleton": "Pet", "animation": "WaveRight"}],
       "idleAnimsRef": [{"skeleton": "Pet", "animation": "Idle"}]}]}]})");
  auto* fake = GameObject::Find("Double")->GetComponent<FakeAnimal>();
  auto* skeleton = GameObject::Find("Double")->GetComponent<engine::SkeletonAnimation>();
  auto* pet = GameObject::Create("Unicorn")->AddComponent<house::testing::StandInPet>();
  pet->data.type = AnimalTypes::unicorn;
  fake->ActivateWithData(pet);
  EXPECT_EQ(skeleton->skeleton()->skin().name, "unicorn");
  EXPECT_FALSE(fake->isInteracting);
  Step(10);
  EXPECT_EQ(skeleton->AnimationName(), "Idle");
  EXPECT_TRUE(skeleton->state()->GetCurrent(0)->loop);
  fake->PlayAnimation(AnimationDirection::Left);
  Step();
  EXPECT_EQ(skeleton->AnimationName(), "Idle");

  auto* toy = GameObject::Find("Toy")->GetComponent<house::testing::StandInToy>();
  auto finger = std::make_shared<PipTouch>(0.0f, 0.0f, nullptr);
  fake->OnTouch(finger);
  Step();
  EXPECT_EQ(toy->beginRemoveCalls, 0);
  finger->gesture = TouchGesture::Swipe;
  Step(3);
  EXPECT_EQ(toy->beginRemoveCalls, 1);
  EXPECT_EQ(fake->touch, nullptr);
}

// The bubble shooter's thrower binds its six ball animations to track 0 when created; its gesture lists
// stay empty, so a direction gives no animation.
TEST_F(DisplayPetsTest, TheThrowersSetBindsItsBallAnimations) {
  LoadScene(R"({"objects": [{"id": "thrower", "name": "Thrower", "components": [
    {"type": "SkeletonAnimation", "skeletonDataAsset": "Pet"},
    {"type": "AnimalController", "skeletonAnimation": {"ref": "thrower"}}]}]})");
  auto* set = GameObject::Find("Thrower")->GetComponent<AnimalController>();
  ASSERT_NE(set->controller, nullptr);
  EXPECT_EQ(set->MinigameBallHoldRight.refAni.animationName(), "MinigameBallHoldRight");
  EXPECT_EQ(set->MinigameBallThrowLeft.refAni.animationName(), "MinigameBallThrowLeft");
  for (const SpineAni* ani : {&set->MinigameBallAppearLeft, &set->MinigameBallHoldRight, &set->MinigameBallThrowRight})
    EXPECT_EQ(ani->ind, 0);
  EXPECT_EQ(set->controller->PlayAni(set->MinigameBallHoldRight, true)->animationName(), "MinigameBallHoldRight");
  EXPECT_FALSE(set->GetAnimByDirection(Direction::Right).refAni);
  EXPECT_FALSE(set->GetResponseAnimByDirection(Direction::Left).refAni);
}

// A hat's quad takes its picture's aspect at a height of 1.5; the flip fix turns exactly −1 into 1 after the
// frame's animation and leaves any other x scale alone.
TEST_F(DisplayPetsTest, HatsKeepTheirPicturesShapeAndAreNeverMirrored) {
  LoadScene(R"({"objects": [
    {"id": "hat", "name": "Hat", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "HatScaleFix", "mRend": {"ref": "hat"}}]},
    {"id": "named", "name": "Named", "components": [{"type": "MeshFilter"},
      {"type": "MeshRenderer", "material": {"name": "HatNamed", "mainTexture": "bunny"}}, {"type": "HatScaleFix", "mRend": {"ref": "named"}}]},
    {"name": "Flipped", "components": [{"type": "HatFlipFix"}]}]})");
  auto texture = std::make_shared<engine::Texture2D>(256, 128);
  GameObject::Find("Hat")->GetComponent<engine::MeshRenderer>()->material().mainTexture = texture;
  Step();
  engine::Vector3 s = GameObject::Find("Hat")->transform()->localScale();
  EXPECT_FLOAT_EQ(s.x, 3);
  EXPECT_FLOAT_EQ(s.y, 1.5f);
  EXPECT_FLOAT_EQ(s.z, 0);
  s = GameObject::Find("Named")->transform()->localScale();
  EXPECT_FLOAT_EQ(s.x, 1.2f);
  EXPECT_FLOAT_EQ(s.y, 1.5f);

  engine::Transform* flipped = GameObject::Find("Flipped")->transform();
  struct Case {
    float x, expected;
  };
  for (auto c : std::initializer_list<Case>{{-1, 1}, {-0.5f, -0.5f}, {1, 1}, {-2, -2}}) {
    flipped->SetLocalScale({c.x, 2, 3});
    Step();
    EXPECT_FLOAT_EQ(flipped->localScale().x, c.expected) << c.x;
    EXPECT_FLOAT_EQ(flipped->localScale().y, 2) << c.x;
    EXPECT_FLOAT_EQ(flipped->localScale().z, 3) << c.x;
  }
}

}  // namespace
