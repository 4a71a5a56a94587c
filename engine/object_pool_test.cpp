#include "engine/object_pool.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

struct Pooled : Object {
  bool active = false;
};

class ObjectPoolTest : public testing::EngineFixture {
 protected:
  std::vector<std::shared_ptr<Pooled>> made;
  std::vector<std::string> calls;

  ObjectPool<Pooled> MakePool(int maxSize = 10000) {
    return ObjectPool<Pooled>(
        [this] {
          made.push_back(std::make_shared<Pooled>());
          calls.push_back("create");
          return made.back().get();
        },
        [this](Pooled* p) {
          p->active = true;
          calls.push_back("get");
        },
        [this](Pooled* p) {
          p->active = false;
          calls.push_back("release");
        },
        [this](Pooled*) { calls.push_back("destroy"); }, true, 10, maxSize);
  }
};

// An object given back is handed out again (the last one first) without a new one being made; the actions
// run once per take and per release.
TEST_F(ObjectPoolTest, ReleasedObjectsAreReusedLastInFirstOut) {
  auto pool = MakePool();
  Pooled* a = pool.Get();
  Pooled* b = pool.Get();
  EXPECT_TRUE(pool.Release(a));
  EXPECT_TRUE(pool.Release(b));
  EXPECT_FALSE(a->active);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_TRUE(a->active);
  EXPECT_EQ(pool.CountAll(), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"create", "get", "create", "get", "release", "release", "get", "get"}));
}

// A second release of a resting object is refused with a line and leaves one entry, so two takes give two
// different objects; null is refused too.
TEST_F(ObjectPoolTest, ADoubleReleaseIsRefused) {
  auto pool = MakePool();
  Pooled* a = pool.Get();
  ASSERT_TRUE(pool.Release(a));
  calls.clear();
  EXPECT_FALSE(pool.Release(a));
  EXPECT_FALSE(pool.Release(nullptr));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(LogContains("ObjectPool::Release: the object is already in the pool"));
  EXPECT_EQ(pool.CountInactive(), 1);
  Pooled* first = pool.Get();
  Pooled* second = pool.Get();
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a);
}

// Past the maximum a released object is destroyed instead of kept; an object destroyed elsewhere is never
// handed out; Clear destroys the resting ones.
TEST_F(ObjectPoolTest, TheMaximumAndObjectsDestroyedElsewhere) {
  auto pool = MakePool(1);
  Pooled* a = pool.Get();
  Pooled* b = pool.Get();
  pool.Release(a);
  calls.clear();
  pool.Release(b);
  EXPECT_EQ(calls, (std::vector<std::string>{"release", "destroy"}));
  EXPECT_EQ(pool.CountAll(), 1);

  made[0].reset();  // a goes with its scene
  EXPECT_EQ(pool.CountInactive(), 0);
  Pooled* c = pool.Get();
  EXPECT_EQ(c, made.back().get());
  EXPECT_EQ(made.size(), 3u);

  pool.Release(c);
  calls.clear();
  pool.Clear();
  EXPECT_EQ(calls, (std::vector<std::string>{"destroy"}));
  EXPECT_EQ(pool.CountInactive(), 0);
}

}  // namespace
}  // namespace engine
