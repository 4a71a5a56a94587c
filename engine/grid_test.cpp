/*
 * Checks the grid's cell layout by hand-computed centres, both through a scaled and moved parent
 * and directly in local space.
 */
#include "engine/grid.h"

#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class GridTest : public testing::EngineFixture {};

TEST_F(GridTest, CellsAndWorldPositionsRoundTripThroughTheTransform) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({1, -2, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* object = GameObject::Create("Grid");
  // With false the local values are kept as they are, so the grid's origin lands at y = -2 + 2 *
  // 15 = 28 in the world.
  object->transform()->SetParent(parent->transform(), false);
  object->transform()->SetLocalPosition({0, 15, 0});
  Grid* grid = object->AddComponent<Grid>();
  grid->cellSize = {0.5f, 0.4f, 0.0f};

  struct Case {
    Vector3Int cell;
    Vector3 local;
  };
  // For cell (-5, 1), x is (-5 + 0.5) * 0.5 = -2.25 and y is 1 * 0.4.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{-5, 1, 0}, {-2.25f, 0.4f, 0}},  // odd rows half a cell to the right
      {{-4, 2, 0}, {-2.0f, 0.8f, 0}},
      {{3, -1, 0}, {1.75f, -0.4f, 0}},  // negative rows keep the parity
  };
  for (const Case& c : cases) {
    const Vector3 local = grid->CellToLocal(c.cell);
    EXPECT_FLOAT_EQ(local.x, c.local.x);
    EXPECT_FLOAT_EQ(local.y, c.local.y);
    const Vector3 world = grid->CellToWorld(c.cell);
    EXPECT_FLOAT_EQ(world.x, 1 + 2 * c.local.x);
    EXPECT_FLOAT_EQ(world.y, -2 + 2 * (15 + c.local.y));
    EXPECT_EQ(grid->WorldToCell(world), c.cell);
    // The parent's scale of 2 halves this offset to (0.15, -0.125) in local space, where cells are
    // 0.5 apart and rows 0.4.
    EXPECT_EQ(grid->WorldToCell(world + Vector3(0.3f, -0.25f, 0)), c.cell);  // off the centre, still inside
  }
}

TEST_F(GridTest, APointBetweenRowsGoesToTheNearestCentre) {
  Grid* grid = GameObject::Create("Grid")->AddComponent<Grid>();
  grid->cellSize = {1, 0.8660254f, 0};
  // Just above the gap between (0, 0) and its upper neighbours: the upper left (-1, 1) at (-0.5, 0.866).
  EXPECT_EQ(grid->LocalToCell({-0.3f, 0.55f, 0}), (Vector3Int{-1, 1, 0}));
  EXPECT_EQ(grid->LocalToCell({0.3f, 0.55f, 0}), (Vector3Int{0, 1, 0}));
  EXPECT_EQ(grid->LocalToCell({0.0f, 0.3f, 0}), (Vector3Int{0, 0, 0}));
  grid->cellSize.z = 2;
  // 2.2 / 2 = 1.1 rounds to depth 1.
  EXPECT_EQ(grid->LocalToCell({0, 0, 2.2f}).z, 1);
  EXPECT_FLOAT_EQ(grid->CellToLocal({0, 0, 1}).z, 2.0f);
}

}  // namespace
}  // namespace engine
