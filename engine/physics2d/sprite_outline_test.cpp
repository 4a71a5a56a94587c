#include "engine/physics2d/sprite_outline.h"

#include <algorithm>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class SpriteOutlineTest : public testing::EngineFixture {};

// The packaged "hat1" (200 × 150 pixels at 100 a unit): a brim 190 pixels wide along its bottom row and a
// cone 29 pixels wide at its top row. The fitted outline hugs those rows; the corners beside the cone's tip
// lie outside it.
TEST_F(SpriteOutlineTest, APolygonFitsTheVisiblePixelsOfASprite) {
  std::vector<Vector2> outline = SpriteOutline::Of("hat1");
  ASSERT_GE(outline.size(), 4u);
  float minX = 9, maxX = -9, minY = 9, maxY = -9, topMinX = 9, topMaxX = -9;
  for (Vector2 p : outline) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  for (Vector2 p : outline)
    if (p.y == maxY) {
      topMinX = std::min(topMinX, p.x);
      topMaxX = std::max(topMaxX, p.x);
    }
  EXPECT_FLOAT_EQ(minX, -0.95f);
  EXPECT_FLOAT_EQ(maxX, 0.96f);
  EXPECT_FLOAT_EQ(minY, -0.75f);
  EXPECT_FLOAT_EQ(maxY, 0.75f);
  EXPECT_FLOAT_EQ(topMinX, -0.14f);
  EXPECT_FLOAT_EQ(topMaxX, 0.15f);

  // Fitting replaces the object's polygon; queries see the new one in the same frame.
  auto* hat = GameObject::Create("Hat");
  hat->AddComponent<PolygonCollider2D>()->SetPoints({{5, 5}, {6, 5}, {6, 6}});
  PolygonCollider2D* fitted = SpriteOutline::FitNew(hat, "hat1");
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(hat->GetComponents<PolygonCollider2D>().size(), 1u);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.7f}), fitted);
  EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0.7f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 5.2f}), nullptr);
}

// Without a picture file the sprite's rectangle stands in; a sprite the table lacks gives no collider.
TEST_F(SpriteOutlineTest, ASpriteWithoutPixelsFitsItsRectangleAndAnUnknownOneNothing) {
  EXPECT_EQ(SpriteOutline::Of("cat"), (std::vector<Vector2>{{-0.6f, -0.75f}, {0.6f, -0.75f}, {0.6f, 0.75f}, {-0.6f, 0.75f}}));
  auto* object = GameObject::Create("Nothing");
  EXPECT_EQ(SpriteOutline::FitNew(object, "no such sprite"), nullptr);
  EXPECT_TRUE(object->GetComponents<PolygonCollider2D>().empty());
}

}  // namespace
}  // namespace engine
