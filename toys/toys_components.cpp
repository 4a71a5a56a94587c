#include "toys/toys_components.h"

#include "engine/content.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/fake_toy.h"
#include "toys/framework/toy_animation_event.h"
#include "toys/framework/toy_base.h"
#include "toys/play_objects/instrument_note.h"
#include "toys/play_objects/item_speaker.h"
#include "toys/play_objects/toy_ball.h"
#include "toys/play_objects/toy_box.h"
#include "toys/play_objects/toy_clothes_rack.h"
#include "toys/play_objects/toy_owl.h"
#include "toys/play_objects/toy_xylophone.h"

void RegisterToysComponents() {
  engine::ComponentRegistry::Register<ToyBase>("ToyBase");
  engine::ComponentRegistry::Register<FakeToy>("FakeToy");
  engine::ComponentRegistry::Register<AnimationListSkate>("AnimationListSkate");
  engine::ComponentRegistry::Register<AnimationListToilet>("AnimationListToilet");
  engine::ComponentRegistry::Register<AnimationListTreadmill>("AnimationListTreadmill");
  engine::ComponentRegistry::Register<GnomeAnimationsList>("GnomeAnimationsList");
  engine::ComponentRegistry::Register<ToyAnimationEventSkate>("ToyAnimationEventSkate");
  engine::ComponentRegistry::Register<ToyClothesRack>("ToyClothesRack");
  engine::ComponentRegistry::Register<ToyXylophone>("ToyXylophone");
  engine::ComponentRegistry::Register<ToyDrums>("ToyDrums");
  engine::ComponentRegistry::Register<InstrumentNote>("InstrumentNote");
  engine::ComponentRegistry::Register<ToyBall>("ToyBall");
  engine::ComponentRegistry::Register<ToyOwl>("ToyOwl");
  engine::ComponentRegistry::Register<ToyBox>("ToyBox");
  engine::ComponentRegistry::Register<ItemSpeaker>("ItemSpeaker");
}
