#pragma once

#include <memory>
#include <vector>

#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "minigames/trophies/football_trophy_data.h"
#include "minigames/trophies/signature_data.h"

/// The signature slots of a shirt, in order: the shirt shows one signature per win, up to the number of
/// slots, laid out as its design says.
///
/// Content fields: "signatures" (the slots' objects), "shirt" (sprite renderer), "trophyData" (the design
/// the authoring operations edit: {"designs": resource, "design": index}).
class SignatureHolder : public engine::Component {
 public:
  std::shared_ptr<FootballTrophyData> trophyData;
  std::vector<engine::Ref<SignatureData>> signatures;
  engine::Ref<engine::SpriteRenderer> shirt;

  /// Slot i takes the position and colour of the design's signature record i (slots past the design's
  /// records keep theirs).
  void SetSignatureData(const FootballTrophyData& design);
  /// Every slot's `Init`.
  void InitSignatureValues();
  /// The first `count` slots shown, the others hidden (all shown from `count` = the number of slots).
  void ActivateSignatures(int count);
  /// Authoring: the slots' current local positions and sprite colours become the design's layout.
  void PopulateRewards();
  /// Authoring: the design's shirt picture on `shirt` and its layout on the slots.
  void LoadRewards();

  void Load(const engine::Values& values) override;
};
