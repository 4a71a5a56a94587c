/*
 * Loads small scenes and checks after one frame what the mesh components wrote to the renderer and
 * the filter. One scene has data that fits, the other an index that points past its corners.
 */
#include "engine/render/renderer.h"
#include "shell/depth/custom_mesh_filter.h"
#include "shell/depth/mesh_rendered_layer.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::GameObject;

class MeshComponentsTest : public shell::testing::ShellFixture {};

TEST_F(MeshComponentsTest, AMeshIsBuiltFromTheSceneDataAndSortedIntoItsLayer) {
  GameObject* go = Instantiate(R"({"objects": [{"name": "Rug", "components": [{"type": "MeshFilter"},
      {"type": "MeshRenderer"}, {"type": "MeshRenderedLayer", "orderInLayer": -4},
      {"type": "CustomMeshFilter", "verts": [[-2, 0, 1], [-2, 0, 3], [2, 0, 3], [2, 0, 1]],
       "uvs": [[0, 0], [0, 1], [1, 1], [1, 0]], "tris": [0, 1, 2, 2, 3, 0]}]}]})");
  Step();
  EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->sortingOrder, -4);
  auto mesh = go->GetComponent<engine::MeshFilter>()->mesh;
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->vertices.size(), 4u);
  // The corners span x from -2 to 2 and z from 1 to 3, which puts the centre at (0, 0, 2) and
  // makes the size 4 by 2 with no height.
  EXPECT_EQ(mesh->bounds.center, engine::Vector3(0, 0, 2));
  EXPECT_EQ(mesh->bounds.size, engine::Vector3(4, 0, 2));
  ASSERT_EQ(mesh->normals.size(), 4u);
  // The order of the corners decides the side: the edges (0, 0, 2) and (4, 0, 2) of the first
  // triangle have a cross product with y = 2 x 4 = 8, so it points up. The reverse order would
  // point down.
  EXPECT_EQ(mesh->normals[0], engine::Vector3(0, 1, 0)) << "facing up";
  EXPECT_EQ(mesh->tangents.size(), 4u);
}

TEST_F(MeshComponentsTest, TrianglesThatNameNoCornerBuildNothing) {
  GameObject* go = Instantiate(R"({"objects": [{"name": "Rug", "components": [{"type": "MeshFilter"},
      {"type": "CustomMeshFilter", "verts": [[0, 0, 0], [0, 1, 0], [1, 1, 0], [1, 0, 0]],
       "uvs": [[0, 0], [0, 1], [1, 1], [1, 0]], "tris": [0, 1, 9, 2, 3, 0]}]}]})");
  Step();
  // Index 9 is out of range for 4 corners. The texture points do fit, so the index alone causes
  // the refusal, and the filter stays empty.
  EXPECT_FALSE(go->GetComponent<engine::MeshFilter>()->mesh);
  EXPECT_TRUE(LogContains("CustomMeshFilter: Rug has triangles or texture points that do not fit its corners"));
}

}  // namespace
