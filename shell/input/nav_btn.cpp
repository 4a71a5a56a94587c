/*
 * Pans the house camera every frame while a touch record is held, then drops the record once its
 * phase reads Ended.
 */
#include "shell/input/nav_btn.h"

#include "engine/content.h"
#include "engine/time.h"
#include "shell/input/camera_movement.h"
#include "shell/input/input_manager.h"

void NavBtn::Update() {
  if (!touch) return;
  CameraMovement* pan = nullptr;
  // With no manager the move is skipped, but the record is still released.
  if (auto* im = InputManager::instance()) pan = im->camMov.get();
  if (pan) pan->MovePosition(speed * static_cast<float>(engine::Time::deltaTime()));
  if (touch->touch.phase == engine::TouchPhase::Ended) touch = nullptr;
}

void NavBtn::Load(const engine::Values& v) { v.Get("speed", speed); }
