/*
 * Shows a saved picture on an object in the house, or removes the object when its file is missing
 * or unreadable. The file is checked, read and decoded before the room or the renderer is touched,
 * so a removed painting leaves both as they were.
 */
#include "minigames/coloring/painting.h"

#include <memory>
#include <vector>

#include "engine/content.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "house/world.h"
#include "minigames/frame/handover_keys.h"

void Painting::Load(const engine::Values& v) {
  v.Get("rend", rend);
  v.Get("pictureIndex", pictureIndex);
}

void Painting::Remove() {
  will_destroy_ = true;
  engine::Destroy(gameObject());
}

void Painting::InitPainting() {
  // Cleared first, so a repeated call starts afresh; `Remove` sets it again if this attempt fails.
  will_destroy_ = false;
  const std::string file = HandoverKeys::PictureFile(pictureIndex);
  const std::string path = engine::Files::PersistentDataPath() + file;
  if (!engine::Files::Exists(path)) {
    Remove();
    return;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  // The 1 × 1 size is only a start; decoding gives the texture the picture's own size.
  auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
  if (!engine::Files::ReadBytes(path, bytes) || !texture->LoadImage(bytes, &error, true)) {
    engine::Log::Warning("Painting::InitPainting: " + file + " is no readable picture" +
                         (error.empty() ? "" : " (" + error + ")") + "; the painting is removed");
    Remove();
    return;
  }
  // Uses the painting's world x, and does nothing without a world.
  if (auto* world = World::Instance()) world->ExtendRoomWidth(transform()->position().x);
  texture->name = "(runtime) Loaded painting" + std::to_string(pictureIndex);
  if (!rend) rend = gameObject()->GetComponent<engine::Renderer>();
  if (rend) {
    auto& material = rend->material();
    material.mainTexture = texture;
    material.mainTextureName = texture->name;
  } else {
    engine::Log::Warning("Painting::InitPainting: " + gameObject()->name() + " has no renderer to show its picture");
  }
}
