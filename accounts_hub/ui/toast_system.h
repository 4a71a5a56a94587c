#pragma once

#include <string>

#include "accounts_hub/ui/size_matching.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

/// The packaged toast: a self-sizing text on a background that drops in below the top cut-out, fades out
/// after `fadeAfter` seconds and is gone `showDuration` seconds after its setup.
class ToastMessageView : public engine::Component {
 public:
  static constexpr float MOVE_TIME = 0.35f;

  engine::Ref<engine::RectTransform> localRectTransform;
  engine::Ref<engine::Graphic> background;
  engine::Ref<DynamicLayoutText> text;
  float showDuration = 3;
  float fadeAfter = 2;
  float heightPadding = 50;
  float widthPadding = 50;

  /// Text, size (the text's preferred size plus the paddings), the drop-in over 0.35 s (ease-in-out-cubic)
  /// to below the top cut-out, and the linear fade of background and text to transparent from `fadeAfter`
  /// to `showDuration` seconds, after which the toast is destroyed.
  void Setup(const std::string& message);

  void Load(const engine::Values& values) override;
};

/// One toast at a time: `Show` replaces the toast on screen (destroyed at once) with a new one made from
/// the packaged "Popups/ToastMessage" under the first canvas of the scene. A missing template means no
/// toast; any other failure while making it is swallowed without a log line.
class ToastSystem {
 public:
  static constexpr const char* TEMPLATE = "Popups/ToastMessage";

  static void Show(const std::string& message);
  /// The toast on screen, or null.
  static ToastMessageView* currentView();
};

}  // namespace Pipwick::SubscriptionUI
