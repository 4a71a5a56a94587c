#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"

/// One slot of the tree popup's box, for decoration kind `index`. Its object is named like its kind's
/// template; the templates are the children of the second child of the slot's grandparent.
///
/// Content fields: "index", "decoration" (the template decoration of this kind).
class TreeDecorationPlaceholder : public engine::Component {
 public:
  int index = 0;
  engine::Ref<engine::GameObject> decoration;
  /// The collected count of the kind, read by `HandleSpawns`.
  int amount = 0;
  /// Copies of the kind that exist, on the tree or in the box.
  int amountSpawned = 0;

  /// Hides the template, reads the collected count and makes copies of the template (under its parent,
  /// named like the slot, shown) until as many exist as were collected.
  void HandleSpawns();

  void Load(const engine::Values& values) override;

 private:
  engine::GameObject* FindTemplate() const;
};
