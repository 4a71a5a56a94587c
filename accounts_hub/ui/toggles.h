#pragma once

#include <string>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

/// An animated expand and collapse of a height. The height of a state is `expandedHeight` or
/// `contractedHeight` with `predefinedHeights`, else the code-set `ExpandedHeight` or `ContractedHeight`.
///
/// `SetExpanded` changes at once: the height, the state, then `ExpandStateChangeStarted` and
/// `ExpandStateChangeEnded`. `Toggle`, `Expand` (only to a different state) and `Refresh` (to the current
/// state) animate: the running height animation is cancelled, the state stored, `ExpandStateChangeStarted`
/// raised, and the target's height moves to the state's height over `time` (ease-in-out-quad);
/// `ExpandStateChangeEnded` follows when it arrives.
class ToggleHeight : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> target;
  float time = 0.35f;
  bool predefinedHeights = false;
  float contractedHeight = 0;
  float expandedHeight = 0;
  int animationID = -1;
  bool expanded = false;
  float ContractedHeight = 0;
  float ExpandedHeight = 0;
  engine::Event<bool> ExpandStateChangeStarted;
  engine::Event<bool> ExpandStateChangeEnded;

  float Time() const { return time; }
  bool Expanded() const { return expanded; }
  /// Stores the flag only.
  void SetExpandedFlag(bool value) { expanded = value; }

  void Toggle();
  void Expand(bool expand);
  void SetExpanded(bool expanded);
  void Refresh();
  float GetHeight(bool expanded) const;
  void SetTargetHeight(float height);

  void Load(const engine::Values& values) override;

 private:
  void Animate(bool state);
};

/// An on/off picture: the image shows `onSprite` or `offSprite`. Created, it takes `defaultState`;
/// enabled, it applies its state again.
class ToggleSprite : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  std::string offSprite;
  std::string onSprite;
  bool defaultState = false;

  void SetState(bool on);
  void Toggle() { SetState(!On()); }
  bool On() const;

  void Awake() override;
  void OnEnable() override;
  void Load(const engine::Values& values) override;

 private:
  bool state_ = false;
};

}  // namespace Pipwick::SubscriptionUI
