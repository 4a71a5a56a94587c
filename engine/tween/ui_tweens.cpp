/*
 * Builds tweens for interface elements by handing Tweens::To a getter and a setter for one
 * property. The lambdas hold a raw pointer to the element, which is also passed as the target, so
 * the engine stops the tween when the element is destroyed and the pointer is not used afterwards.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// Logs the failed call and returns an empty handle, whose setters do nothing, so callers can still
// chain settings after a null target.
Tween Missing(const char* where) {
  Log::Warning(std::string("UITweens::") + where + ": no target");
  return Tween();
}
}  // namespace

Tween UITweens::AnchoredPosition(RectTransform* rt, Vector2 to, float duration) {
  if (!rt) return Missing("AnchoredPosition");
  return Tweens::To(
      rt, [rt] { return rt->anchoredPosition; }, [rt](Vector2 v) { rt->anchoredPosition = v; }, to, duration);
}

Tween UITweens::AnchoredPositionX(RectTransform* rt, float to, float duration) {
  if (!rt) return Missing("AnchoredPositionX");
  // Writes x alone, so a tween of y can run on the same element at the same time.
  return Tweens::To(
      rt, [rt] { return rt->anchoredPosition.x; }, [rt](float v) { rt->anchoredPosition.x = v; }, to, duration);
}

Tween UITweens::AnchoredPositionY(RectTransform* rt, float to, float duration) {
  if (!rt) return Missing("AnchoredPositionY");
  return Tweens::To(
      rt, [rt] { return rt->anchoredPosition.y; }, [rt](float v) { rt->anchoredPosition.y = v; }, to, duration);
}

Tween UITweens::SizeDelta(RectTransform* rt, Vector2 to, float duration) {
  if (!rt) return Missing("SizeDelta");
  return Tweens::To(
      rt, [rt] { return rt->sizeDelta; }, [rt](Vector2 v) { rt->sizeDelta = v; }, to, duration);
}

// The type needs its namespace here because inside the class the plain name Color means this
// function.
Tween UITweens::Color(Graphic* g, engine::Color to, float duration) {
  if (!g) return Missing("Color");
  return Tweens::To(
      g, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, to, duration);
}

Tween UITweens::Alpha(Graphic* g, float to, float duration) {
  if (!g) return Missing("Alpha");
  // Leaves red, green and blue alone. A Color tween on the same graphic writes alpha as well, so
  // the two would overwrite each other.
  return Tweens::To(
      g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration);
}

Tween UITweens::Alpha(CanvasGroup* group, float to, float duration) {
  if (!group) return Missing("Alpha");
  return Tweens::To(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration);
}

}  // namespace engine
