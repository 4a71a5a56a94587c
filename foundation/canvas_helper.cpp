/*
 * Fills the component from scene values: safeAreaRect by its key, and orientation by matching the
 * stored name against the five names listed here.
 */
#include "foundation/canvas_helper.h"

namespace Pipwick {

void CanvasHelper::Load(const engine::Values& values) {
  using O = engine::ScreenOrientation;
  values.Get("safeAreaRect", safeAreaRect);
  values.GetEnum("orientation", orientation,
                 {{"Portrait", O::Portrait},
                  {"PortraitUpsideDown", O::PortraitUpsideDown},
                  {"LandscapeLeft", O::LandscapeLeft},
                  {"LandscapeRight", O::LandscapeRight},
                  {"AutoRotation", O::AutoRotation}});
}

}  // namespace Pipwick
