#pragma once

#include "engine/game_object.h"

/// A wall or floor decoration that goes when it would stick out of the room. It joins the house's
/// `decorations` when it starts; once removed it does not come back within the scene.
///
/// Content fields: "width".
class Decoration : public engine::Component {
 public:
  /// Half the decoration's extent along x.
  float width = 4;

  /// Destroys the decoration's object when x + `width` > the room's right edge or x − `width` < its left
  /// edge. Runs when it starts and at every room load.
  void Init();

  void Load(const engine::Values& values) override;
  void Start() override;
};
