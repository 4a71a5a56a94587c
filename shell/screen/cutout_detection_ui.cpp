#include "shell/screen/cutout_detection_ui.h"

#include "engine/content.h"
#include "engine/device.h"
#include "shell/interface_access.h"
#include "shell/screen/device_orientation_change.h"

using engine::Rect;
using engine::Vector2;

namespace {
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
  auto& ui = InterfaceAccess::Get();
  if (!ui.GetAnchoredPosition(gameObject(), originalAnchoredPosition))
    engine::Log::Warning("CutoutDetectionUI: " + name() + " is not an interface element");
  pinnedTransformsPositions.clear();
  for (auto& p : pinnedTransforms) {
    Vector2 pos;
    if (p) ui.GetAnchoredPosition(p, pos);
    pinnedTransformsPositions.push_back(pos);
  }
  watcher_ = engine::FindObjectOfType<DeviceOrientationChange>();
  if (!watcher_) watcher_ = gameObject()->AddComponent<DeviceOrientationChange>();
  engine::Ref<CutoutDetectionUI> self(this);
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
  if (gameObject() && gameObject()->activeInHierarchy()) StartCoroutine(Settle());
}

float CutoutDetectionUI::ShiftFor(Vector2 centre, Vector2 worldSize, Rect cutout, int screenWidth, int screenHeight) {
  if (screenHeight <= 0) return 0;
  Rect world{centre.x - worldSize.x / 2, centre.y - worldSize.y / 2, worldSize.x, worldSize.y};
  if (!Overlaps(world, cutout)) return 0;
  float h = worldSize.x / 2;
  float x = centre.x, y = centre.y;
  int middle = screenWidth / 2;
  float overlap = 0;
  if (y >= cutout.y && y <= cutout.y + cutout.height && x + h > cutout.x && x - h < cutout.x + cutout.width)
    overlap = x < static_cast<float>(middle) ? (cutout.x + cutout.width) - (x - h) : (x + h) - cutout.x;
  float shift = overlap * referenceY / static_cast<float>(screenHeight);
  return cutout.x < static_cast<float>(middle) ? shift : -shift;
}

void CutoutDetectionUI::CarryFromNotch() {
  if (!gameObject()) return;
  cutouts = engine::Screen::cutouts();
  auto& ui = InterfaceAccess::Get();
  ui.SetAnchoredPosition(gameObject(), originalAnchoredPosition);
  for (size_t i = 0; i < pinnedTransforms.size() && i < pinnedTransformsPositions.size(); ++i) {
    Vector2 pos;
    if (pinnedTransforms[i] && ui.GetAnchoredPosition(pinnedTransforms[i], pos))
      ui.SetAnchoredPosition(pinnedTransforms[i], {pinnedTransformsPositions[i].x, pos.y});
  }
  Vector2 size;
  if (!ui.GetSize(gameObject(), size)) return;
  engine::Vector3 centre = transform()->position();
  engine::Vector3 scale = transform()->lossyScale();
  Vector2 worldSize{size.x * scale.x, size.y * scale.y};
  for (const Rect& c : cutouts) {
    float shift = ShiftFor({centre.x, centre.y}, worldSize, c, engine::Screen::width(), engine::Screen::height());
    if (shift == 0) continue;
    Vector2 pos;
    if (ui.GetAnchoredPosition(gameObject(), pos)) ui.SetAnchoredPosition(gameObject(), pos + Vector2{shift, 0});
    for (auto& p : pinnedTransforms)
      if (p && ui.GetAnchoredPosition(p, pos)) ui.SetAnchoredPosition(p, pos + Vector2{shift, 0});
  }
}
