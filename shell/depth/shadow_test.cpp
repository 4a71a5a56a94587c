/*
 * Runs shadows through whole frame steps and checks where they stand, whether they show and what
 * remains after the target goes; one further test covers an object that mirrors a share of
 * another's movement. The fixture registers a fake room before each test, and the shadow looks up
 * its new parent there when it starts. Tests therefore step once before they check that parent or
 * rely on it.
 */
#include "shell/depth/shadow.h"

#include "engine/log.h"
#include "shell/depth/depth_test_support.h"
#include "shell/depth/mirror_target_movement.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ShadowTest : public shell::testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    room = GameObject::Create("World")->AddComponent<shell::testing::FakeRoom>();
    room->shadows = GameObject::Create("Shadows");
    HouseServices::Set(HouseServices::room, room);
  }
  // A pet with its shadow as a child, as the pet template lays it out.
  GameObject* Pet(bool withSprite) {
    return Instantiate(std::string(R"({"objects": [{"name": "Pet", "position": [2, 3, 4], "children": [
        {"name": "PetShadow", "components": [{"type": "Shadow", "offset": 0.1})") +
                       (withSprite ? R"(, {"type": "SpriteRenderer", "sprite": "shadow"})" : "") + "]}]}]}");
  }
  shell::testing::FakeRoom* room = nullptr;
};

TEST_F(ShadowTest, AShadowStandsOnTheFloorBelowItsTargetUnderTheShadowParent) {
  GameObject* pet = Pet(true);
  auto* shadow = engine::FindObjectOfType<Shadow>();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->target.get(), pet) << "its parent";
  EXPECT_TRUE(shadow->spriteExists);
  Step();
  EXPECT_EQ(shadow->transform()->parent(), room->shadows->transform());
  Vector3 at = shadow->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 2);
  // The floor rises by z / 2.7475: at z = 4 that is about 1.456, and the offset 0.1 makes it
  // 1.556. The pet's own y of 3 plays no part.
  EXPECT_FLOAT_EQ(at.y, 4 / 2.7475f + 0.1f);
  EXPECT_FLOAT_EQ(at.z, 4.01f) << "just behind the target";
  pet->transform()->SetPosition({-1, 0, 2});
  Step();
  EXPECT_FLOAT_EQ(shadow->transform()->position().x, -1);
  EXPECT_FLOAT_EQ(shadow->transform()->position().y, 2 / 2.7475f + 0.1f);
}

TEST_F(ShadowTest, TheSpriteShowsWhileTheTargetIsActiveAndHidesWhenItIsGone) {
  GameObject* pet = Pet(true);
  auto* shadow = engine::FindObjectOfType<Shadow>();
  Step();
  auto* sprite = shadow->GetComponent<engine::SpriteRenderer>();
  EXPECT_TRUE(sprite->isVisible());
  pet->SetActive(false);
  Step();
  EXPECT_FALSE(sprite->isVisible());
  pet->SetActive(true);
  Step();
  EXPECT_TRUE(sprite->isVisible());
  // Destroyed during a frame: the shadow is hidden in that same frame.
  struct Killer : engine::Component {
    engine::Ref<GameObject> victim;
    void Update() override {
      if (victim) engine::Destroy(victim.get());
    }
  };
  GameObject::Create("Killer")->AddComponent<Killer>()->victim = pet;
  Step();
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_NE(GameObject::Find("PetShadow"), nullptr) << "a shadow with a sprite stays";
}

TEST_F(ShadowTest, AShadowWithoutASpriteGoesWithItsTarget) {
  GameObject* pet = Pet(false);
  // After this step the shadow hangs under the shadow parent, so its later removal comes from its
  // own LateUpdate and not from being the pet's child.
  Step();
  ASSERT_NE(GameObject::Find("PetShadow"), nullptr);
  engine::Destroy(pet);
  Step();
  EXPECT_EQ(GameObject::Find("PetShadow"), nullptr);
}

TEST_F(ShadowTest, WithoutAHouseTheShadowStaysInPlaceAndFollowsTheFloorSlope) {
  // Takes back the room registered in SetUp before the shadow starts, so it finds no parent to
  // move to and stays the pet's child.
  HouseServices::Clear(HouseServices::room);
  GameObject* pet = Pet(true);
  Step();
  auto* shadow = engine::FindObjectOfType<Shadow>();
  EXPECT_EQ(shadow->transform()->parent(), pet->transform());
  EXPECT_FLOAT_EQ(shadow->transform()->position().y, 4 / 2.7475f + 0.1f);
}

TEST_F(ShadowTest, AMirrorFollowsAShareOfItsTargetsMovement) {
  LoadScene(R"({"objects": [{"id": "t", "name": "Camera", "position": [0, 0, 0]},
      {"name": "Backdrop", "position": [5, 1, 3], "components": [{"type": "MirrorTargetMovement", "target": {"ref": "t"},
       "weight": 0.5}]}]})");
  GameObject* camera = GameObject::Find("Camera");
  GameObject* backdrop = GameObject::Find("Backdrop");
  Step();
  EXPECT_EQ(backdrop->transform()->position(), Vector3(5, 1, 3)) << "a target at the origin has not moved";
  camera->transform()->SetPosition({4, -2, 0});
  Step();
  // Half of the camera's movement (4, -2, 0) is (2, -1, 0), which takes (5, 1, 3) to (7, 0, 3).
  EXPECT_EQ(backdrop->transform()->position(), Vector3(7, 0, 3));
  EXPECT_TRUE(LogContains("MirrorTargetMovement: target at (4, -2, 0) moved by (4, -2, 0)"));
  Step();
  EXPECT_EQ(backdrop->transform()->position(), Vector3(7, 0, 3)) << "no movement, no move";
}

}  // namespace
