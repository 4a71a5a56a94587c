/*
 * Ties an effect object's active time to the controller's list of shifted objects: enabling adds
 * it, disabling takes it out and stops the pulse.
 */
#include "minigames/jumper/jumper_effect_v2.h"

#include "engine/tween/motion.h"
#include "minigames/jumper/jumper_controller_v2.h"

void JumperEffectV2::OnEnable() {
  JumperControllerV2* game = JumperControllerV2::instance();
  if (!game) return;
  game->AddToReposition(gameObject());
  if (game->level.jumperLevel != 0) return;
  // An earlier pulse may have stopped at a scale in between, so each showing restarts from the low
  // end, and the old tween is killed before a new one drives the same object.
  transform()->SetLocalScale({PULSE_FROM, PULSE_FROM, PULSE_FROM});
  pulse_.Kill();
  pulse_ = engine::Motion::ScaleTo(gameObject(), engine::MotionArgs()
                                                     .amount({PULSE_TO, PULSE_TO, PULSE_TO})
                                                     .speed(PULSE_SPEED)
                                                     .easeType(engine::Ease::InOutQuad)
                                                     .loopType(engine::MotionLoop::PingPong));
}

void JumperEffectV2::OnDisable() {
  pulse_.Kill();
  if (JumperControllerV2* game = JumperControllerV2::instance()) game->RemoveFromReposition(gameObject());
}
