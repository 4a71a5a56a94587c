/*
 * Works in late update, after the ordinary updates have moved the target, and compares its
 * position with the one last reacted to.
 */
#include "shell/depth/mirror_target_movement.h"

#include <sstream>

#include "engine/content.h"
#include "engine/log.h"

namespace {
std::string Text(engine::Vector3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}
}  // namespace

void MirrorTargetMovement::LateUpdate() {
  if (!target) return;
  engine::Vector3 at = target->transform()->position();
  // The first difference is measured from the origin: a target that starts at (3, 0, 0) with a
  // weight of 0.5 causes a first move of (1.5, 0, 0).
  engine::Vector3 d = at - last_target_position_;
  if (d == engine::Vector3::zero()) return;
  transform()->Translate(d * weight);
  last_target_position_ = at;
  engine::Log::Info("MirrorTargetMovement: target at " + Text(at) + " moved by " + Text(d));
}

void MirrorTargetMovement::Load(const engine::Values& v) {
  v.Get("target", target);
  v.Get("weight", weight);
}
