#include "toys/toys_components.h"

#include "engine/content.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/fake_toy.h"
#include "toys/framework/toy_animation_event.h"
#include "toys/framework/toy_base.h"
#include "toys/christmas/snow_ball.h"
#include "toys/christmas/toy_slingshot.h"
#include "toys/christmas/toy_snowman.h"
#include "toys/garden/magic_plant.h"

void RegisterToysComponents() {
  engine::ComponentRegistry::Register<ToyBase>("ToyBase");
  engine::ComponentRegistry::Register<FakeToy>("FakeToy");
  engine::ComponentRegistry::Register<AnimationListSkate>("AnimationListSkate");
  engine::ComponentRegistry::Register<AnimationListToilet>("AnimationListToilet");
  engine::ComponentRegistry::Register<AnimationListTreadmill>("AnimationListTreadmill");
  engine::ComponentRegistry::Register<GnomeAnimationsList>("GnomeAnimationsList");
  engine::ComponentRegistry::Register<ToyAnimationEventSkate>("ToyAnimationEventSkate");
  engine::ComponentRegistry::Register<PlantStage>("PlantStage");
  engine::ComponentRegistry::Register<ToyMagicPlant>("ToyMagicPlant");
  engine::ComponentRegistry::Register<ToySnowman>("ToySnowman");
  engine::ComponentRegistry::Register<ToySlingshot>("ToySlingshot");
  engine::ComponentRegistry::Register<SnowBall>("SnowBall");
}
