#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace engine {

/// How a renderer paints its surface: a main texture by name, repeated `mainTextureScale` times across the
/// surface. Renderers configured with the same material name share one instance (`Renderer::sharedMaterial`),
/// so a change to it shows on all of them; `Renderer::material()` gives one renderer its own copy.
struct Material {
  std::string name;
  std::string mainTextureName;
  Vector2 mainTextureScale{1, 1};
  /// A texture made at run time (a decoded picture) that replaces the named one; null for none.
  std::shared_ptr<const Texture2D> mainTexture;

  // Named shader values ("_windSpeed", "_TopColor" ...): what a shader would read, kept for code and tests.
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;

  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  /// The named float, or 0 when it was never set.
  float GetFloat(const std::string& property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
  }
  void SetColor(const std::string& property, Color value) { colors[property] = value; }
  /// The named colour, or white when it was never set.
  Color GetColor(const std::string& property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color::white() : it->second;
  }
  bool HasProperty(const std::string& property) const { return floats.count(property) || colors.count(property); }

  /// A new material with this one's values and `texture` as its main texture (its name becomes the main
  /// texture name too); this material is left as it was.
  std::shared_ptr<Material> CopyWithTexture(std::shared_ptr<const Texture2D> texture) const;

  /// The process's shared material of this name, made (with defaults) on first use. Empty names share too.
  static std::shared_ptr<Material> Shared(const std::string& name);

  /// Further textures by property name (e.g. "_ColorTex"): a picture or a render texture. The
  /// compositor draws a mesh renderer's "_ColorTex" first and its main texture over it.
  struct TextureProperty {
    std::shared_ptr<const Texture2D> texture;
    std::shared_ptr<RenderTexture> renderTexture;
  };
  std::map<std::string, TextureProperty> textures;
  void SetTexture(const std::string& property, std::shared_ptr<const Texture2D> texture);
  void SetTexture(const std::string& property, std::shared_ptr<RenderTexture> texture);
  /// The pixels of the texture under that property ("_MainTex" is `mainTexture`): the picture's, or the
  /// render texture's once it is created; null for none.
  const Texture2D* TexturePixels(const std::string& property) const;
};

}  // namespace engine
