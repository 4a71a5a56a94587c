#include "engine/game_object.h"

#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class GameObjectTest : public testing::EngineFixture {};

// A component that removes its own object as soon as it is created (a second copy of a singleton).
struct SelfRemover : Component {
  void Awake() override { Destroy(gameObject()); }
  void OnEnable() override { enabledHookRan = true; }
  bool enabledHookRan = false;
};

TEST_F(GameObjectTest, AddingAComponentThatDestroysItsObjectOutsideAFrameIsSafe) {
  Ref<GameObject> go(GameObject::Create("Copy"));
  go->AddComponent<SelfRemover>();
  EXPECT_FALSE(go) << "destroyed at once outside a frame";
  Step();
}

}  // namespace
}  // namespace engine
