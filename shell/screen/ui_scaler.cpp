/*
 * Sets the canvas scaler's match value from the aspect ratio, in Awake and again on each
 * resolution event. Awake and Start both try to subscribe, and `listening_` keeps that to one
 * subscription, which OnDestroy takes back.
 */
#include "shell/screen/ui_scaler.h"

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/device.h"
#include "shell/screen/resolution_change_manager.h"

void UIScaler::Load(const engine::Values& v) { v.Get("scaler", scaler); }

void UIScaler::Awake() {
  if (!scaler) scaler = GetComponent<engine::CanvasScaler>();
  Apply();
  Listen();
}

void UIScaler::Start() { Listen(); }

void UIScaler::Listen() {
  // The scene's manager may be created after this component: try again when starting.
  if (listening_) return;
  auto* manager = ResolutionChangeManager::Instance();
  if (!manager) return;
  // The listener tests a Ref, so an event that outlives this component does nothing.
  engine::Ref<UIScaler> self(this);
  token_ = manager->OnResolutionChange.Add([self](int, int) {
    if (self) self->Apply();
  });
  listening_ = true;
}

void UIScaler::OnDestroy() {
  if (!listening_) return;
  // The manager can be destroyed first, for instance when a scene is torn down.
  if (auto* manager = ResolutionChangeManager::Instance()) manager->OnResolutionChange.Remove(token_);
  listening_ = false;
}

void UIScaler::Apply() {
  if (!scaler) {
    engine::Log::Warning("UIScaler: " + name() + " has no canvas scaler");
    return;
  }
  float aspect;
  if (auto* camera = engine::Camera::main()) {
    aspect = camera->aspect();
  } else {
    // No camera yet: a full-screen camera would have the screen's shape.
    int h = engine::Screen::height();
    // A height of 0 gives aspect 1, which matches the width, instead of a division by zero.
    aspect = h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 1.0f;
  }
  scaler->matchWidthOrHeight = MatchFor(aspect);
}
