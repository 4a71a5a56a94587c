#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// The pictures of one garden plant: stage k (1 to 4) of a growing bed shows `stages[k - 1]`, the grown
/// bed `stages[4]`, so a plant holds at least five sprites. Content: {"stages": ["carrot_1", ...]}.
struct GardenPlantSriptableObject {
  std::vector<std::string> stages;
};

bool ReadContentValue(const nlohmann::json& j, GardenPlantSriptableObject& out);
