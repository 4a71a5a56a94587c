/*
 * Runs one endless coroutine that builds a fresh three-part tween sequence for each pulse; all
 * scales derive from the one stored at start, so pulses do not drift.
 */
#include "shell/effects/pulsate_button.h"

#include "engine/tween/tween.h"

void PulsateButton::Start() {
  originalScale = transform()->localScale();
  StartCoroutine(Pulse());
}

engine::Routine PulsateButton::Pulse() {
  co_await engine::WaitForSecondsRealtime{1};
  while (gameObject()->activeInHierarchy()) {
    engine::Transform* t = transform();
    engine::Sequence seq = engine::Tweens::NewSequence(gameObject());
    seq.Append(engine::Tweens::Scale(t, originalScale * 0.9f, 0.075f))
        .Append(engine::Tweens::Scale(t, originalScale * 1.1f, 0.15f))
        .Append(engine::Tweens::Scale(t, originalScale, 0.15f))
        .SetIgnoreTimeScale();
    // The sequence lasts 0.375 s, so pulses begin 2.875 s apart.
    co_await engine::WaitForSecondsRealtime{seq.Duration() + 2.5};
  }
}
