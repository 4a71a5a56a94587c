#pragma once

#include <functional>
#include <string>
#include <vector>

#include "accounts_hub/ui/scene_event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui_action.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class Text;
}  // namespace engine

namespace Pipwick::ParentalGateAge {

/// One digit of the gate's display: its digit text, or the placeholder dot while it has none.
class ParentalGateInputDisplayView : public engine::Component {
 public:
  engine::Ref<engine::Graphic> dot;
  engine::Ref<engine::Text> text;

  /// Shows `character`; the empty text shows the dot.
  void DisplayInput(const std::string& character);
  void Load(const engine::Values& values) override;
};

/// The gate's display: view i shows the i-th character of the input.
class ParentalGateInputDisplayController : public engine::Component {
 public:
  std::vector<engine::Ref<ParentalGateInputDisplayView>> views;

  void DisplayInput(const std::string& input);
  void Load(const engine::Values& values) override;
};

/// The events of a button lock that a gate may raise; nothing in the hub raises them.
class ParentalGateButtonLock : public engine::Component {
 public:
  SubscriptionUI::SceneEvent onCorrectAnswer;
  SubscriptionUI::SceneEvent onWrongAnswer;
  SubscriptionUI::SceneEvent onClose;

  void Load(const engine::Values& values) override;
};

/// The birth-year parental gate, the controller of the gate scene. The player enters four digits; the
/// gate passes when the age counted from `currentYear` lies between `minimumAge` and `maximumAge`, both
/// inclusive. The caller's completion runs at most once: true on a pass, false on a fail or a close. A
/// failed gate also unloads the hub screen.
///
/// `currentYear` is the year of the app configuration's last update when it has one, so a wrong device
/// clock does not change the answer; else the device's year.
///
/// Content binds "NumberButtonClicked0" to "NumberButtonClicked9", "DeleteButtonClicked" and "Close".
class SubscriptionParentalGateScreen : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr int INPUT_LENGTH = 4;
  static constexpr float SLIDE_TIME = 0.35f;
  static constexpr float SLIDE_SCREENS = 2.1f;

  engine::Ref<engine::Canvas> rootCanvas;
  engine::Ref<engine::RectTransform> popupRectTransform;
  engine::Ref<engine::CanvasGroup> allAreaCanvasGroup;
  engine::Ref<ParentalGateInputDisplayController> inputDisplayController;
  int minimumAge = 18;
  int maximumAge = 120;
  int currentYear = 0;
  std::string inputYear;

  /// Loads the gate scene of the current orientation behind the input blocker; nothing (the completion
  /// dropped) while that scene is loaded.
  static void Open(std::function<void(bool)> on_completed);
  /// The completion of the gate that is open, if it has not run.
  static bool HasPendingCompletion();

  void NumberButtonClicked(int number);
  void DeleteButtonClicked();
  void Close();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  void Complete(bool passed);
  bool closing_ = false;
  int opening_ = 0;
};

}  // namespace Pipwick::ParentalGateAge
