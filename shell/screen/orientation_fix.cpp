/*
 * Start reads the screen orientation once and sets x and y outright instead of multiplying them,
 * so later turns of the screen change nothing.
 */
#include "shell/screen/orientation_fix.h"

#include "engine/content.h"
#include "engine/device.h"

void OrientationFix::Load(const engine::Values& v) {
  engine::Transform* t = nullptr;
  if (v.Get("owl", t) && t) owl = t->gameObject();
}

void OrientationFix::Start() {
  auto o = engine::Screen::orientation();
  if (!owl || (o != engine::ScreenOrientation::Portrait && o != engine::ScreenOrientation::PortraitUpsideDown)) return;
  engine::Vector3 s = owl->transform()->localScale();
  owl->transform()->SetLocalScale({0.3f, 0.3f, s.z});
}
