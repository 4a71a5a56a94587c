/*
 * Reads one effect-table row from JSON, failing only for a non-object; a label or clip list that
 * is absent or mistyped stays empty.
 */
#include "shell/audio/sound.h"

bool ReadContentValue(const nlohmann::json& j, Sound& out) {
  if (!j.is_object()) return false;
  Sound row;
  if (auto name = j.find("name"); name != j.end() && name->is_string()) row.name = name->get<std::string>();
  if (auto clips = j.find("clips"); clips != j.end() && clips->is_array()) {
    for (auto& c : *clips) {
      engine::AudioClip clip;
      if (engine::ReadContentValue(c, clip)) row.clips.push_back(clip);
    }
  }
  out = std::move(row);
  return true;
}
