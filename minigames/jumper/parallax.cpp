/*
 * Moves a layer by its target's sideways change since the previous frame, magnified by 100 ÷ (1 −
 * rate).
 */
#include "minigames/jumper/parallax.h"

#include <cmath>

void Parallax::Load(const engine::Values& v) {
  v.Get("target", target);
  v.Get("rate", rate);
}

void Parallax::Awake() { lastTargetX_ = target ? target->transform()->position().x : 0; }

void Parallax::LateUpdate() {
  if (!target) return;
  float targetX = target->transform()->position().x;
  engine::Vector3 p = transform()->position();
  // At rate 0.5, a target move of 0.5 adds 0.5 ÷ 0.005 = 100.
  float x = p.x + (targetX - lastTargetX_) / ((1 - rate) / 100);
  p.x = std::isfinite(x) ? x : 0;
  transform()->SetPosition(p);
  lastTargetX_ = targetX;
}
