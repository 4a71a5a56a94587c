/*
 * Binds the component classes of the house to the names scene content uses for them. Content names
 * a component in its "type" field, and the registry leads from that string to the C++ class.
 * String and class are passed separately: a renamed class leaves content valid as long as its
 * string stays, while a changed string no longer matches scenes that use the old one. A further
 * house component needs its include above and a line of its own in `RegisterHouseComponents`.
 */
#include "house/house_components.h"

#include "engine/content.h"
#include "house/catalogue/animal_manager.h"
#include "house/coins/coin.h"
#include "house/coins/coin_reward.h"
#include "house/coins/coin_spawner.h"
#include "house/coins/coins_bar.h"
#include "house/catalogue/animal_sorter.h"
#include "house/pets/animal_animations_list.h"
#include "house/pets/animal_behaviour.h"
#include "house/items/bed_behaviour.h"
#include "house/items/item_food_box.h"
#include "house/items/item_milk_bottle.h"
#include "house/items/tree_house_bed.h"
#include "house/pets/ai_manager.h"
#include "house/pets/animal_ai.h"
#include "house/pets/mind_bubble.h"
#include "house/pets/toilet_button.h"
#include "house/room/decoratable.h"
#include "house/room/decorate_object.h"
#include "house/room/decoration.h"
#include "house/room/foreground.h"
#include "house/room/giftbox.h"
#include "house/room_items/item.h"
#include "house/room_items/items_display.h"
#include "house/room_items/room_item_notification.h"
#include "house/migration/item_system_migrator.h"
#include "house/migration/version_converter.h"
#include "house/saveable.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/ui/canvas_references.h"
#include "house/ui/popup_controller.h"
#include "house/world.h"
#include "house/hints/hint.h"
#include "house/hints/hint_manager.h"
#include "house/hints/popup_hanger_hint.h"
#include "house/menus/game_list_game.h"
#include "house/menus/games_manager.h"
#include "house/menus/new_item_notification.h"
#include "house/pets/animal_controller.h"
#include "house/pets/fake_animal.h"
#include "house/pets/hat_fixes.h"
#include "house/shop/pet_shop_item.h"
#include "house/shop/pets_shop_ui.h"
#include "house/shop/shop_controller.h"

// Has to run before content that uses these names is loaded, because the names are unknown to the
// registry until then.
void RegisterHouseComponents() {
  using engine::ComponentRegistry;
  // `HintManager` asks `World` whether a hint's object is in the camera's view, and beds ask it
  // for pets, the floor height and the parent of a pet that walks off.
  ComponentRegistry::Register<World>("World");
  ComponentRegistry::Register<AnimalManager>("AnimalManager");
  ComponentRegistry::Register<AnimalSorter>("AnimalSorter");
  ComponentRegistry::Register<Foreground>("Foreground");
  ComponentRegistry::Register<Decoration>("Decoration");
  ComponentRegistry::Register<Decoratable>("Decoratable");
  ComponentRegistry::Register<DecorateObject>("DecorateObject");
  ComponentRegistry::Register<ItemsDisplay>("ItemsDisplay");
  ComponentRegistry::Register<Item>("Item");
  ComponentRegistry::Register<RoomItemNotification>("RoomItemNotification");
  ComponentRegistry::Register<MindBubble>("MindBubble");
  ComponentRegistry::Register<ToiletButton>("ToiletButton");
  ComponentRegistry::Register<AnimalAI>("AnimalAI");
  ComponentRegistry::Register<AIManager>("AIManager");
  ComponentRegistry::Register<ItemFoodBox>("ItemFoodBox");
  // A bed gets one seat entry per element of its "timers" list, and its "bedType" becomes part of
  // its saved keys, so two beds with the same type would share their saves.
  ComponentRegistry::Register<BedBehaviour>("BedBehaviour");
  ComponentRegistry::Register<TreeHouseBed>("TreeHouseBed");
  ComponentRegistry::Register<ItemMilkBottle>("ItemMilkBottle");
  ComponentRegistry::Register<VersionConverter>("VersionConverter");
  ComponentRegistry::Register<ItemSystemMigrator>("ItemSystemMigrator");
  ComponentRegistry::Register<AnimalBehaviour>("AnimalBehaviour");
  ComponentRegistry::Register<AnimalAnimationsList>("AnimalAnimationsList");
  ComponentRegistry::Register<AnimalBabyBehaviour>("AnimalBabyBehaviour");
  ComponentRegistry::Register<CoinsBar>("CoinsBar");
  ComponentRegistry::Register<Coin>("Coin");
  ComponentRegistry::Register<CoinReward>("CoinReward");
  ComponentRegistry::Register<CoinSpawner>("CoinSpawner");
  ComponentRegistry::Register<Giftbox>("Giftbox");
  ComponentRegistry::Register<Saveable>("Saveable");
  ComponentRegistry::Register<NewItemNotification>("NewItemNotification");
  ComponentRegistry::Register<GamesManager>("GamesManager");
  ComponentRegistry::Register<GameListGame>("GameListGame");
  ComponentRegistry::Register<ShopController>("ShopController");
  ComponentRegistry::Register<PetShopItem>("PetShopItem");
  ComponentRegistry::Register<PetsShopUI>("PetsShopUI");
  // Plays only in a scene that also has a `HintManager`; without one the hint registers nowhere
  // and its requests are refused.
  ComponentRegistry::Register<Hint>("Hint");
  // `Awake` clears both hint lists while hints register in `Start`, so the manager has to be awake
  // before the hints start.
  ComponentRegistry::Register<HintManager>("HintManager");
  // `PopupHangerHint::Load` calls `PopupBase::Load` first, so the fields of the base are read from
  // this same content entry.
  ComponentRegistry::Register<PopupHangerHint>("PopupHangerHint");
  ComponentRegistry::Register<AnimalController>("AnimalController");
  ComponentRegistry::Register<FakeAnimal>("FakeAnimal");
  ComponentRegistry::Register<HatFlipFix>("HatFlipFix");
  ComponentRegistry::Register<HatScaleFix>("HatScaleFix");
  ComponentRegistry::Register<PopupController>("PopupController");
  ComponentRegistry::Register<CanvasReferences>("CanvasReferences");
}
