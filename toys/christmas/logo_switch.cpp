/*
 * Picks the sprite of the image beside it once, on creation, from the application identifier; Load
 * must have filled both names by then.
 */
#include "toys/christmas/logo_switch.h"

#include "engine/content.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"

void LogoSwitch::Awake() {
  // The search is case-sensitive and matches anywhere in the identifier.
  bool christmas = engine::Application::identifier().find("christmas") != std::string::npos;
  if (auto* image = GetComponent<engine::Image>()) image->sprite = christmas ? christmasLogo : regularLogo;
  else engine::Log::Warning("LogoSwitch::Awake: " + gameObject()->name() + " has no image");
  engine::Log::Info(christmas ? "Switched to christmas logo" : "Switched to regular logo");
}

void LogoSwitch::Load(const engine::Values& v) {
  v.Get("regularLogo", regularLogo);
  v.Get("christmasLogo", christmasLogo);
}
