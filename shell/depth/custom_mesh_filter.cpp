/*
 * Checks the scene data on a new mesh before the mesh filter sees it, so a filter keeps what it
 * had when the data is refused.
 */
#include "shell/depth/custom_mesh_filter.h"

#include <memory>

#include "engine/content.h"
#include "engine/log.h"

void CustomMeshFilter::Start() {
  if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
  if (!meshFilter) {
    engine::Log::Warning("CustomMeshFilter: " + name() + " has no mesh filter");
    return;
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = verts;
  mesh->triangles = tris;
  mesh->uv = uvs;
  // Each corner needs its own texture point: 4 corners with 3 points are refused even if the
  // indices are all valid.
  if (!mesh->IsValid() || mesh->uv.size() != mesh->vertices.size()) {
    engine::Log::Warning("CustomMeshFilter: " + name() + " has triangles or texture points that do not fit its corners");
    return;
  }
  meshFilter->mesh = mesh;
  mesh->RecalculateBounds();
  // Normals come before tangents, which are worked out from them.
  mesh->RecalculateNormals();
  mesh->RecalculateTangents();
}

void CustomMeshFilter::Load(const engine::Values& v) {
  v.Get("meshFilter", meshFilter);
  v.Get("verts", verts);
  v.Get("uvs", uvs);
  v.Get("tris", tris);
}
