#pragma once

#include "engine/game_object.h"

namespace engine {

/// The root of an interface drawn over the screen. Canvases with a higher `sortingOrder` are drawn (and
/// hit) above lower ones; inside one canvas, later objects in hierarchy order are drawn above earlier
/// ones. A canvas under another canvas belongs to the outer one unless `overrideSorting` is set.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
  /// Screen pixels per canvas unit.
  float scaleFactor = 1;

  /// True when no enclosing object holds a canvas.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  /// The sorting order this canvas is drawn with (its own, or the canvas whose sorting it follows).
  int effectiveSortingOrder();

  void Load(const Values& values) override;
};

/// Fades and blocks a whole branch of the interface. Raycasts skip graphics under a group with
/// `blocksRaycasts` false; controls under a group with `interactable` false do not react. A group with
/// `ignoreParentGroups` stops the walk to the groups above it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// Whether raycasts reach `object` and whether its controls may react, through every group above it.
  static bool BlocksRaycasts(const GameObject* object);
  static bool Interactable(const GameObject* object);
  /// The product of the alphas of the groups above `object` (itself included).
  static float Alpha(const GameObject* object);

  void Load(const Values& values) override;
};

}  // namespace engine
