#pragma once

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/subscriptions.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_action.h"

namespace Pipwick {

/// One row of a text tab. It shows its first line, cut to 100 characters and "..." when longer; a tap on the
/// row shows the whole text, another the short one. Its copy button puts the whole text on the clipboard and
/// reads "Coppied!" for 3 s of capped unscaled time.
///
/// Content values: "button", "copy_button_text", "text", "rt" (refs). Button action: "CopyToClipboard".
class LogEntry : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr size_t SHORT_TEXT_LENGTH = 100;
  static constexpr float COPY_LABEL_SECONDS = 3;

  /// Every live row of every text tab, in creation order.
  static const std::vector<engine::Ref<LogEntry>>& instances();

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> copy_button_text;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::RectTransform> rt;
  std::string full_text;
  bool is_debug_log = false;
  std::string short_text;
  bool show_full = false;
  bool update_size = true;
  float coppy_button_timer = -1;

  /// Takes the row's text as its full text and shows the short one.
  void Init();
  void CopyToClipboard();
  /// The first line, cut to 100 characters and "..." when it is longer.
  static std::string ShortText(const std::string& full);

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Subscription click_;
};

}  // namespace Pipwick
