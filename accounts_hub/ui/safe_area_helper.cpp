/*
 * Fits a frame into the display's safe area and moves other elements according to the cut-outs.
 * The helper compares the screen with its stored values every frame, refits its frame on a change
 * and, when flagged, passes a new orientation on through one event shared by the whole process.
 * The two notch components listen to that event while enabled. They compute from the position
 * stored in Awake and not from the current one, so repeated events do not add up.
 */
#include "accounts_hub/ui/safe_area_helper.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/process_state.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

// A static inside a function is built on first use, so the event exists whichever file's static
// objects are set up first.
engine::Event<engine::ScreenOrientation>& OrientationEvent() {
  static engine::Event<engine::ScreenOrientation> e;
  return e;
}
engine::ProcessState::Registrar reset("SafeAreaHelper", [] { OrientationEvent() = {}; });

// Sets the offsets of the rectangle's lower-left and upper-right corners from its anchors.
void SetOffsets(engine::RectTransform* rt, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
  // With anchors (0, 0) and (1, 1), offsets (40, 20) and (-40, -100) give a size of (-80, -120),
  // that is, smaller than the parent by that much; a pivot of (0.5, 0.5) then puts the position at
  // (0, -40).
  engine::Vector2 size = offsetMax - offsetMin;
  rt->sizeDelta = size;
  rt->anchoredPosition = {offsetMin.x + size.x * rt->pivot.x, offsetMin.y + size.y * rt->pivot.y};
}

}  // namespace

engine::Event<engine::ScreenOrientation>& SafeAreaHelper::OnScreenOrientationChanged() { return OrientationEvent(); }

float SafeAreaHelper::GetTopNotchHeight() {
  engine::Rect s = engine::Screen::safeArea();
  float h = static_cast<float>(engine::Screen::height());
  if (h < s.height)
    if (auto* cam = engine::Camera::main()) h = static_cast<float>(cam->pixelHeight());
  return std::fabs(s.y + s.height - h);
}

float SafeAreaHelper::GetBottomNotchHeight() { return std::fabs(engine::Screen::safeArea().y); }

void SafeAreaHelper::Awake() {
  // Must come before SafeAreaChanged, because ApplySafeArea does nothing without the rectangle.
  safeAreaTransform = GetComponent<engine::RectTransform>();
  SafeAreaChanged();
}

void SafeAreaHelper::SafeAreaChanged() {
  lastSafeArea = engine::Screen::safeArea();
  ApplySafeArea();
}

void SafeAreaHelper::OrientationChanged() {
  screenOrientation = engine::Screen::orientation();
  // The frame is refitted before the event goes out, so listeners that measure it find the new
  // layout.
  ApplySafeArea();
  if (callScreenOrientationChangeEvent) OrientationEvent().Invoke(*screenOrientation);
}

void SafeAreaHelper::ApplySafeArea() {
  if (!safeAreaTransform) return;
  engine::Rect s = engine::Screen::safeArea();
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // The larger side inset is used on both sides to keep the frame centred: on a width of 2000, a
  // safe area from 90 to 1970 has insets of 90 and 30, and both sides get 90.
  float side = std::max(s.x, w - s.width - s.x);
  SetOffsets(safeAreaTransform.get(), {side, s.y}, {-side, -(h - s.height - s.y)});
}

void SafeAreaHelper::Update() {
  if (!(engine::Screen::safeArea() == lastSafeArea))
    SafeAreaChanged();
  else if (!screenOrientation || *screenOrientation != engine::Screen::orientation())
    OrientationChanged();
}

void SafeAreaHelper::OnApplicationPause(bool paused) {
  if (!paused) OrientationChanged();
}

void SafeAreaHelper::Load(const engine::Values& v) {
  v.Get("callScreenOrientationChangeEvent", callScreenOrientationChangeEvent);
}

// Cut-out reactions.

void ReactToTopNotch::Awake() {
  if (target) initialAnchoredPosition = target->anchoredPosition;
}

void ReactToTopNotch::OnEnable() {
  listening_ = SafeAreaHelper::OnScreenOrientationChanged().Subscribe(
      [this](engine::ScreenOrientation o) { OnScreenOrientationChanged(o); });
  // Applied at once, since orientation events raised while the component was disabled did not
  // reach it.
  OnScreenOrientationChanged(engine::Screen::orientation());
}

// The callback holds `this`, so the subscription has to end here; otherwise a later event would
// still move the target of a disabled component.
void ReactToTopNotch::OnDisable() { listening_.Reset(); }

void ReactToTopNotch::OnScreenOrientationChanged(engine::ScreenOrientation) {
  if (!target) return;
  float t = SafeAreaHelper::GetTopNotchHeight();
  // With a cut-out of 100, a target created at y = -50 goes to -150, or to 50 when `down` is
  // false.
  target->anchoredPosition = {initialAnchoredPosition.x, initialAnchoredPosition.y + (down ? -t : t)};
}

void ReactToTopNotch::Load(const engine::Values& v) {
  v.Get("target", target);
  v.Get("down", down);
}

void ReactToBottomNotch::Awake() {
  if (target) initialAnchoredPosition = target->anchoredPosition;
}

void ReactToBottomNotch::OnEnable() {
  listening_ = SafeAreaHelper::OnScreenOrientationChanged().Subscribe(
      [this](engine::ScreenOrientation o) { OnScreenOrientationChanged(o); });
  OnScreenOrientationChanged(engine::Screen::orientation());
}

void ReactToBottomNotch::OnDisable() { listening_.Reset(); }

void ReactToBottomNotch::OnScreenOrientationChanged(engine::ScreenOrientation) {
  if (!target) return;
  // With a bottom inset of 60 the shift is 30, so a target created at y = 10 goes to 40, or to -20
  // when `up` is false.
  float b = 0.5f * SafeAreaHelper::GetBottomNotchHeight();
  target->anchoredPosition = {initialAnchoredPosition.x, initialAnchoredPosition.y + (up ? b : -b)};
}

void ReactToBottomNotch::Load(const engine::Values& v) {
  v.Get("target", target);
  v.Get("up", up);
}

}  // namespace Pipwick::SubscriptionUI
