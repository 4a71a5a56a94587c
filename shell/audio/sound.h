#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"

/// One row of the effect table: a label and the clips of which one is drawn each time the effect plays.
struct Sound {
  std::string name;
  std::vector<engine::AudioClip> clips;
};

/// Content form: {"name": "EggCrack", "clips": ["EggCrack_01", "EggCrack_02"]}. A clip name that the
/// packaged list does not know is left out of the row (the clip loader logs it).
bool ReadContentValue(const nlohmann::json& j, Sound& out);
