#pragma once

#include <functional>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"

/// The life icons placed in a game scene (Jumper and Football). Lives are used only while rewarded ads are
/// disabled; with rewarded ads enabled the icons are hidden when the game starts and no life is ever used.
class LifeIcons {
 public:
  /// Seconds⁻¹ at which a fading icon's alpha falls, and the growth rate of its scale.
  static constexpr float FADE_ALPHA_SPEED = 2.5f;
  static constexpr float FADE_SCALE_SPEED = 5;

  /// The lives a game starts with: the number of icons, or 0 with every icon hidden when rewarded ads are
  /// enabled.
  static int StartLives(const std::vector<engine::Ref<engine::Image>>& icons);
  /// Hides the icon at `index` (counted from 0) at once; nothing for an index outside the list.
  static void Hide(const std::vector<engine::Ref<engine::Image>>& icons, int index);
  /// The Jumper's fade of one icon, stepped once per frame: each frame its alpha falls by 2.5 × the frame
  /// time and its scale grows by the factor 1 + 5 × the frame time; once the alpha is no longer above 0
  /// `done` runs (at once for a missing icon). Run it on the controller, so it ends with the scene.
  static engine::Routine Fade(engine::Ref<engine::Image> icon, std::function<void()> done);
};
