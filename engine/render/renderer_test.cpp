#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class RendererTest : public testing::EngineFixture {};

// A unit quad in the x-y plane facing the camera (-z), texture coordinates along x and y.
Mesh Quad() {
  Mesh m;
  m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  m.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m.triangles = {0, 1, 2, 2, 3, 0};
  return m;
}

TEST_F(RendererTest, MeshDerivesBoundsNormalsAndTangents) {
  Mesh m = Quad();
  m.RecalculateBounds();
  EXPECT_EQ(m.bounds.center, Vector3(0.5f, 0.5f, 0));
  EXPECT_EQ(m.bounds.size, Vector3(1, 1, 0));
  m.RecalculateNormals();
  ASSERT_EQ(m.normals.size(), 4u);
  for (auto n : m.normals) EXPECT_EQ(n, Vector3(0, 0, -1));
  m.RecalculateTangents();
  ASSERT_EQ(m.tangents.size(), 4u);
  for (auto t : m.tangents) EXPECT_EQ(t.direction, Vector3(1, 0, 0));
}

TEST_F(RendererTest, AMeshWithABadIndexDerivesNothing) {
  Mesh m = Quad();
  m.triangles = {0, 1, 7};
  EXPECT_FALSE(m.IsValid());
  m.RecalculateNormals();
  for (auto n : m.normals) EXPECT_EQ(n, Vector3::zero());
}

TEST_F(RendererTest, ARendererDrawsWhileEnabledOnAnActiveObject) {
  GameObject* go = Instantiate(R"({"objects": [{"name": "Shadow", "components": [
      {"type": "SpriteRenderer", "sprite": "shadow", "sortingOrder": 3}]}]})");
  auto* sprite = go->GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite, "shadow");
  EXPECT_EQ(sprite->sortingOrder, 3);
  EXPECT_TRUE(sprite->isVisible());
  sprite->SetEnabled(false);
  EXPECT_FALSE(sprite->isVisible());
  sprite->SetEnabled(true);
  go->SetActive(false);
  EXPECT_FALSE(sprite->isVisible());
}

}  // namespace
}  // namespace engine
