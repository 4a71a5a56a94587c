/*
 * Checks that switching the babies' colliders reaches just the first circle collider below an egg,
 * works in both directions, and copes with a baby that has no collider at all.
 */
#include "house/world.h"

#include <gtest/gtest.h>

#include "engine/physics2d/collider2d.h"
#include "house/testing/house_fixture.h"

namespace {

using engine::GameObject;

class WorldNeedsTest : public house::testing::HouseFixture {};

TEST_F(WorldNeedsTest, EggCollidersGoOffWhileFoodIsDragged) {
  LoadScene(R"({"objects": [
    {"name": "World", "components": [{"type": "World"}]},
    {"name": "Egg", "components": [{"type": "Component"}], "children": [{"name": "Touch", "components": [{"type": "CircleCollider2D"}]},
                                 {"name": "Other", "components": [{"type": "CircleCollider2D"}]}]},
    {"name": "Bare", "components": [{"type": "Component"}]}]})");
  World* world = World::Instance();
  auto* egg = GameObject::Find("Egg");
  world->babyAnimals.emplace_back(egg->components().front().get());
  // This object has no collider, so it exercises the branch where the search finds nothing.
  world->babyAnimals.emplace_back(GameObject::Find("Bare")->components().front().get());
  // Collected before the switch, so the same two colliders are compared after each call.
  auto colliders = egg->GetComponentsInChildren<engine::CircleCollider2D>();
  ASSERT_EQ(colliders.size(), 2u);
  World::SetBabyCollidersActive(false);
  EXPECT_FALSE(colliders[0]->enabled());
  EXPECT_TRUE(colliders[1]->enabled()) << "only the first collider is the egg's touch collider";
  World::SetBabyCollidersActive(true);
  EXPECT_TRUE(colliders[0]->enabled());
}

}  // namespace
