/*
 * Keeps a material's textures by property name and hands out their pixels for drawing, along with
 * a process-wide table of materials shared by name.
 */
#include "engine/render/material.h"

#include <map>

#include "engine/process_state.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Material>>& Materials() {
  static std::map<std::string, std::shared_ptr<Material>> materials;
  return materials;
}
ProcessState::Registrar reset("Materials", [] { Materials().clear(); });
}  // namespace

void Material::SetTexture(const std::string& property, std::shared_ptr<const Texture2D> texture) {
  // The main texture lives in its own field, not in the map.
  if (property == "_MainTex") {
    mainTexture = std::move(texture);
    return;
  }
  // Replaces the whole entry, so a render texture set earlier under this property is let go.
  textures[property] = {std::move(texture), nullptr};
}

void Material::SetTexture(const std::string& property, std::shared_ptr<RenderTexture> texture) {
  textures[property] = {nullptr, std::move(texture)};
}

const Texture2D* Material::TexturePixels(const std::string& property) const {
  const Texture2D* found = nullptr;
  if (property == "_MainTex" && mainTexture) {
    found = mainTexture.get();
  } else {
    auto it = textures.find(property);
    if (it == textures.end()) return nullptr;
    found = it->second.renderTexture ? it->second.renderTexture->pixels() : it->second.texture.get();
  }
  // Callers sample the result directly, so a texture without readable pixels counts as absent.
  return found && found->isReadable() ? found : nullptr;
}

std::shared_ptr<Material> Material::Shared(const std::string& name) {
  // Indexing adds an empty slot for a new name, filled just below; later calls return that same
  // material.
  auto& slot = Materials()[name];
  if (!slot) {
    slot = std::make_shared<Material>();
    slot->name = name;
  }
  return slot;
}

std::shared_ptr<Material> Material::CopyWithTexture(std::shared_ptr<const Texture2D> texture) const {
  auto copy = std::make_shared<Material>(*this);
  // The name has to be read before the pointer is moved away on the next line.
  copy->mainTextureName = texture ? texture->name : std::string();
  copy->mainTexture = std::move(texture);
  return copy;
}

}  // namespace engine
