#pragma once

#include "engine/event.h"
#include "engine/game_object.h"

namespace engine {

/// A scroll bar: `value` is the handle's position along the bar (0 to 1), `size` the handle's length as a
/// share of the bar (0 to 1). Setting the value clamps it and reports a change.
class Scrollbar : public Component {
 public:
  float value() const { return value_; }
  void SetValue(float v);
  float size = 0.2f;
  Event<float> onValueChanged;

  void Load(const Values& values) override;

 private:
  float value_ = 0;
};

}  // namespace engine
