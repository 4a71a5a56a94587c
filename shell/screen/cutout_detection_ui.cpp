/*
 * Moves an interface element and its pinned companions sideways, clear of screen cut-outs. Awake
 * records the resting positions and subscribes to a shared orientation watcher; later placements
 * start again from those records, so shifts do not pile up. Delayed and repeated placements run as
 * coroutines, and OnDestroy removes both subscriptions.
 */
#include "shell/screen/cutout_detection_ui.h"

#include "engine/content.h"
#include "engine/device.h"
#include "shell/screen/device_orientation_change.h"

using engine::Rect;
using engine::Vector2;

namespace {
// The comparisons are strict, so rectangles that merely touch do not overlap.
bool Overlaps(Rect a, Rect b) {
  return b.x + b.width > a.x && b.x < a.x + a.width && b.y + b.height > a.y && b.y < a.y + a.height;
}
}  // namespace

void CutoutDetectionUI::Load(const engine::Values& v) {
  v.Get("pinnedTransforms", pinnedTransforms);
  v.Get("delayedDetection", delayedDetection);
}

void CutoutDetectionUI::Awake() {
  if (initialized) return;
  initialized = true;
  rectTransform = GetComponent<engine::RectTransform>();
  if (rectTransform) {
    originalAnchoredPosition = rectTransform->anchoredPosition;
  } else {
    engine::Log::Warning("CutoutDetectionUI: " + name() + " is not an interface element");
  }
  pinnedTransformsPositions.clear();
  // An empty reference still gets an entry, which keeps the two lists matched by index.
  for (auto& p : pinnedTransforms) pinnedTransformsPositions.push_back(p ? p->anchoredPosition : Vector2{});
  watcher_ = engine::FindObjectOfType<DeviceOrientationChange>();
  // Added to this object only when the search finds no watcher; elements that wake later can then
  // find and share this one.
  if (!watcher_) watcher_ = gameObject()->AddComponent<DeviceOrientationChange>();
  engine::Ref<CutoutDetectionUI> self(this);
  // The handler holds a reference it tests before use, not a bare this pointer.
  auto carry = [self] {
    if (self) self->CarryFromNotchDelayed();
  };
  orientationToken_ = watcher_->OnOrientationChange.Add(carry);
  cutoutsToken_ = watcher_->OnCutoutsPositionChange.Add(carry);
  StartCoroutine(After(delayedDetection));
}

void CutoutDetectionUI::OnDestroy() {
  if (!watcher_) return;
  watcher_->OnOrientationChange.Remove(orientationToken_);
  watcher_->OnCutoutsPositionChange.Remove(cutoutsToken_);
}

engine::Routine CutoutDetectionUI::After(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  CarryFromNotch();
}

engine::Routine CutoutDetectionUI::Settle() {
  co_await engine::WaitForSecondsRealtime{1};
  CarryFromNotch();
  co_await engine::WaitForSecondsRealtime{1};
  CarryFromNotch();
}

void CutoutDetectionUI::CarryFromNotchDelayed() {
  CarryFromNotch();
  // The immediate placement happens even on an inactive object; only the repeats need it active in
  // the hierarchy to run.
  if (gameObject() && gameObject()->activeInHierarchy()) StartCoroutine(Settle());
}

float CutoutDetectionUI::ShiftFor(Rect element, Rect cutout, int screenWidth, int screenHeight) {
  if (screenHeight <= 0 || !Overlaps(element, cutout)) return 0;
  float h = element.width / 2;
  float x = element.x + h, y = element.y + element.height / 2;
  int middle = screenWidth / 2;
  float overlap = 0;
  // Overlapping is not enough: the element's centre height must also lie within the cut-out. An
  // element from x 40 to 160 against a left notch from 0 to 80 is covered by 80 - 40 = 40 pixels.
  if (y >= cutout.y && y <= cutout.y + cutout.height && x + h > cutout.x && x - h < cutout.x + cutout.width)
    overlap = x < static_cast<float>(middle) ? (cutout.x + cutout.width) - (x - h) : (x + h) - cutout.x;
  // Converts pixels to interface units: 40 pixels on a screen 768 high become 40 * 1536 / 768 = 80
  // units.
  float shift = overlap * referenceY / static_cast<float>(screenHeight);
  return cutout.x < static_cast<float>(middle) ? shift : -shift;
}

void CutoutDetectionUI::CarryFromNotch() {
  cutouts = engine::Screen::cutouts();
  if (!rectTransform) return;
  // Must come before the rectangle is measured, or an element already moved clear would be
  // measured at its shifted place. Pinned elements get back only their x, so changes to their y
  // survive.
  rectTransform->anchoredPosition = originalAnchoredPosition;
  for (size_t i = 0; i < pinnedTransforms.size() && i < pinnedTransformsPositions.size(); ++i)
    if (auto& p = pinnedTransforms[i]) p->anchoredPosition.x = pinnedTransformsPositions[i].x;
  Rect element = rectTransform->GetWorldRect();
  // The element is measured once, before the loop, so the shifts for several cut-outs are added
  // together.
  for (const Rect& c : cutouts) {
    float shift = ShiftFor(element, c, engine::Screen::width(), engine::Screen::height());
    if (shift == 0) continue;
    rectTransform->anchoredPosition.x += shift;
    for (auto& p : pinnedTransforms)
      if (p) p->anchoredPosition.x += shift;
  }
}
