/*
 * Appends quads and triangle lists to a mesh and flattens an indexed mesh into a plain triangle
 * list, which lets a modifier rework it triangle by triangle.
 */
#include "engine/ui/vertex_helper.h"

#include <cmath>

namespace engine {

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  // Taken before the vertices are added, because indices count from the start of the whole mesh.
  int start = currentVertCount();
  for (const auto& v : quad) AddVert(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int i : indices_)
    if (i >= 0 && i < currentVertCount()) stream.push_back(vertices_[static_cast<size_t>(i)]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  int start = currentVertCount();
  for (const auto& v : stream) AddVert(v);
  // Seven vertices give two triangles; the seventh is stored but not indexed.
  for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3) AddTriangle(start + i, start + i + 1, start + i + 2);
}

}  // namespace engine
