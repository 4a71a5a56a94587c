/*
 * Looks up packaged sprites by name and decodes their pictures on demand. Each public call goes
 * through `Get`, which reads `sprites.json` into the process-wide table on first use. `Pixels`
 * then keeps a second map beside the entries, where a decoded picture, or null after a failure,
 * answers later calls. Nothing here locks that shared state.
 */
#include "engine/render/sprite_table.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

struct Table {
  bool loaded = false;
  std::map<std::string, SpriteInfo> sprites;
  // Decoded pictures by sprite name; null for a sprite whose picture could not be read (said once).
  std::map<std::string, std::shared_ptr<const Texture2D>> pixels;
};

Table& Instance() {
  static Table table;
  return table;
}

// Puts an unread table in place, so the next lookup reads the file and decodes pictures anew.
ProcessState::Registrar reset("engine::SpriteTable", [] { Instance() = Table(); });

// Writes `out` only on success, so a rejected value leaves the field's default alone.
bool PositiveNumber(const nlohmann::json& entry, const char* key, float& out) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_number() || !(it->get<float>() > 0)) return false;
  out = it->get<float>();
  return true;
}

void Read(Table& table) {
  // Set before the file is read: a missing or broken table is reported once and then counts as
  // empty, instead of being read again on each lookup.
  table.loaded = true;
  std::string path = Content::Root() + "/sprites.json";
  std::string text;
  if (!Files::ReadText(path, text)) {
    Log::Error("SpriteTable: no sprite table at " + path);
    return;
  }
  // The `false` turns parse exceptions off; bad text gives a discarded value, which is tested
  // below.
  auto data = nlohmann::json::parse(text, nullptr, false);
  auto list = data.is_object() ? data.find("sprites") : data.end();
  if (data.is_discarded() || !data.is_object() || list == data.end() || !list->is_array()) {
    Log::Error("SpriteTable: the sprite table " + path + " is not valid");
    return;
  }
  for (auto& entry : *list) {
    SpriteInfo info;
    auto name = entry.is_object() ? entry.find("name") : entry.end();
    bool ok = entry.is_object() && name != entry.end() && name->is_string() &&
              PositiveNumber(entry, "width", info.width) && PositiveNumber(entry, "height", info.height);
    // Optional, but not ignored when wrong: a missing value keeps 100, while 0 rejects the whole
    // entry.
    if (ok && entry.contains("pixelsPerUnit")) ok = PositiveNumber(entry, "pixelsPerUnit", info.pixelsPerUnit);
    if (!ok) {
      Log::Warning("SpriteTable: skipping an entry without a name and positive sizes: " + entry.dump());
      continue;
    }
    info.name = name->get<std::string>();
    auto file = entry.find("file");
    info.file = file != entry.end() && file->is_string() ? file->get<std::string>() : "sprites/" + info.name + ".png";
    // A later entry with the same name replaces the earlier one.
    table.sprites[info.name] = info;
  }
}

Table& Get() {
  auto& table = Instance();
  if (!table.loaded) Read(table);
  return table;
}

}  // namespace

bool SpriteTable::Find(const std::string& name, SpriteInfo& out) {
  auto& sprites = Get().sprites;
  auto it = sprites.find(name);
  if (it == sprites.end()) {
    Log::Warning("SpriteTable: no sprite " + name);
    return false;
  }
  out = it->second;
  return true;
}

std::shared_ptr<const Texture2D> SpriteTable::Pixels(const std::string& name) {
  auto& table = Get();
  auto cached = table.pixels.find(name);
  if (cached != table.pixels.end()) return cached->second;
  // Creates a null entry before anything can fail. Each early return below leaves it in place, so
  // the next call finds it and returns null without a second warning.
  auto& slot = table.pixels[name];
  auto it = table.sprites.find(name);
  if (it == table.sprites.end()) {
    Log::Warning("SpriteTable: no sprite " + name);
    return nullptr;
  }
  // The file name comes from the packaged table; a name that climbs out of the content folder is refused.
  const std::string& file = it->second.file;
  if (file.empty() || file[0] == '/' || file.find("..") != std::string::npos) {
    Log::Warning("SpriteTable: the picture of " + name + " is not inside the content folder: " + file);
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  // The 1 x 1 size is only a start; `LoadImage` replaces it. Passing `error` keeps `LoadImage`
  // from logging, so a failure gives the single line below.
  auto texture = std::make_shared<Texture2D>(1, 1);
  if (!Files::ReadBytes(Content::Root() + "/" + file, bytes) || !texture->LoadImage(bytes, &error)) {
    Log::Warning("SpriteTable: no picture for " + name + " at " + file + (error.empty() ? "" : " (" + error + ")"));
    return nullptr;
  }
  texture->name = name;
  // With clamping, a bilinear sample at one edge does not blend in the opposite edge.
  texture->wrapMode = TextureWrapMode::Clamp;
  slot = texture;
  return slot;
}

bool SpriteTable::Exists(const std::string& name) { return Get().sprites.count(name) > 0; }

}  // namespace engine
