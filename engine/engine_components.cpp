#include "engine/engine_components.h"

#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/scene.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

void RegisterEngineComponents() {
  // A plain component: useful in content as a marker and for objects that only carry delayed calls.
  ComponentRegistry::Register<Component>("Component");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
}

void UseGameBuildList() {
  SceneManager::SetBuildList(
      {"PipwickIntro", "Start", "Game", "Jumper", "Drawing", "Basketball", "PostCard", "Football", "BubbleShooter"});
}

}  // namespace engine
