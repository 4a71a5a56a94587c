/*
 * DebugTab puts the game's panel into the console once and survives scene loads. A click then runs
 * from PawlingsDebugTabButton to the tab above it and on to PressMiscButton, while the interface
 * switch comes in through InvokeAction. Because the tab outlives scenes, the world, counter,
 * camera and hider are looked up at each press and may be null.
 */
#include "debug/game_tab/debug_tab.h"

#include "debug/console/debug_console.h"
#include "debug/game_tab/cheats.h"
#include "debug/game_tab/win_minigame.h"
#include "engine/camera/camera.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ui/selectable.h"
#include "house/coins/coins_bar.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/room_items/items_display.h"
#include "house/shop/shop_controller.h"
#include "house/world.h"
#include "minigames/frame/gift_list_append.h"

namespace {

engine::Ref<DebugTab>& InstanceSlot() {
  static engine::Ref<DebugTab> instance;
  return instance;
}
engine::ProcessState::Registrar reset("DebugTab", [] { InstanceSlot() = nullptr; }, 0);

void GiveCoins() {
  CoinsBar* counter = CoinsBar::Instance();
  engine::Camera* camera = engine::Camera::main();
  if (!counter || !camera) return;
  engine::Vector3 from = camera->transform()->position();
  // Offsets along the world z axis, whatever way the camera faces: a camera at z -10 starts the
  // coins at z -9.
  from.z += 1;
  counter->AddCoins(PawlingsDebugTab::BUTTON_COINS, from);
}

}  // namespace

void PawlingsDebugTab::PressMiscButton(int buttonType) {
  if (buttonType == 0) {
    GiveCoins();
    return;
  }
  // Like 0, this number is handled before the world lookup, because it has to work where there is
  // no house.
  if (buttonType == 6) {
    WinRunningMinigame();
    return;
  }
  World* world = World::Instance();
  if (!world) return;
  switch (buttonType) {
    case 1:
      // Newborns of another class fail the cast and are passed over.
      for (auto& newborn : world->newborns)
        if (auto* baby = dynamic_cast<AnimalBabyBehaviour*>(newborn.get())) baby->SkipTimer(SKIP_MINUTES);
      break;
    case 2:
      if (world->shopController) world->shopController->BuyDebugAllAnimals();
      break;
    case 3: {
      ItemsDisplay* display = ItemsDisplay::instance();
      RoomItem* item = display ? display->GetNextJumperRoomItemInLine() : nullptr;
      // Only logs: with no item left, a record with an empty name is still appended and the unlock
      // still runs.
      if (!item) engine::Log::Error("PawlingsDebugTab: no room item to gift");
      SetRoomItemAsGifted(item);
      world->DebugUnlockNextItem();
      break;
    }
    // Appends one record per filled slot, then unlocks once, even without a display.
    case 4:
      if (ItemsDisplay* display = ItemsDisplay::instance())
        for (const RoomItem& item : display->roomItems)
          if (item.item) SetRoomItemAsGifted(&item);
      world->DebugUnlockNextItem();
      break;
    case 5:
      world->DebugSpawnTrash();
      break;
    default:
      break;
  }
}

void PawlingsDebugTab::SetRoomItemAsGifted(const RoomItem* roomItem) {
  AppendGiftRecord(roomItem ? roomItem->name : "");
}

bool PawlingsDebugTab::InvokeAction(const std::string& method) {
  if (method != "ToggleUIVisibility") return false;
  // The action counts as handled even if the scene has no hider.
  if (CheatDisableUIVisibility* hider = CheatDisableUIVisibility::Instance()) hider->ToggleUIVisibility();
  return true;
}

void PawlingsDebugTabButton::Awake() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (!button) return;
  click_ = button->onClick.Subscribe([this] {
    // The tab is searched for at the click, so the button need not be under it yet in Awake.
    if (auto* tab = gameObject()->GetComponentInParent<PawlingsDebugTab>()) tab->PressMiscButton(buttonType);
  });
}

DebugTab* DebugTab::Instance() { return InstanceSlot().get(); }

void DebugTab::Start() {
  if (InstanceSlot()) {
    engine::Destroy(gameObject());
    return;
  }
  // Claimed before the tab is added, so a later DebugTab returns above and adds no second panel.
  InstanceSlot() = this;
  if (engine::GameObject* panel = Pipwick::DebugConsole::AddTab(PawlingsDebugTab::TAB_NAME, tabTemplate))
    if (auto* tab = panel->GetComponent<PawlingsDebugTab>()) tab->Init();
  engine::DontDestroyOnLoad(gameObject());
}

void DebugTab::OnDestroy() {
  // A duplicate being destroyed leaves the live one registered.
  if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
}
