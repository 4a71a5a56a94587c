#include "toys/toys_components.h"

#include "engine/content.h"
#include "toys/bath/bath_sponge.h"
#include "toys/bath/toy_bath.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/fake_toy.h"
#include "toys/framework/toy_animation_event.h"
#include "toys/framework/toy_base.h"
#include "toys/toilet/toy_toilet.h"

void RegisterToysComponents() {
  engine::ComponentRegistry::Register<ToyBase>("ToyBase");
  engine::ComponentRegistry::Register<FakeToy>("FakeToy");
  engine::ComponentRegistry::Register<AnimationListSkate>("AnimationListSkate");
  engine::ComponentRegistry::Register<AnimationListToilet>("AnimationListToilet");
  engine::ComponentRegistry::Register<AnimationListTreadmill>("AnimationListTreadmill");
  engine::ComponentRegistry::Register<GnomeAnimationsList>("GnomeAnimationsList");
  engine::ComponentRegistry::Register<ToyAnimationEventSkate>("ToyAnimationEventSkate");
  engine::ComponentRegistry::Register<ToyToilet>("ToyToilet");
  engine::ComponentRegistry::Register<ToyBath>("ToyBath");
  engine::ComponentRegistry::Register<BathSponge>("BathSponge");
}
