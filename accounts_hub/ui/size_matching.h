#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

/// The shared life of `MatchHeight` and `MatchWidth`: updated when enabled (after subscribing to the
/// orientation event), at start, on `Execute` and on every orientation event; the first orientation event
/// also makes it update on every later frame.
class MatchSizeBase : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> referenceRect;
  engine::Ref<engine::RectTransform> localRT;
  bool updateNextFrame = false;
  bool updatedNextFrame = true;

  void Execute() { UpdateSize(); }
  void OnScreenOrientationChanged(engine::ScreenOrientation orientation);

  void OnEnable() override;
  void Start() override { UpdateSize(); }
  void Update() override;
  void OnDisable() override { listening_.Reset(); }
  void Load(const engine::Values& values) override;

 protected:
  engine::RectTransform* Local();
  virtual void UpdateSize() = 0;

 private:
  engine::Subscription listening_;
};

/// Its height is the reference's height × the reference's own y scale.
class MatchHeight : public MatchSizeBase {
 protected:
  void UpdateSize() override;
};

/// Its width is the reference's width ÷ its own x scale ÷ its parent's x scale ÷ the reference's x scale.
/// While any of the three scales is 0 (a popup growing from nothing) it keeps its width, so no endless or
/// undefined width enters the layout.
class MatchWidth : public MatchSizeBase {
 protected:
  void UpdateSize() override;
};

/// `Execute` gives `target` the width and then the height of `reference`.
class MatchSizeDelta : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> target;
  engine::Ref<engine::RectTransform> reference;

  void Execute();
  void Load(const engine::Values& values) override;
};

/// Every frame, sizes `local` to what `targetParent` leaves beside `target`: with `height`, the parent's
/// height less the target's; with `width`, likewise for widths.
class FitRemainingSpace : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> local;
  engine::Ref<engine::RectTransform> target;
  engine::Ref<engine::RectTransform> targetParent;
  bool height = true;
  bool width = false;

  void Update() override;
  void Load(const engine::Values& values) override;
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};
bool ReadContentValue(const nlohmann::json& j, RectOffset& out);

/// Every frame, sizes its output after its targets: the sum of the targets' sizes, each multiplied by the
/// target's own y scale (for the width too), plus the padding, clamped to the limits. The output is the
/// layout element's preferred size with `isLayoutElement`, else the size offset of `local` (marked for a
/// layout rebuild when it changes).
class MinMaxRectSizeBasedOnTargets : public engine::Component {
 public:
  bool isLayoutElement = false;
  bool height = true;
  bool width = false;
  bool checkIfActiveRT = false;
  engine::Ref<engine::RectTransform> local;
  engine::Ref<engine::LayoutElement> layoutElement;
  std::vector<engine::Ref<engine::RectTransform>> targets;
  float minHeight = 200;
  float maxHeight = 750;
  float minWidth = 200;
  float maxWidth = 200;
  RectOffset padding;
  engine::Vector2 cachedLocalRectSize;
  engine::Vector2 cachedFinalSize;

  void AddTargetRectTransform(engine::RectTransform* newTarget);
  void RemoveTargetRectTransform(engine::RectTransform* oldTarget);

  void Update() override;
  void Load(const engine::Values& values) override;
};

/// When enabled and every frame, places `local` below its targets: anchored position (0, −the sum of the
/// targets' heights).
class AdjustAnchorTopBasedOnTargetsHeight : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> local;
  std::vector<engine::Ref<engine::RectTransform>> targets;
  engine::Ref<engine::Canvas> canvas;

  void OnEnable() override { Adjust(); }
  void Update() override { Adjust(); }
  void Load(const engine::Values& values) override;

 private:
  void Adjust();
};

/// A text bubble that grows with its text up to `maxWidth` and then wraps: its size offset is the text's
/// preferred width + `padding`.x by `minHeight` + `padding`.y while that width is below `maxWidth`, else
/// `maxWidth` by the height of the text wrapped at `maxWidth` − `padding`.x, + `padding`.y. A text change
/// lays it out at once and once more on the next frame.
class DynamicLayoutText : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rectTransform;
  bool regularText = true;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> richText;
  float maxWidth = 650;
  float minHeight = 65;
  engine::Vector2 padding;
  bool sizeUpdated = false;

  engine::Text* Text() const { return text.get(); }
  engine::Text* RichText() const { return richText.get(); }
  /// The text component in use.
  engine::Text* MessageText() const;

  engine::Vector2 GetPreferredSize() const;
  void UpdateLayout();
  void SetText(const std::string& value);
  void SetColor(engine::Color color);
  engine::Color GetColor() const;

  void Update() override;
  void Load(const engine::Values& values) override;
};

/// Fits an element turned by 90 degrees to its canvas: its width becomes the canvas's height and its
/// height the canvas's width; when enabled and on every orientation event.
class RotatedRTFitter : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> localRT;
  engine::Ref<engine::RectTransform> rootCanvasRT;

  void UpdateLayout();
  void OnEnable() override;
  void OnDisable() override { listening_.Reset(); }
  void Load(const engine::Values& values) override;

 private:
  engine::Subscription listening_;
};

}  // namespace Pipwick::SubscriptionUI
