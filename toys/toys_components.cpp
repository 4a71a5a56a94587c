#include "toys/toys_components.h"

#include "engine/content.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/fake_toy.h"
#include "toys/framework/toy_animation_event.h"
#include "toys/framework/toy_base.h"
#include "toys/garden/garden_editor_preview.h"
#include "toys/garden/garden_grass_spawner.h"
#include "toys/garden/garden_plant_skip_ui.h"
#include "toys/garden/garden_toy.h"
#include "toys/garden/seed_pack.h"
#include "toys/garden/seed_window.h"
#include "toys/garden/vegetable_item_ui.h"
#include "toys/garden/vegetables_controller.h"
#include "toys/garden/vegetables_ui.h"

void RegisterToysComponents() {
  engine::ComponentRegistry::Register<ToyBase>("ToyBase");
  engine::ComponentRegistry::Register<FakeToy>("FakeToy");
  engine::ComponentRegistry::Register<AnimationListSkate>("AnimationListSkate");
  engine::ComponentRegistry::Register<AnimationListToilet>("AnimationListToilet");
  engine::ComponentRegistry::Register<AnimationListTreadmill>("AnimationListTreadmill");
  engine::ComponentRegistry::Register<GnomeAnimationsList>("GnomeAnimationsList");
  engine::ComponentRegistry::Register<ToyAnimationEventSkate>("ToyAnimationEventSkate");
  engine::ComponentRegistry::Register<ToyGarden>("ToyGarden");
  engine::ComponentRegistry::Register<PlantSkipUI>("PlantSkipUI");
  engine::ComponentRegistry::Register<GrassSpawner>("GrassSpawner");
  engine::ComponentRegistry::Register<EditorGardenToyMain>("EditorGardenToyMain");
  engine::ComponentRegistry::Register<GardenSeedWindow>("GardenSeedWindow");
  engine::ComponentRegistry::Register<GardenSeedPack>("GardenSeedPack");
  engine::ComponentRegistry::Register<VegetablesController>("VegetablesController");
  engine::ComponentRegistry::Register<VegetablesUI>("VegetablesUI");
  engine::ComponentRegistry::Register<VegetableItemUI>("VegetableItemUI");
}
