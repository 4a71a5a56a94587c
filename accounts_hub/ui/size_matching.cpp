/*
 * Sizes or places UI rectangles from the measures of other rectangles, of a text or of the canvas.
 * The components hold references read by `Load`, measure their sources afresh on each pass and
 * write the result to an output rectangle or layout element, skipping the pass when a needed
 * reference is unset. Some passes run on every frame, others wait for the orientation event of
 * `SafeAreaHelper`, for `Execute` or for a text change, so a changed source shows only after the
 * next pass.
 */
#include "accounts_hub/ui/size_matching.h"

#include <algorithm>

#include "accounts_hub/ui/safe_area_helper.h"
#include "engine/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

// The rectangle's own size before any `localScale`, so callers apply scales themselves: 300 high
// at y scale 0.5 still gives 300 here.
float Height(const engine::RectTransform* rt) { return rt->rect().height; }
float Width(const engine::RectTransform* rt) { return rt->rect().width; }

}  // namespace

// MatchHeight and MatchWidth.

engine::RectTransform* MatchSizeBase::Local() {
  if (!localRT) localRT = GetComponent<engine::RectTransform>();
  return localRT.get();
}

void MatchSizeBase::OnEnable() {
  listening_ = SafeAreaHelper::OnScreenOrientationChanged().Subscribe(
      [this](engine::ScreenOrientation o) { OnScreenOrientationChanged(o); });
  UpdateSize();
}

void MatchSizeBase::OnScreenOrientationChanged(engine::ScreenOrientation) {
  // Nothing in this class clears it again, so from here on `Update` follows the reference on every
  // frame.
  updateNextFrame = true;
  UpdateSize();
}

void MatchSizeBase::Update() {
  // Before the first orientation event the flags are false and true, so this returns at once.
  // Afterwards the first branch is taken on each frame, and the true set at the end no longer
  // stops the next one.
  if (updateNextFrame)
    updatedNextFrame = false;
  else if (updatedNextFrame)
    return;
  UpdateSize();
  updatedNextFrame = true;
}

void MatchSizeBase::Load(const engine::Values& v) {
  v.Get("referenceRect", referenceRect);
  v.Get("localRT", localRT);
}

void MatchHeight::UpdateSize() {
  auto* local = Local();
  if (!referenceRect || !local) return;
  // 300 high at y scale 0.5 gives 150; the scales of `local` and its parent don't enter.
  local->SetSizeWithCurrentAnchors(false, Height(referenceRect.get()) * referenceRect->transform()->localScale().y);
}

void MatchWidth::UpdateSize() {
  auto* local = Local();
  if (!referenceRect || !local) return;
  float own = local->transform()->localScale().x;
  auto* parent = local->transform()->parent();
  float parentScale = parent ? parent->localScale().x : 1;
  float reference = referenceRect->transform()->localScale().x;
  if (own == 0 || parentScale == 0 || reference == 0) return;
  // With own scale 2, parent 1 and reference 0.5, a 300 wide reference gives 300 / 2 / 1 / 0.5 =
  // 300.
  local->SetSizeWithCurrentAnchors(true, Width(referenceRect.get()) / own / parentScale / reference);
}

// MatchSizeDelta.

void MatchSizeDelta::Execute() {
  if (!target || !reference) return;
  target->SetSizeWithCurrentAnchors(true, Width(reference.get()));
  target->SetSizeWithCurrentAnchors(false, Height(reference.get()));
}

void MatchSizeDelta::Load(const engine::Values& v) {
  v.Get("target", target);
  v.Get("reference", reference);
}

// FitRemainingSpace.

void FitRemainingSpace::Update() {
  if (!local || !target || !targetParent) return;
  if (height) {
    // A 1000 high parent and a 250 high target leave 750. The comparison skips the write on frames
    // where the height already fits.
    float h = Height(targetParent.get()) - Height(target.get());
    if (Height(local.get()) != h) local->SetSizeWithCurrentAnchors(false, h);
  }
  if (width) {
    float w = Width(targetParent.get()) - Width(target.get());
    if (Width(local.get()) != w) local->SetSizeWithCurrentAnchors(true, w);
  }
}

void FitRemainingSpace::Load(const engine::Values& v) {
  v.Get("local", local);
  v.Get("target", target);
  v.Get("targetParent", targetParent);
  v.Get("height", height);
  v.Get("width", width);
}

// MinMaxRectSizeBasedOnTargets.

bool ReadContentValue(const nlohmann::json& j, RectOffset& out) {
  if (!j.is_object()) return false;
  // Filled first and copied to `out` only at the end, so a value that isn't an integer leaves
  // `out` as it was; a missing key counts as 0.
  RectOffset r;
  for (auto [key, field] : {std::pair{"left", &r.left}, {"right", &r.right}, {"top", &r.top}, {"bottom", &r.bottom}}) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    if (!it->is_number_integer()) return false;
    *field = it->get<int>();
  }
  out = r;
  return true;
}

void MinMaxRectSizeBasedOnTargets::AddTargetRectTransform(engine::RectTransform* newTarget) {
  if (!newTarget) return;
  // A target listed twice would be added twice to the sum in `Update`.
  for (auto& t : targets)
    if (t.get() == newTarget) return;
  targets.emplace_back(newTarget);
}

void MinMaxRectSizeBasedOnTargets::RemoveTargetRectTransform(engine::RectTransform* oldTarget) {
  targets.erase(std::remove_if(targets.begin(), targets.end(),
                               [oldTarget](const engine::Ref<engine::RectTransform>& t) { return t.get() == oldTarget; }),
                targets.end());
}

void MinMaxRectSizeBasedOnTargets::Update() {
  if (isLayoutElement ? !layoutElement : !local) return;
  cachedFinalSize = {0, 0};
  for (auto& t : targets) {
    if (!t) continue;
    if (checkIfActiveRT && !t->gameObject()->activeInHierarchy()) continue;
    engine::Rect r = t->rect();
    float scaleY = t->transform()->localScale().y;  // both sums use the y scale
    cachedFinalSize.x += r.width * scaleY;
    cachedFinalSize.y += r.height * scaleY;
  }
  cachedFinalSize.x += static_cast<float>(padding.left + padding.right);
  cachedFinalSize.y += static_cast<float>(padding.top + padding.bottom);
  // `std::clamp` requires a lower limit no greater than the upper one, so a maximum below the
  // minimum is raised to it: limits 200 and 100 give 200.
  cachedFinalSize.x = std::clamp(cachedFinalSize.x, minWidth, std::max(minWidth, maxWidth));
  cachedFinalSize.y = std::clamp(cachedFinalSize.y, minHeight, std::max(minHeight, maxHeight));

  if (isLayoutElement) {
    if (width && layoutElement->preferredWidth != cachedFinalSize.x) layoutElement->preferredWidth = cachedFinalSize.x;
    if (height && layoutElement->preferredHeight != cachedFinalSize.y) layoutElement->preferredHeight = cachedFinalSize.y;
    return;
  }
  cachedLocalRectSize = local->sizeDelta;
  engine::Vector2 d = cachedLocalRectSize - cachedFinalSize;
  // This looks at both axes, even one whose flag is off, so the comparison of `result` below is
  // needed too. With `width` off, a box at {5, 500} and a final size of {200, 500} pass this line,
  // but `result` is {5, 500} and no rebuild is marked.
  if (d.x * d.x + d.y * d.y < 1e-10f) return;
  engine::Vector2 result{width ? cachedFinalSize.x : local->sizeDelta.x, height ? cachedFinalSize.y : local->sizeDelta.y};
  if (result == local->sizeDelta) return;
  local->sizeDelta = result;
  engine::LayoutRebuilder::MarkLayoutForRebuild(local.get());
}

void MinMaxRectSizeBasedOnTargets::Load(const engine::Values& v) {
  v.Get("isLayoutElement", isLayoutElement);
  v.Get("height", height);
  v.Get("width", width);
  v.Get("checkIfActiveRT", checkIfActiveRT);
  v.Get("local", local);
  v.Get("layoutElement", layoutElement);
  v.Get("targets", targets);
  v.Get("minHeight", minHeight);
  v.Get("maxHeight", maxHeight);
  v.Get("minWidth", minWidth);
  v.Get("maxWidth", maxWidth);
  v.Get("padding", padding);
}

// AdjustAnchorTopBasedOnTargetsHeight.

void AdjustAnchorTopBasedOnTargetsHeight::Adjust() {
  if (!local || targets.empty()) return;
  if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
  float sum = 0;
  for (auto& t : targets)
    if (t) sum += Height(t.get());
  local->anchoredPosition = {0, -sum};
}

void AdjustAnchorTopBasedOnTargetsHeight::Load(const engine::Values& v) {
  v.Get("local", local);
  v.Get("targets", targets);
  v.Get("canvas", canvas);
}

// DynamicLayoutText.

engine::Text* DynamicLayoutText::MessageText() const { return regularText ? text.get() : richText.get(); }

engine::Vector2 DynamicLayoutText::GetPreferredSize() const {
  auto* t = MessageText();
  if (!t) return {};
  float w = t->preferredWidth() + padding.x;
  // Padding counts towards the limit and the comparison is strict: a total of exactly `maxWidth`
  // takes the second path, where the text alone sets the height and `minHeight` plays no part.
  if (w < maxWidth) return {w, minHeight + padding.y};
  return {maxWidth, t->PreferredHeight(maxWidth - padding.x) + padding.y};
}

void DynamicLayoutText::UpdateLayout() {
  if (!rectTransform || !MessageText()) return;
  rectTransform->sizeDelta = GetPreferredSize();
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform.get());
}

void DynamicLayoutText::SetText(const std::string& value) {
  if (auto* t = MessageText()) t->text = value;
  // `UpdateLayout` leaves this flag alone, so the next `Update` still runs the second pass and
  // then sets it.
  sizeUpdated = false;
  UpdateLayout();
}

void DynamicLayoutText::SetColor(engine::Color color) {
  if (auto* t = MessageText()) t->color = color;
}

engine::Color DynamicLayoutText::GetColor() const {
  auto* t = MessageText();
  return t ? t->color : engine::Color::white();
}

void DynamicLayoutText::Update() {
  if (sizeUpdated) return;
  UpdateLayout();
  sizeUpdated = true;
}

void DynamicLayoutText::Load(const engine::Values& v) {
  v.Get("rectTransform", rectTransform);
  v.Get("regularText", regularText);
  v.Get("text", text);
  v.Get("richText", richText);
  v.Get("maxWidth", maxWidth);
  v.Get("minHeight", minHeight);
  v.Get("padding", padding);
}

// RotatedRTFitter.

void RotatedRTFitter::UpdateLayout() {
  if (!localRT) localRT = GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = nullptr;
  // The search starts at the parent, so a canvas on this object itself isn't taken. If the canvas
  // found has no rectangle, `rootCanvasRT` stays empty and the search runs again on the next call.
  if (!rootCanvasRT && transform()->parent())
    if ((canvas = transform()->parent()->gameObject()->GetComponentInParent<engine::Canvas>()))
      rootCanvasRT = canvas->GetComponent<engine::RectTransform>();
  if (!localRT || (!rootCanvasRT && !canvas)) return;
  // A root canvas without a rectangle of its own covers the screen.
  engine::Rect c = rootCanvasRT ? rootCanvasRT->rect() : engine::RectTransform::FrameOf(canvas->gameObject()).local;
  // The turned element's width runs along the canvas's height: a 1600 x 900 canvas gives 900 x
  // 1600.
  localRT->SetSizeWithCurrentAnchors(true, c.height);
  localRT->SetSizeWithCurrentAnchors(false, c.width);
}

void RotatedRTFitter::OnEnable() {
  listening_ = SafeAreaHelper::OnScreenOrientationChanged().Subscribe([this](engine::ScreenOrientation) { UpdateLayout(); });
  UpdateLayout();
}

void RotatedRTFitter::Load(const engine::Values& v) {
  v.Get("localRT", localRT);
  v.Get("rootCanvasRT", rootCanvasRT);
}

}  // namespace Pipwick::SubscriptionUI
