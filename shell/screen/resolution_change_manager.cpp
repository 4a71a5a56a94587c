/*
 * Compares the current screen size with the stored one on every check and raises the event only
 * when they differ; the shared instance is claimed in Awake and given back in OnDestroy.
 */
#include "shell/screen/resolution_change_manager.h"

#include "engine/device.h"
#include "engine/singleton.h"

ResolutionChangeManager* ResolutionChangeManager::Instance() { return engine::Singleton<ResolutionChangeManager>::Instance(); }

void ResolutionChangeManager::Awake() { engine::Singleton<ResolutionChangeManager>::Claim(this, false); }

void ResolutionChangeManager::OnDestroy() { engine::Singleton<ResolutionChangeManager>::Release(this); }

void ResolutionChangeManager::Check() {
  int w = engine::Screen::width(), h = engine::Screen::height();
  if (static_cast<float>(w) == screenSize.x && static_cast<float>(h) == screenSize.y) return;
  // Stored before the event goes out, so a listener that reads `screenSize` already sees the new
  // size.
  screenSize = {static_cast<float>(w), static_cast<float>(h)};
  OnResolutionChange.Invoke(w, h);
}
