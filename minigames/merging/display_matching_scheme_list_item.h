#pragma once

#include "engine/ref.h"
#include "engine/ui/skeleton_graphic.h"
#include "house/catalogue/animal_types.h"

/// One row of the merge scheme popup: two parent kinds and the kind they make, each drawn by its pet
/// skeleton in the set-up pose. A kind with a grown pet in the house is drawn white, the others white at
/// half opacity.
///
/// Content fields: "spineObject1", "spineObject2", "spineResult" (skeleton graphics), "type1", "type2",
/// "result" (kind names or values).
class DisplayMatchingSchemeListItem : public engine::Component {
 public:
  static constexpr engine::Color OWNED = {1, 1, 1, 1};
  static constexpr engine::Color MISSING = {1, 1, 1, 0.5f};

  engine::Ref<engine::SkeletonGraphic> spineObject1;
  engine::Ref<engine::SkeletonGraphic> spineObject2;
  engine::Ref<engine::SkeletonGraphic> spineResult;
  AnimalTypes type1 = AnimalTypes::None;
  AnimalTypes type2 = AnimalTypes::None;
  AnimalTypes result = AnimalTypes::None;

  /// Each skeleton: built if needed, the skin of its kind, the set-up pose, the tint.
  void Init();
  void Load(const engine::Values& values) override;
};
