/*
 * Binds C++ component types to string names by handing each pair to the engine's
 * ComponentRegistry, in one pass through one free function. The includes supply the type
 * definitions, and the function body is a flat run of 60 independent calls. No state is held here:
 * whatever the registrations leave behind lives on the registry's side. Control goes straight from
 * the first call to the last, with no branch, loop or early return.
 */
#include "toys/toys_components.h"

#include "engine/content.h"
#include "toys/bath/bath_sponge.h"
#include "toys/bath/toy_bath.h"
#include "toys/christmas/box_decoration.h"
#include "toys/christmas/calendar_panel.h"
#include "toys/christmas/christmas_content_controller.h"
#include "toys/christmas/christmas_tree.h"
#include "toys/christmas/tree_decoration.h"
#include "toys/christmas/tree_decoration_placeholder.h"
#include "toys/christmas/decoration_box.h"
#include "toys/christmas/logo_switch.h"
#include "toys/christmas/snow_ball.h"
#include "toys/christmas/toy_slingshot.h"
#include "toys/christmas/toy_snowman.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/fake_toy.h"
#include "toys/framework/toy_animation_event.h"
#include "toys/framework/toy_base.h"
#include "toys/garden/garden_editor_preview.h"
#include "toys/garden/garden_grass_spawner.h"
#include "toys/garden/garden_plant_skip_ui.h"
#include "toys/garden/garden_toy.h"
#include "toys/garden/magic_plant.h"
#include "toys/garden/seed_pack.h"
#include "toys/garden/seed_window.h"
#include "toys/garden/vegetable_item_ui.h"
#include "toys/garden/vegetables_controller.h"
#include "toys/garden/vegetables_ui.h"
#include "toys/ice_rink/toy_ice_rink.h"
#include "toys/play_objects/instrument_note.h"
#include "toys/play_objects/item_speaker.h"
#include "toys/play_objects/toy_ball.h"
#include "toys/play_objects/toy_box.h"
#include "toys/play_objects/toy_clothes_rack.h"
#include "toys/play_objects/toy_owl.h"
#include "toys/play_objects/toy_xylophone.h"
#include "toys/playground/toy_ball_pit.h"
#include "toys/playground/toy_gym_ladder.h"
#include "toys/playground/toy_plane.h"
#include "toys/playground/toy_rocking_horse.h"
#include "toys/playground/toy_seesaw.h"
#include "toys/playground/toy_swing.h"
#include "toys/pool/toy_pool.h"
#include "toys/pool/toy_pool_pillow.h"
#include "toys/pool/toy_pool_trampoline.h"
#include "toys/rides/toy_cannon.h"
#include "toys/rides/toy_car.h"
#include "toys/rides/toy_skate_board.h"
#include "toys/rides/toy_slide.h"
#include "toys/rides/toy_trampoline.h"
#include "toys/rides/toy_treadmill.h"
#include "toys/toilet/toy_toilet.h"

// The type is a template argument, fixed at compile time, so every component needs its own written
// call and a loop over names could not replace them. Adding a component takes two edits: include
// the header that declares it, then add a line with the type and its name. The compiler does not
// compare the string with the type, so a misspelt name still builds. The function keeps no record
// of having run, so each call to it issues the whole list again.
void RegisterToysComponents() {
  engine::ComponentRegistry::Register<ToyBase>("ToyBase");
  engine::ComponentRegistry::Register<FakeToy>("FakeToy");
  // The skate, toilet and treadmill lists are separate types with separate names, so a further
  // list type needs its own entry; none of these lines covers the others.
  engine::ComponentRegistry::Register<AnimationListSkate>("AnimationListSkate");
  engine::ComponentRegistry::Register<AnimationListToilet>("AnimationListToilet");
  engine::ComponentRegistry::Register<AnimationListTreadmill>("AnimationListTreadmill");
  engine::ComponentRegistry::Register<GnomeAnimationsList>("GnomeAnimationsList");
  engine::ComponentRegistry::Register<ToyAnimationEventSkate>("ToyAnimationEventSkate");
  engine::ComponentRegistry::Register<ToySwing>("ToySwing");
  engine::ComponentRegistry::Register<ToyRockingHorse>("ToyRockingHorse");
  engine::ComponentRegistry::Register<ToyPlane>("ToyPlane");
  engine::ComponentRegistry::Register<ToyGymLadder>("ToyGymLadder");
  // The seesaw takes three entries, as ToySeesaw, ToySeesawBase and SeesawSeat are distinct types.
  // Registering one does not mention the other two, so keep all three when moving or editing them.
  engine::ComponentRegistry::Register<ToySeesaw>("ToySeesaw");
  engine::ComponentRegistry::Register<ToySeesawBase>("ToySeesawBase");
  engine::ComponentRegistry::Register<SeesawSeat>("SeesawSeat");
  engine::ComponentRegistry::Register<ToyBallPit>("ToyBallPit");
  engine::ComponentRegistry::Register<BallPitBall>("BallPitBall");
  engine::ComponentRegistry::Register<BallPitSeat>("BallPitSeat");
  engine::ComponentRegistry::Register<ToyToilet>("ToyToilet");
  engine::ComponentRegistry::Register<ToyBath>("ToyBath");
  engine::ComponentRegistry::Register<BathSponge>("BathSponge");
  engine::ComponentRegistry::Register<ToyPool>("ToyPool");
  engine::ComponentRegistry::Register<ToyPoolPillow>("ToyPoolPillow");
  engine::ComponentRegistry::Register<ToyPoolTrampoline>("ToyPoolTrampoline");
  engine::ComponentRegistry::Register<ToyIceRink>("ToyIceRink");
  engine::ComponentRegistry::Register<ToyCar>("ToyCar");
  engine::ComponentRegistry::Register<ToyTreadmill>("ToyTreadmill");
  // The one entry whose name differs from its class: ToySkateBoard is registered as "ToySkate".
  // Changing the string to match the class would change the registered name, and anything that
  // still asks for "ToySkate" would no longer match this entry.
  engine::ComponentRegistry::Register<ToySkateBoard>("ToySkate");
  engine::ComponentRegistry::Register<ToyTrampoline>("ToyTrampoline");
  engine::ComponentRegistry::Register<ToySlide>("ToySlide");
  engine::ComponentRegistry::Register<ToyCannon>("ToyCannon");
  engine::ComponentRegistry::Register<ToyClothesRack>("ToyClothesRack");
  engine::ComponentRegistry::Register<ToyXylophone>("ToyXylophone");
  // Not every type has an included header of the same name; ToyDrums here and PlantStage below are
  // examples, so search for the declaration by type name rather than by file name.
  engine::ComponentRegistry::Register<ToyDrums>("ToyDrums");
  engine::ComponentRegistry::Register<InstrumentNote>("InstrumentNote");
  engine::ComponentRegistry::Register<ToyBall>("ToyBall");
  engine::ComponentRegistry::Register<ToyOwl>("ToyOwl");
  engine::ComponentRegistry::Register<ToyBox>("ToyBox");
  engine::ComponentRegistry::Register<ItemSpeaker>("ItemSpeaker");
  engine::ComponentRegistry::Register<ToyGarden>("ToyGarden");
  engine::ComponentRegistry::Register<PlantSkipUI>("PlantSkipUI");
  engine::ComponentRegistry::Register<GrassSpawner>("GrassSpawner");
  // No preprocessor condition surrounds this line, so the type is registered in every build that
  // compiles this function, just like its neighbours.
  engine::ComponentRegistry::Register<EditorGardenToyMain>("EditorGardenToyMain");
  engine::ComponentRegistry::Register<GardenSeedWindow>("GardenSeedWindow");
  engine::ComponentRegistry::Register<GardenSeedPack>("GardenSeedPack");
  engine::ComponentRegistry::Register<VegetablesController>("VegetablesController");
  engine::ComponentRegistry::Register<VegetablesUI>("VegetablesUI");
  engine::ComponentRegistry::Register<VegetableItemUI>("VegetableItemUI");
  engine::ComponentRegistry::Register<PlantStage>("PlantStage");
  engine::ComponentRegistry::Register<ToyMagicPlant>("ToyMagicPlant");
  engine::ComponentRegistry::Register<ToySnowman>("ToySnowman");
  engine::ComponentRegistry::Register<ToySlingshot>("ToySlingshot");
  engine::ComponentRegistry::Register<SnowBall>("SnowBall");
  engine::ComponentRegistry::Register<LogoSwitch>("LogoSwitch");
  // BoxDecoration and DecorationBox are two different types with mirrored names. Swapping their
  // strings would still compile and would bind each name to the other type.
  engine::ComponentRegistry::Register<BoxDecoration>("BoxDecoration");
  engine::ComponentRegistry::Register<DecorationBox>("DecorationBox");
  engine::ComponentRegistry::Register<CalendarPanel>("CalendarPanel");
  engine::ComponentRegistry::Register<ChristmasContentController>("ChristmasContentController");
  engine::ComponentRegistry::Register<ChristmasTree>("ChristmasTree");
  engine::ComponentRegistry::Register<TreeDecorationPlaceholder>("TreeDecorationPlaceholder");
  engine::ComponentRegistry::Register<TreeDecoration>("TreeDecoration");
}
