#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

namespace Pipwick {

/// The labels of the on-screen test ad: where the ad was asked for and what type it is.
class TestAdsReferences : public engine::Component {
 public:
  engine::Ref<engine::Text> textAdLocationName;
  engine::Ref<engine::Text> textAdTypeName;

  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick
