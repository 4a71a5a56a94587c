#pragma once

#include "accounts_hub/ui/scene_event.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace Pipwick::SubscriptionUI {

/// A condition that scene objects and code can ask. The base condition is always met.
class BaseCondition : public engine::Component {
 public:
  bool Met() const { return ConditionMet(); }
  virtual bool ConditionMet() const { return true; }
};

// The platform conditions: constants of this build, an Android build. `GetValue` answers code that asks
// without a scene object.
class IsAndroidCondition : public BaseCondition {
 public:
  static bool GetValue() { return true; }
  bool ConditionMet() const override { return GetValue(); }
};
class IsIOSCondition : public BaseCondition {
 public:
  static bool GetValue() { return false; }
  bool ConditionMet() const override { return GetValue(); }
};
class IsAmazonCondition : public BaseCondition {
 public:
  static bool GetValue() { return false; }
  bool ConditionMet() const override { return GetValue(); }
};
class IsEditorCondition : public BaseCondition {
 public:
  static bool GetValue() { return false; }
  bool ConditionMet() const override { return GetValue(); }
};

/// Turns a condition into one of two scene events: `Evaluate` raises `conditionTrue` when `condition` is
/// met, else `conditionFalse`; with `evaluateOnEnable`, every enable evaluates. Without a condition it
/// raises neither and says so in one log line.
class EvaluateCondition : public engine::Component {
 public:
  engine::Ref<BaseCondition> condition;
  bool evaluateOnEnable = false;
  SceneEvent conditionTrue;
  SceneEvent conditionFalse;

  void Evaluate();
  void OnEnable() override;
  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick::SubscriptionUI
