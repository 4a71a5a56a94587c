#pragma once

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/graphic.h"

/// The trophy picture of the basketball win popup. Whenever it is enabled it shows the picture of the
/// newest trophy ("trophieLevel" n: picture n − 1, at its native size), or hides itself without one. Once
/// the last trophy has been shown it saves "AllTrophiesCollected" = 1, and from then on it stays hidden.
///
/// Content fields: "trophies" (sprite names, one per trophy), "trophy" (the image).
class TrophyForPopUp : public engine::Component {
 public:
  std::vector<std::string> trophies;
  engine::Ref<engine::Image> trophy;

  void SetTrophyImage();

  void Load(const engine::Values& values) override;
  void OnEnable() override { SetTrophyImage(); }
};
