#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"

/// A quad whose corners come from the scene data: when it starts, it builds a mesh from `verts`, `tris`
/// and `uvs`, gives it to `meshFilter` and derives its bounds, normals and tangents. Data whose indices
/// name no corner builds nothing (one log line).
///
/// Content fields: "meshFilter" (the object's own when not set), "verts" (4 points), "uvs" (4), "tris" (6).
class CustomMeshFilter : public engine::Component {
 public:
  engine::Ref<engine::MeshFilter> meshFilter;
  std::vector<engine::Vector3> verts;
  std::vector<engine::Vector2> uvs;
  std::vector<int> tris;

  void Load(const engine::Values& values) override;
  void Start() override;
};
