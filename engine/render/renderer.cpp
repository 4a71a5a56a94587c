/*
 * Loads renderers and their materials from content and derives mesh data. The sprite and text
 * renderers run `Renderer::Load` first, which resolves the material through the same helper as
 * `ReadMaterials`, so a material object in content writes into the shared instance.
 * `Renderer::material` splits a copy off from it. The mesh part works from vertices and triangles,
 * and tangents also build on the normals already present, so recalculate normals first after the
 * shape changes.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/content.h"

namespace engine {

namespace {

// One material of content: a shared material's name, or an object that also sets the shared one's values.
std::shared_ptr<Material> ReadMaterial(const Values& v, const nlohmann::json& m, const std::string& field) {
  if (m.is_string()) return Material::Shared(m.get<std::string>());
  if (m.is_object() && m.value("name", nlohmann::json()).is_string()) {
    auto shared = Material::Shared(m["name"].get<std::string>());
    if (m.contains("mainTexture") && m["mainTexture"].is_string()) shared->mainTextureName = m["mainTexture"];
    // Values that are absent or unreadable stay as they are on the shared material, including what
    // an earlier entry set.
    Vector2 scale;
    if (m.contains("mainTextureScale") && v.Read(m["mainTextureScale"], scale)) shared->mainTextureScale = scale;
    return shared;
  }
  Log::Warning("Content: " + field + " has an unexpected value: " + m.dump());
  return nullptr;
}

}  // namespace

bool ReadMaterials(const Values& v, const char* key, std::vector<std::shared_ptr<Material>>& out) {
  if (!v.Has(key)) return false;
  const auto& list = v.Raw()[key];
  if (!list.is_array()) {
    Log::Warning(std::string("Content: ") + key + " is not a list of materials: " + list.dump());
    return false;
  }
  // Cleared only once the field is known to be a list, so an empty list gives an empty `out` and
  // true.
  out.clear();
  for (const auto& m : list)
    if (auto material = ReadMaterial(v, m, std::string(key) + " entry")) out.push_back(std::move(material));
  return true;
}

void Renderer::Load(const Values& v) {
  v.Get("sortingOrder", sortingOrder);
  if (!v.Has("material")) return;
  if (auto material = ReadMaterial(v, v.Raw()["material"], "Renderer.material")) sharedMaterial = std::move(material);
}

Material& Renderer::material() {
  // The copy is recognised by its address. Assigning another material to `sharedMaterial` makes
  // the addresses differ, and the next call copies that one.
  if (!sharedMaterial || sharedMaterial.get() != own_material_) {
    sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    own_material_ = sharedMaterial.get();
  }
  return *sharedMaterial;
}

void SpriteRenderer::Load(const Values& v) {
  Renderer::Load(v);
  v.Get("sprite", sprite);
  v.Get("color", color);
  v.Get("flipX", flipX);
}

void TextMesh::Load(const Values& v) {
  Renderer::Load(v);
  v.Get("text", text);
  v.Get("fontSize", fontSize);
  v.Get("color", color);
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  Vector3 lo = vertices.front(), hi = vertices.front();
  for (const Vector3& p : vertices) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  bounds.center = (lo + hi) * 0.5f;
  bounds.size = hi - lo;
}

bool Mesh::IsValid() const {
  if (triangles.size() % 3 != 0) return false;
  return std::all_of(triangles.begin(), triangles.end(),
                     [&](int i) { return i >= 0 && static_cast<size_t>(i) < vertices.size(); });
}

namespace {
Vector3 Normalized(Vector3 v) {
  float m = v.Magnitude();
  return m > 1e-12f ? v / m : Vector3::zero();
}
}  // namespace

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  // The arrays are indexed without checks below, so a mesh with a bad index stops here with zero
  // normals.
  if (!IsValid()) return;
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // The cross product's length is twice the triangle's area, so larger triangles weigh more.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = Normalized(n);
}

void Mesh::RecalculateTangents() {
  tangents.assign(vertices.size(), Tangent{});
  if (!IsValid() || uv.size() != vertices.size()) return;
  if (normals.size() != vertices.size()) RecalculateNormals();
  std::vector<Vector3> tan(vertices.size()), bitan(vertices.size());
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    Vector3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
    Vector2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
    // Twice the signed area of the triangle in texture space. Near zero the coordinates collapse
    // to a line and `1 / det` would blow up, so that triangle adds nothing. With d1 = (0, 1) and
    // d2 = (1, 1), det is -1.
    float det = d1.x * d2.y - d2.x * d1.y;
    if (std::fabs(det) < 1e-12f) continue;
    float r = 1.0f / det;
    Vector3 s = (e1 * d2.y - e2 * d1.y) * r;
    Vector3 u = (e2 * d1.x - e1 * d2.x) * r;
    for (int i : {a, b, c}) {
      tan[i] += s;
      bitan[i] += u;
    }
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vector3 n = normals[i];
    // Removes the part along the normal, which leaves a direction perpendicular to it.
    Vector3 d = Normalized(tan[i] - n * Vector3::Dot(n, tan[i]));
    // The sign tells whether the bitangent runs with or against cross(normal, tangent), as it does
    // in mirrored texture coordinates.
    float w = Vector3::Dot(Vector3::Cross(n, tan[i]), bitan[i]) < 0 ? -1.0f : 1.0f;
    tangents[i] = {d, w};
  }
}

}  // namespace engine
