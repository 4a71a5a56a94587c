#include "engine/engine_components.h"

#include "engine/canvas_scaler.h"
#include "engine/content.h"
#include "engine/particle_system.h"
#include "engine/scene.h"

namespace engine {

void RegisterEngineComponents() {
  // A plain component: useful in content as a marker and for objects that only carry delayed calls.
  ComponentRegistry::Register<Component>("Component");
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
}

void UseGameBuildList() {
  SceneManager::SetBuildList(
      {"PipwickIntro", "Start", "Game", "Jumper", "Drawing", "Basketball", "PostCard", "Football", "BubbleShooter"});
}

}  // namespace engine
