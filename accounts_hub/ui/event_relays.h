#pragma once

#include "accounts_hub/ui/scene_event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/scroll_rect.h"

namespace Pipwick::SubscriptionUI {

/// Raises `action` each time its object is enabled.
class ActionOnEnable : public engine::Component {
 public:
  SceneEvent action;
  void OnEnable() override { action.Invoke("ActionOnEnable"); }
  void Load(const engine::Values& v) override { action.Read(v, "action", "ActionOnEnable"); }
};

/// Raises `action` each time its object is disabled.
class ActionOnDisable : public engine::Component {
 public:
  SceneEvent action;
  void OnDisable() override { action.Invoke("ActionOnDisable"); }
  void Load(const engine::Values& v) override { action.Read(v, "action", "ActionOnDisable"); }
};

/// Raises `onChanged` each time its object's rectangle changes size.
class OnRectTransformDimensionsChanged : public engine::UIBehaviour {
 public:
  SceneEvent onChanged;
  void OnRectTransformDimensionsChange() override {
    UIBehaviour::OnRectTransformDimensionsChange();
    onChanged.Invoke("OnRectTransformDimensionsChanged");
  }
  void Load(const engine::Values& v) override { onChanged.Read(v, "onChanged", "OnRectTransformDimensionsChanged"); }
};

/// Hands the drags that start on its object to the scroll view around it, so that a drag begun on a button
/// inside a scrolling list still scrolls the list. The object must also carry an `engine::EventTrigger`
/// (without one, one log line); on start it adds an entry per drag event (initialise potential drag,
/// begin, drag, end) that forwards the event data unchanged to `scrollView`'s handler of that event.
class PropagateDrag : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scrollView;

  void Start() override;
  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick::SubscriptionUI
