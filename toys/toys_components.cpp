#include "toys/toys_components.h"

#include "engine/content.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/fake_toy.h"
#include "toys/framework/toy_animation_event.h"
#include "toys/framework/toy_base.h"
#include "toys/ice_rink/toy_ice_rink.h"
#include "toys/pool/toy_pool.h"
#include "toys/pool/toy_pool_pillow.h"
#include "toys/pool/toy_pool_trampoline.h"

void RegisterToysComponents() {
  engine::ComponentRegistry::Register<ToyBase>("ToyBase");
  engine::ComponentRegistry::Register<FakeToy>("FakeToy");
  engine::ComponentRegistry::Register<AnimationListSkate>("AnimationListSkate");
  engine::ComponentRegistry::Register<AnimationListToilet>("AnimationListToilet");
  engine::ComponentRegistry::Register<AnimationListTreadmill>("AnimationListTreadmill");
  engine::ComponentRegistry::Register<GnomeAnimationsList>("GnomeAnimationsList");
  engine::ComponentRegistry::Register<ToyAnimationEventSkate>("ToyAnimationEventSkate");
  engine::ComponentRegistry::Register<ToyPool>("ToyPool");
  engine::ComponentRegistry::Register<ToyPoolPillow>("ToyPoolPillow");
  engine::ComponentRegistry::Register<ToyPoolTrampoline>("ToyPoolTrampoline");
  engine::ComponentRegistry::Register<ToyIceRink>("ToyIceRink");
}
