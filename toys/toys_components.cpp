#include "toys/toys_components.h"

#include "engine/content.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/fake_toy.h"
#include "toys/framework/toy_animation_event.h"
#include "toys/framework/toy_base.h"
#include "toys/rides/toy_cannon.h"
#include "toys/rides/toy_car.h"
#include "toys/rides/toy_skate_board.h"
#include "toys/rides/toy_slide.h"
#include "toys/rides/toy_trampoline.h"
#include "toys/rides/toy_treadmill.h"

void RegisterToysComponents() {
  engine::ComponentRegistry::Register<ToyBase>("ToyBase");
  engine::ComponentRegistry::Register<FakeToy>("FakeToy");
  engine::ComponentRegistry::Register<AnimationListSkate>("AnimationListSkate");
  engine::ComponentRegistry::Register<AnimationListToilet>("AnimationListToilet");
  engine::ComponentRegistry::Register<AnimationListTreadmill>("AnimationListTreadmill");
  engine::ComponentRegistry::Register<GnomeAnimationsList>("GnomeAnimationsList");
  engine::ComponentRegistry::Register<ToyAnimationEventSkate>("ToyAnimationEventSkate");
  engine::ComponentRegistry::Register<ToyCar>("ToyCar");
  engine::ComponentRegistry::Register<ToyTreadmill>("ToyTreadmill");
  engine::ComponentRegistry::Register<ToySkateBoard>("ToySkate");
  engine::ComponentRegistry::Register<ToyTrampoline>("ToyTrampoline");
  engine::ComponentRegistry::Register<ToySlide>("ToySlide");
  engine::ComponentRegistry::Register<ToyCannon>("ToyCannon");
}
