/*
 * Plays the press and the release as two tweens joined by two flags: `clicked` is true while the
 * button is held, `animationDone` once the press tween has completed. The spring-back starts from
 * whichever comes last, `ReleaseEvent` or `MarkAsDone`. When it completes, `CheckForAnimResume`
 * restarts the breathing if the object has a `LoopScale`.
 */
#include "shell/effects/ui_animated_button.h"

#include "engine/content.h"
#include "engine/tween/motion.h"
#include "shell/effects/loop_scale.h"

void UIAnimatedButton::Load(const engine::Values& v) {
  v.Get("clickScale", clickScale);
  v.Get("startScale", startScale);
  v.Get("useAnimatedButtonEventTrigger", useAnimatedButtonEventTrigger);
}

void UIAnimatedButton::ClickEvent() {
  clicked = true;
  animationDone = false;
  // The breathing tween has no end of its own, so it is stopped to leave the press alone in charge
  // of the scale.
  if (GetComponent<LoopScale>()) engine::Motion::Stop(gameObject());
  // The callback runs after this call has returned, so it holds a `Ref` and tests it in case the
  // component is gone.
  engine::Ref<UIAnimatedButton> self(this);
  engine::Motion::ScaleTo(gameObject(), engine::MotionArgs()
                                            .amount({clickScale, clickScale, clickScale})
                                            .time(0.2f)
                                            .onComplete([self] {
                                              if (self) self->MarkAsDone();
                                            }));
}

void UIAnimatedButton::MarkAsDone() {
  animationDone = true;
  // The button was let go during the press tween, so the spring-back that had to wait starts now.
  if (!clicked) ReleaseEvent();
}

void UIAnimatedButton::ReleaseEvent() {
  clicked = false;
  // Too early: `clicked` is already false, and `MarkAsDone` will call this again.
  if (!animationDone) return;
  engine::Ref<UIAnimatedButton> self(this);
  engine::Motion::ScaleTo(gameObject(), engine::MotionArgs()
                                            .amount({startScale, startScale, startScale})
                                            .time(0.5f)
                                            .easeType(engine::Ease::OutElastic)
                                            .onComplete([self] {
                                              if (self) self->CheckForAnimResume();
                                            }));
}

void UIAnimatedButton::CheckForAnimResume() {
  if (auto* loop = GetComponent<LoopScale>()) loop->Begin();
}

void UIAnimatedButton::OnPointerDown(engine::PointerEventData&) {
  if (!useAnimatedButtonEventTrigger) ClickEvent();
}

void UIAnimatedButton::OnPointerUp(engine::PointerEventData&) {
  if (!useAnimatedButtonEventTrigger) ReleaseEvent();
}
