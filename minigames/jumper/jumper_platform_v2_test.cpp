#include "minigames/jumper/jumper_platform_v2.h"

#include <string>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "minigames/jumper/jumper_pools.h"
#include "engine/testing/engine_fixture.h"

namespace {

using engine::GameObject;

class JumperPlatformTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    engine::ComponentRegistry::Register<JumperPlatformV2>("JumperPlatformV2");
  }

  /// A collapsing platform of four pieces side by side (apart, so that they do not touch) and a collapse
  /// time of 2 s.
  JumperPlatformV2* MakeCollapsing() {
    std::string pieces, refs;
    for (int k = 0; k < 4; ++k) {
      pieces += std::string(k ? "," : "") + R"({"id": "p)" + std::to_string(k) + R"(", "position": [)" +
                std::to_string(2 * k - 3) + R"(, 0, 0], "components": [{"type": "Rigidbody2D", "isKinematic": true,
                "gravityScale": 0, "angularDrag": 0}, {"type": "BoxCollider2D"}]})";
      refs += std::string(k ? "," : "") + R"({"ref": "p)" + std::to_string(k) + R"("})";
    }
    GameObject* go = Instantiate(R"({"objects": [{"name": "Collapsing", "components": [{"type": "JumperPlatformV2",
        "isCollapsing": true, "collapseTime": 2, "spriteRend": {"ref": "sprite"}, "brokenParts": [)" + refs +
                                 R"(]}], "children": [{"id": "sprite", "components": [{"type": "SpriteRenderer",
        "sprite": "platform_collapsing"}]}, )" + pieces + "]}]}");
    return go ? go->GetComponent<JumperPlatformV2>() : nullptr;
  }
};

// Standing on a collapsing platform of four pieces and 2 s breaks piece k after (k + 1) × 0.5 s: it falls
// free, pushed down, turning counter-clockwise for odd k and clockwise for even k; when the time is up the
// owner hears of it once and the pet no longer stands on it. Reset makes every piece whole and in place.
TEST_F(JumperPlatformTest, ACollapsingPlatformBreaksPieceByPieceAndResets) {
  JumperPlatformV2* platform = MakeCollapsing();
  ASSERT_NE(platform, nullptr);
  ASSERT_EQ(platform->brokenParts.size(), 4u);
  EXPECT_FLOAT_EQ(platform->collapseTimeStart, 2);
  Step();  // nobody on it: nothing happens
  EXPECT_FLOAT_EQ(platform->collapseTime, 2);

  int collapsed = 0;
  platform->onCollapsed = [&](JumperPlatformV2& p) {
    EXPECT_EQ(&p, platform);
    ++collapsed;
  };
  platform->hasAnimal = true;
  std::vector<int> brokeAtFrame(4, -1);
  for (int frame = 1; frame <= 160; ++frame) {
    Step();
    for (size_t k = 0; k < 4; ++k)
      if (brokeAtFrame[k] < 0 && platform->isPartBroken[k]) brokeAtFrame[k] = frame;
  }
  EXPECT_EQ(brokeAtFrame, (std::vector<int>{32, 64, 96, 128}));  // 0.5, 1, 1.5 and 2 s of 1/64 s frames
  EXPECT_EQ(collapsed, 1);
  EXPECT_FALSE(platform->hasAnimal);
  for (size_t k = 0; k < 4; ++k) {
    engine::Rigidbody2D* part = platform->brokenParts[k].get();
    EXPECT_FALSE(part->isKinematic()) << k;
    EXPECT_LT(part->velocity().y, 0) << k;
    if (k % 2 == 1) EXPECT_GT(part->angularVelocity(), 0) << k;
    else EXPECT_LT(part->angularVelocity(), 0) << k;
  }

  platform->ResetPlatform();
  Step();
  EXPECT_FLOAT_EQ(platform->collapseTime, 2);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_FALSE(platform->isPartBroken[k]);
    EXPECT_TRUE(platform->brokenParts[k]->isKinematic());
    engine::Vector3 at = platform->brokenParts[k]->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, 2.0f * static_cast<float>(k) - 3) << k;
    EXPECT_FLOAT_EQ(at.y, 0) << k;
  }
}

// A platform goes back to its pool once: a second release only keeps it hidden, and the pool hands it out
// once. Made stable, it keeps no kind and shows the stable picture alone; reset for its next row it is again
// what its template made (the pool hands it out as a collapsing platform).
TEST_F(JumperPlatformTest, ReleaseOnceAndChangeToStable) {
  engine::ObjectPool<JumperPlatformV2> pool(
      [this]() -> JumperPlatformV2* { return MakeCollapsing(); },
      [](JumperPlatformV2* p) {
        p->gameObject()->SetActive(true);
        p->inPool = true;
      },
      [](JumperPlatformV2* p) {
        p->gameObject()->SetActive(false);
        p->inPool = false;
      });
  JumperPlatformV2* platform = pool.Get();
  platform->pool = &pool;
  platform->ReleaseFromPool();
  platform->ReleaseFromPool();
  EXPECT_FALSE(platform->gameObject()->activeSelf());
  EXPECT_FALSE(LogContains("ObjectPool::Release"));
  EXPECT_EQ(pool.Get(), platform);
  EXPECT_NE(pool.Get(), platform);

  platform->ChangePlatformToStable("platform_stable");
  EXPECT_FALSE(platform->isCollapsing);
  EXPECT_FLOAT_EQ(platform->collapseTime, 0);
  EXPECT_EQ(platform->spriteRend->sprite, "platform_stable");
  EXPECT_TRUE(platform->spriteRend->isVisible());
  for (const auto& part : platform->brokenParts) EXPECT_FALSE(part->gameObject()->activeInHierarchy());

  platform->ResetPlatform();
  EXPECT_TRUE(platform->isCollapsing);
  EXPECT_FLOAT_EQ(platform->collapseTime, 2);
  EXPECT_EQ(platform->spriteRend->sprite, "platform_collapsing");
  for (const auto& part : platform->brokenParts) EXPECT_TRUE(part->gameObject()->activeInHierarchy());
}

// The pools hand out platforms by kind, made from their templates under the parent and linked to their
// pool; a platform given back rests inactive and is handed out again, so taking and giving back a row's
// worth over and over makes no new ones. A kind without a template gives none, with a line.
TEST_F(JumperPlatformTest, PoolsHandOutPlatformsByKindAndReuseThem) {
  std::vector<engine::Prefab> templates;
  for (const char* kind : {"Stable", "Fake"})
    templates.push_back(engine::Prefab::FromText(
        kind, std::string(R"({"objects": [{"name": ")") + kind + R"(", "components": [{"type": "JumperPlatformV2",
        "isFake": )" + (std::string(kind) == "Fake" ? "true" : "false") + "}]}]}"));
  GameObject* parent = GameObject::Create("Platforms");
  JumperPools<JumperPlatformV2> pools;
  pools.Build(templates, parent->transform());

  JumperPlatformV2* fake = pools.Take(1);
  ASSERT_NE(fake, nullptr);
  EXPECT_TRUE(fake->isFake);
  EXPECT_TRUE(fake->inPool);
  EXPECT_EQ(fake->pool, pools.Pool(1));
  EXPECT_EQ(fake->transform()->parent(), parent->transform());
  fake->ReleaseFromPool();
  EXPECT_FALSE(fake->gameObject()->activeSelf());
  EXPECT_FALSE(fake->inPool);
  EXPECT_EQ(pools.Take(1), fake);
  EXPECT_TRUE(fake->gameObject()->activeSelf());

  for (int round = 0; round < 50; ++round) {
    std::vector<JumperPlatformV2*> row;
    for (int i = 0; i < 5; ++i) row.push_back(pools.Take(0));
    for (auto* p : row) p->ReleaseFromPool();
  }
  EXPECT_EQ(pools.Pool(0)->CountAll(), 5);

  EXPECT_EQ(pools.Take(4), nullptr);
  EXPECT_TRUE(LogContains("JumperPools::Take: no template 4"));
}

}  // namespace
