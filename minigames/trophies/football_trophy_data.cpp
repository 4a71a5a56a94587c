/*
 * Builds the list of shirt designs from JSON text, going from the resource to each design and from
 * there to its signature slots. Reading is lenient: a bad member keeps its default, and only an
 * unusable resource yields an empty list.
 */
#include "minigames/trophies/football_trophy_data.h"

#include "engine/files.h"
#include "engine/log.h"

namespace {

bool ReadFloats(const nlohmann::json& j, float* out, size_t n) {
  // Extra elements are accepted. A failure partway leaves earlier values written to out, so
  // callers pass a scratch array and copy it only on success.
  if (!j.is_array() || j.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

bool ReadContentValue(const nlohmann::json& j, CustomSignatureData& out) {
  if (!j.is_object()) return false;
  if (auto it = j.find("localPos"); it != j.end()) {
    float p[3] = {0, 0, 0};
    if (ReadFloats(*it, p, 2)) {
      // The third number is optional: [0.5, 0.25] gives z 0.
      if (it->size() > 2 && (*it)[2].is_number()) p[2] = (*it)[2].get<float>();
      out.localPos = {p[0], p[1], p[2]};
    }
  }
  if (auto it = j.find("signatureColor"); it != j.end()) {
    float c[4] = {0, 0, 0, 1};
    if (ReadFloats(*it, c, 3)) {
      // Alpha stays 1, fully opaque, when only three numbers are given.
      if (it->size() > 3 && (*it)[3].is_number()) c[3] = (*it)[3].get<float>();
      out.signatureColor = {c[0], c[1], c[2], c[3]};
    }
  }
  return true;
}

bool ReadContentValue(const nlohmann::json& j, FootballTrophyData& out) {
  if (!j.is_object()) return false;
  if (auto it = j.find("rewardSprite"); it != j.end() && it->is_string()) out.rewardSprite = it->get<std::string>();
  if (auto it = j.find("signatureDatas"); it != j.end() && it->is_array()) {
    out.signatureDatas.clear();
    for (const auto& slot : *it) {
      CustomSignatureData record;
      // A slot that is not an object is dropped, so the records after it move down one index.
      if (ReadContentValue(slot, record)) out.signatureDatas.push_back(record);
    }
  }
  return true;
}

std::vector<FootballTrophyData> FootballTrophyData::LoadDesigns(const std::string& resource) {
  std::string text;
  if (!engine::Files::LoadResourceText(resource, text)) {
    engine::Log::Error("FootballTrophyData: no shirt designs resource " + resource);
    return {};
  }
  // The false argument turns off exceptions; malformed text comes back as a discarded value,
  // tested below.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("designs") || !json["designs"].is_array()) {
    engine::Log::Error("FootballTrophyData: " + resource + " is not a list of shirt designs");
    return {};
  }
  std::vector<FootballTrophyData> designs;
  for (const auto& entry : json["designs"]) {
    FootballTrophyData design;
    if (!ReadContentValue(entry, design))
      engine::Log::Warning("FootballTrophyData: design " + std::to_string(designs.size()) + " of " + resource +
                           " is not an object; left empty");
    // Added even when unreadable, so that later designs keep their numbers.
    designs.push_back(std::move(design));
  }
  return designs;
}
