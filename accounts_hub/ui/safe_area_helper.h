#pragma once

#include <optional>

#include "engine/device.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

/// Keeps its rectangle inside the display's safe area, watches the screen orientation and raises the
/// hub-wide orientation event, and tells the heights of the top and bottom cut-outs.
///
/// The frame is inset by the larger of the left and right insets on both sides and by the real bottom and
/// top insets (offsets in screen pixels). Every frame: a changed safe area is stored and applied; else a
/// changed orientation is stored and applied and, with `callScreenOrientationChangeEvent`, raises
/// `OnScreenOrientationChanged`. The orientation starts unset, so each helper's first frame does that
/// once; so does a resume from a pause.
class SafeAreaHelper : public engine::Component {
 public:
  bool callScreenOrientationChangeEvent = false;
  engine::Rect lastSafeArea;
  engine::Ref<engine::RectTransform> safeAreaTransform;
  std::optional<engine::ScreenOrientation> screenOrientation;

  /// The hub-wide event; it outlives the scenes (a fresh process starts without listeners), and every
  /// listener removes itself when it is disabled.
  static engine::Event<engine::ScreenOrientation>& OnScreenOrientationChanged();
  /// Screen pixels between the safe area's top and the screen's (the main camera's pixel height when the
  /// safe area is higher than the screen).
  static float GetTopNotchHeight();
  /// Screen pixels below the safe area.
  static float GetBottomNotchHeight();

  void SafeAreaChanged();
  void OrientationChanged();
  void ApplySafeArea();

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void Load(const engine::Values& values) override;
};

/// Moves its target down by the top cut-out's height (up with `down` false), from where the target was
/// when created; applied when enabled and on every orientation event while enabled.
class ReactToTopNotch : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> target;
  bool down = true;
  engine::Vector2 initialAnchoredPosition;

  void OnScreenOrientationChanged(engine::ScreenOrientation orientation);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Load(const engine::Values& values) override;

 private:
  engine::Subscription listening_;
};

/// Moves its target up by half the bottom inset (down with `up` false), from where the target was when
/// created; applied when enabled and on every orientation event while enabled.
class ReactToBottomNotch : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> target;
  bool up = true;
  engine::Vector2 initialAnchoredPosition;

  void OnScreenOrientationChanged(engine::ScreenOrientation orientation);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Load(const engine::Values& values) override;

 private:
  engine::Subscription listening_;
};

}  // namespace Pipwick::SubscriptionUI
