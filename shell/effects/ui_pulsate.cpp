/*
 * Sets the scale afresh from game time each frame, overwriting any earlier value; the defaults
 * swing between 0.95 and 1.05 about every 2.1 s.
 */
#include "shell/effects/ui_pulsate.h"

#include <cmath>

#include "engine/content.h"
#include "engine/time.h"

void UIPulsate::Load(const engine::Values& v) {
  v.Get("frequency", frequency);
  v.Get("amplitude", amplitude);
  v.Get("scale", scale);
  v.Get("customScale", customScale);
}

void UIPulsate::Update() {
  float base = customScale ? scale : 1;
  float s = base + std::sin(frequency * static_cast<float>(engine::Time::time())) * amplitude;
  transform()->SetLocalScale({s, s, s});
}
