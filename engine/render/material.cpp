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

std::shared_ptr<Material> Material::Shared(const std::string& name) {
  auto& slot = Materials()[name];
  if (!slot) {
    slot = std::make_shared<Material>();
    slot->name = name;
  }
  return slot;
}

std::shared_ptr<Material> Material::CopyWithTexture(std::shared_ptr<const Texture2D> texture) const {
  auto copy = std::make_shared<Material>(*this);
  copy->mainTextureName = texture ? texture->name : std::string();
  copy->mainTexture = std::move(texture);
  return copy;
}

}  // namespace engine
