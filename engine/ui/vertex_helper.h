#pragma once

#include <cstdint>
#include <vector>

#include "engine/color32.h"
#include "engine/math.h"

namespace engine {

/// One vertex of an interface graphic's mesh: position in the graphic's own units (relative to its pivot),
/// colour and texture coordinate.
struct UIVertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
};

/// The mesh of an interface graphic while it is built: vertices and triangles (three indices each). A quad
/// is four vertices (bottom left, top left, top right, bottom right) and two triangles (0 1 2, 2 3 0).
class VertexHelper {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  /// Four vertices in the order above and the quad's two triangles.
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  /// The mesh as a triangle list: three vertices per triangle, so six per quad (0 1 2 2 3 0).
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  /// Appends a triangle list: every three vertices are one triangle.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

/// A component that changes the mesh of the interface graphic on its object each time the mesh is built
/// (`Graphic::BuildMesh`): a gradient, an outline. Only active, enabled modifiers are called, in
/// component order.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
