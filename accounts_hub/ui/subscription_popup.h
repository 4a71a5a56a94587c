#pragma once

#include <string>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui_action.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Pipwick::SubscriptionUI {

/// The base of every hub popup. Shown (its object switched on), its canvas takes the next drawing order of
/// the hub's counter, so a popup shown later lies above those shown before. `Show` slides the holder in
/// from 2.1 screen heights below; `Close` stops input, fades the popup out and then destroys it (a second
/// `Close` during the fade is ignored). `OnClosed` is raised whenever the popup's object is switched off,
/// its destruction included.
///
/// Content binds "Show", "Close" and "OnClickClose" to buttons.
class SubscriptionPopup : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr float SLIDE_TIME = 0.35f;
  static constexpr float SLIDE_SCREENS = 2.1f;

  engine::Ref<engine::Canvas> rootCanvas;
  engine::Ref<engine::RectTransform> holder;
  engine::Ref<engine::CanvasGroup> rootCanvasGroup;
  int closingAnimID = -1;
  engine::Event<> OnClosed;

  virtual void Show();
  virtual void Close();
  void OnClickClose() { Close(); }
  /// `name` + "Portrait" while the screen is narrower than tall, else `name`.
  static std::string GetPopupName(const std::string& name);

  void OnEnable() override;
  void OnDisable() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 protected:
  /// Stops input and touch blocking through the popup's canvas group.
  void StopInput();
};

}  // namespace Pipwick::SubscriptionUI
