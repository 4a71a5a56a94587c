#include "engine/render/sprite_table.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace engine {

namespace {

struct Table {
  bool loaded = false;
  std::map<std::string, SpriteInfo> sprites;
};

Table& Instance() {
  static Table table;
  return table;
}

ProcessState::Registrar reset("engine::SpriteTable", [] { Instance() = Table(); });

bool PositiveNumber(const nlohmann::json& entry, const char* key, float& out) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_number() || !(it->get<float>() > 0)) return false;
  out = it->get<float>();
  return true;
}

void Read(Table& table) {
  table.loaded = true;
  std::string path = Content::Root() + "/sprites.json";
  std::string text;
  if (!Files::ReadText(path, text)) {
    Log::Error("SpriteTable: no sprite table at " + path);
    return;
  }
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
    if (ok && entry.contains("pixelsPerUnit")) ok = PositiveNumber(entry, "pixelsPerUnit", info.pixelsPerUnit);
    if (!ok) {
      Log::Warning("SpriteTable: skipping an entry without a name and positive sizes: " + entry.dump());
      continue;
    }
    info.name = name->get<std::string>();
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

bool SpriteTable::Exists(const std::string& name) { return Get().sprites.count(name) > 0; }

}  // namespace engine
