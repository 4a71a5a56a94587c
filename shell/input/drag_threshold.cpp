/*
 * Sets the event system's drag threshold at creation, preferring an event system on this object
 * over the current one.
 */
#include "shell/input/drag_threshold.h"

#include <cmath>

#include "engine/content.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/ui/event_system.h"

void DragThreshold::Awake() {
  auto* events = GetComponent<engine::EventSystem>();
  if (!events) events = engine::EventSystem::current();
  if (!events) {
    engine::Log::Warning("DragThreshold: no event system in the scene");
    return;
  }
  // Guards the division below; the threshold then keeps its earlier value.
  if (referenceDPI <= 0) {
    engine::Log::Warning("DragThreshold: referenceDPI must be above 0");
    return;
  }
  // At 200 dpi the defaults give 8 * 200 / 100 = 16 pixels.
  events->pixelDragThreshold = static_cast<int>(std::lround(referencePixelDrag * engine::Screen::dpi() / referenceDPI));
}

void DragThreshold::Load(const engine::Values& v) {
  v.Get("referenceDPI", referenceDPI);
  v.Get("referencePixelDrag", referencePixelDrag);
}
