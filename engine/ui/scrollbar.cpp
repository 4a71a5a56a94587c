/*
 * Keeps the bar's value and size between 0 and 1; only SetValue reports a change, so a value read
 * from content arrives silently.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>

#include "engine/content.h"

namespace engine {

void Scrollbar::SetValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Scrollbar::Load(const Values& values) {
  float v = value_;
  if (values.Get("value", v)) value_ = std::clamp(v, 0.0f, 1.0f);
  if (values.Get("size", size)) size = std::clamp(size, 0.0f, 1.0f);
}

}  // namespace engine
