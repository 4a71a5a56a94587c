/*
 * Asks the bound condition and passes its answer on as one of two content-defined events, on
 * demand or at enabling.
 */
#include "accounts_hub/ui/conditions.h"

#include "engine/log.h"

namespace Pipwick::SubscriptionUI {

void EvaluateCondition::Evaluate() {
  if (!condition) {
    engine::Log::Warning("EvaluateCondition::Evaluate: no condition on " + gameObject()->name());
    return;
  }
  // The condition is asked afresh on every call, so repeated evaluations may raise different
  // events.
  if (condition->Met())
    conditionTrue.Invoke("EvaluateCondition");
  else
    conditionFalse.Invoke("EvaluateCondition");
}

void EvaluateCondition::OnEnable() {
  if (evaluateOnEnable) Evaluate();
}

void EvaluateCondition::Load(const engine::Values& v) {
  v.Get("condition", condition);
  v.Get("evaluateOnEnable", evaluateOnEnable);
  conditionTrue.Read(v, "conditionTrue", "EvaluateCondition");
  conditionFalse.Read(v, "conditionFalse", "EvaluateCondition");
}

}  // namespace Pipwick::SubscriptionUI
