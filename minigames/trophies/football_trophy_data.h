#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "minigames/trophies/custom_signature_data.h"

/// A shirt design of the football shirt: the shirt's picture and its signature layout, one record per
/// signature slot.
struct FootballTrophyData {
  std::string rewardSprite;
  std::vector<CustomSignatureData> signatureDatas;

  /// The designs of a packaged resource ({"designs": [{"rewardSprite": ..., "signatureDatas": [...]}, ...]}),
  /// in order: index = design number. Empty, with one log line, when the resource is missing or not such
  /// a list; a design that is not an object is left empty with one log line.
  static std::vector<FootballTrophyData> LoadDesigns(const std::string& resource);
};

/// Content form: {"rewardSprite": name, "signatureDatas": [...]}. False for anything but an object.
bool ReadContentValue(const nlohmann::json& j, FootballTrophyData& out);
