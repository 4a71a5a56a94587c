/*
 * On start, hands each listed object a random delay before its scale and colour effects begin.
 */
#include "shell/effects/animated_image.h"

#include "engine/content.h"
#include "engine/random.h"
#include "shell/effects/lerp_color.h"
#include "shell/effects/lerp_scale.h"

void AnimatedImage::Load(const engine::Values& v) {
  v.Get("objList", objList);
  v.Get("minDelay", minDelay);
  v.Get("maxDelay", maxDelay);
}

void AnimatedImage::Start() {
  for (auto& o : objList) {
    if (!o) continue;
    // One draw for both effects keeps an element's scale and colour in step.
    float delay = engine::Random::Range(minDelay, maxDelay);
    if (auto* s = o->GetComponent<LerpScale>()) s->StartLerp(delay);
    if (auto* c = o->GetComponent<LerpColor>()) c->StartLerp(delay);
  }
}
