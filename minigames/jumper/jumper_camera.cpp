/*
 * Changes the camera and ground once, in Awake, so a later change of screen shape has no effect
 * here.
 */
#include "minigames/jumper/jumper_camera.h"

void JumperCamera::Load(const engine::Values& v) {
  v.Get("camSize", camSize);
  v.Get("yAdjust", yAdjust);
  v.Get("groundScaleAdjust", groundScaleAdjust);
  v.Get("ground", ground);
}

void JumperCamera::Awake() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) camera = engine::Camera::main();
  if (!camera || camera->aspect() > JUMPER_NARROW_ASPECT) return;
  camera->orthographicSize = camSize;
  if (!ground) return;
  engine::Transform* t = ground->transform();
  engine::Vector3 p = t->position();
  // The y offset is added to the scene's position, while the y scale below replaces the scene's
  // value.
  t->SetPosition({p.x, p.y + yAdjust, p.z});
  engine::Vector3 s = t->localScale();
  t->SetLocalScale({s.x, groundScaleAdjust, s.z});
}
