#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/material.h"

namespace engine {

/// Base of the components that draw their object in the world (sprites, world texts, meshes). The engine
/// has no picture output of its own: a renderer keeps what it would draw, and whether it draws, so that
/// game code and tests can observe it. It draws while it is enabled and its object is active; among the
/// renderers of one sorting layer a higher `sortingOrder` is drawn over a lower one.
///
/// Content fields: "enabled", "sortingOrder", "material" (a shared material's name, or {"name": ...,
/// "mainTexture": ..., "mainTextureScale": [x, y]}, which also sets the shared material's values).
class Renderer : public Component {
 public:
  int sortingOrder = 0;
  /// The material this renderer shares with every renderer configured with the same one: a change to it
  /// shows on all of them. Null when none is configured.
  std::shared_ptr<Material> sharedMaterial;

  /// This renderer's own material. The first call replaces `sharedMaterial` with a copy of it (a fresh
  /// material when none), so that changes made through it stay on this renderer.
  Material& material();

  /// True while the renderer draws: enabled, on an object active in the hierarchy.
  bool isVisible() const { return isActiveAndEnabled(); }

  void Load(const Values& values) override;

 private:
  const Material* own_material_ = nullptr;  // the copy `material()` made, while it is still `sharedMaterial`
};

/// Reads the content field `key` as a list of shared materials, each written as a renderer's "material"
/// (a name, or an object that also sets the shared material's values), so that code can hand one of them
/// to a renderer (`sharedMaterial`). Entries of another kind are left out with one log line each. False,
/// leaving `out` as it was, when the field is missing or not a list (one log line for the latter).
bool ReadMaterials(const Values& values, const char* key, std::vector<std::shared_ptr<Material>>& out);

/// A picture by sprite name. Content fields: "sprite", "color", "flipX".
class SpriteRenderer : public Renderer {
 public:
  std::string sprite;
  Color color = Color::white();
  bool flipX = false;

  void Load(const Values& values) override;
};

/// A text drawn in the world, with the rich-text markup of the interface texts. Content fields: "text",
/// "fontSize", "color".
class TextMesh : public Renderer {
 public:
  std::string text;
  float fontSize = 36;
  Color color = Color::white();

  void Load(const Values& values) override;
};

/// An axis-aligned box.
struct Bounds {
  Vector3 center;
  Vector3 size;
  Vector3 min() const { return center - size * 0.5f; }
  Vector3 max() const { return center + size * 0.5f; }
  bool operator==(const Bounds&) const = default;
};

/// A tangent with the sign of its bitangent in `w`.
struct Tangent {
  Vector3 direction;
  float w = 1;
  bool operator==(const Tangent&) const = default;
};

/// Triangles over vertices with texture coordinates. Normals, tangents and bounds are derived on request.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  /// Three vertex indices per triangle, counter-clockwise seen from the front.
  std::vector<int> triangles;
  std::vector<Vector3> normals;
  std::vector<Tangent> tangents;
  Bounds bounds;

  /// The box around every vertex.
  void RecalculateBounds();
  /// Per vertex, the normalised sum of the normals of the triangles that use it (weighted by their area).
  void RecalculateNormals();
  /// Per vertex, the direction in which the first texture coordinate grows, made perpendicular to the
  /// normal (normals are recalculated first when missing). Needs one texture coordinate per vertex.
  void RecalculateTangents();
  /// True when every triangle index names a vertex and the index count is a multiple of three.
  bool IsValid() const;
};

/// Holds the mesh that the object's `MeshRenderer` draws.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

/// Draws the mesh of the object's `MeshFilter`.
class MeshRenderer : public Renderer {};

}  // namespace engine
