/*
 * Serves two roles with one component, chosen by `type`: the Christmas tree and the calendar.
 * Awake enters the object in the slot of its role, through which the two can find each other. The
 * tree checks at Start whether the gift is due and hands out the reward when the gift is touched.
 * A click on it opens the tree popup once a decoration has been collected and otherwise goes on to
 * the calendar popup. The calendar role updates its reminder animation every frame.
 */
#include "toys/christmas/christmas_content_controller.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/animator.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/pet_keys.h"
#include "house/room_items/items_display.h"
#include "house/room/giftbox.h"
#include "house/room_items/room_item.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "toys/christmas/christmas_keys.h"
#include "toys/christmas/christmas_tree.h"

using Pipwick::SavedData;

namespace {

// Returns a reference so that callers can write the slot as well as read it. Any type other than
// TREE gets the calendar's slot.
engine::Ref<engine::Component>& Slot(ChristmasContentController::Type type) {
  static engine::Ref<engine::Component> tree, calendar;
  return type == ChristmasContentController::Type::TREE ? tree : calendar;
}
// Empties both slots on a reset, so that a controller from the earlier run is not handed out.
engine::ProcessState::Registrar reset("ChristmasContentController", [] {
  Slot(ChristmasContentController::Type::TREE) = nullptr;
  Slot(ChristmasContentController::Type::CALENDAR) = nullptr;
});

}  // namespace

ChristmasContentController* ChristmasContentController::InstanceTree() {
  // The cast holds because Awake alone fills the slots, and with this class; an empty slot gives
  // null.
  return static_cast<ChristmasContentController*>(Slot(Type::TREE).get());
}

ChristmasContentController* ChristmasContentController::InstanceCalendar() {
  return static_cast<ChristmasContentController*>(Slot(Type::CALENDAR).get());
}

// `type` must be loaded by now, as it picks the slot. A later controller of the same role replaces
// the earlier one.
void ChristmasContentController::Awake() { Slot(type) = this; }

void ChristmasContentController::Start() {
  if (type != Type::TREE) return;
  ChristmasDayGiftCheck();
  LoadDecorations();
}

// An item is looked up by its claimed flag, a pet through the manager. A missing manager or an
// unknown kind counts as not owned.
bool ChristmasContentController::IsRewardOwned() const {
  if (rewardType_ == ChristmasRewardType::Item)
    return SavedData::GetInt(RoomItemKeys::Claimed(GIFT_TOY_NAME), 0) == 1;
  AnimalManager* manager = AnimalManager::Instance();
  std::optional<std::string> key = manager ? manager->GetKeyFromAnimalType(rewardAnimal_) : std::nullopt;
  return key && manager->IsAnimalOwned(*key);
}

void ChristmasContentController::ChristmasDayGiftCheck() {
  if (!ChristmasEventDates::IsGiftDueNow() || IsRewardOwned()) return;
  engine::GameObject* box = giftBox.get();
  if (!box) return;
  // A house gift box under the tree opens as the Christmas gift.
  if (auto* gift = box->GetComponent<Giftbox>()) gift->type = GiftboxType::ToyCar;
  // Activated only after the type is set, so the box already holds the right gift when it appears.
  box->SetActive(true);
}

engine::GameObject* ChristmasContentController::RewardToy() const {
  // A toy given in the content wins; otherwise the display is searched by name, and null means
  // neither has it.
  if (rewardToy) return rewardToy.get();
  ItemsDisplay* display = ItemsDisplay::instance();
  RoomItem* item = display ? display->GetToyByName(GIFT_TOY_NAME) : nullptr;
  return item && item->item ? item->item.get() : nullptr;
}

engine::GameObject* ChristmasContentController::CalendarPopup() const {
  // A controller without a popup of its own, such as the tree, borrows the one held by the
  // calendar controller.
  if (calendarPopupObject_) return calendarPopupObject_.get();
  ChristmasContentController* calendar = InstanceCalendar();
  return calendar ? calendar->calendarPopupObject_.get() : nullptr;
}

void ChristmasContentController::OnChristmasGiftTouched() {
  if (type != Type::TREE) return;
  if (engine::GameObject* box = giftBox.get())
    if (auto* skeleton = box->GetComponentInChildren<engine::SkeletonAnimation>(); skeleton && skeleton->valid())
      skeleton->state()->SetAnimation(0, "start", false);
  World* world = World::Instance();
  engine::GameObject* toy = RewardToy();
  if (world && toy) world->SpawnStarBurst(toy->transform()->position());
  if (rewardType_ == ChristmasRewardType::Animal) {
    AnimalManager* manager = AnimalManager::Instance();
    std::optional<std::string> key = manager ? manager->GetKeyFromAnimalType(rewardAnimal_) : std::nullopt;
    // A missing manager leaves the key empty too, so below this return `manager` is not null.
    if (!key) {
      engine::Log::Warning("ChristmasContentController::OnChristmasGiftTouched: no pet of the reward kind");
      return;
    }
    // The pet appears where the gift box stands, or at the default position when there is no box.
    if (world) world->SpawnNewChristmasAnimal(*key, giftBox ? giftBox->transform()->position() : engine::Vector3{});
    SavedData::SetInt(PetKeys::Kind(rewardAnimal_), 0);
    manager->AddOwnedAnimal(*key);
    return;
  }
  if (toy) toy->SetActive(true);
  if (ItemsDisplay* display = ItemsDisplay::instance()) display->SetItemOwnedByName(GIFT_TOY_NAME);
}

void ChristmasContentController::PlayClick() {
  if (SoundController* sounds = SoundController::instance(); sounds && clickSound) sounds->PlaySound(clickSound, 1, false);
}

void ChristmasContentController::OnClick() {
  // CalendarPanel::OnClick sets this flag when a door opens. Until then a click on the tree falls
  // through to the calendar below.
  if (type == Type::TREE && SavedData::GetInt(ChristmasKeys::AnyDecorationCollected(), 0) == 1) {
    engine::GameObject* popup = treePopupObject_.get();
    if (popup) popup->SetActive(true);
    ChristmasTree* tree = popup ? popup->GetComponentInChildren<ChristmasTree>(true) : nullptr;
    // The popup's own tree is preferred; the registered instance is used when the popup is missing
    // or holds none.
    if (!tree) tree = ChristmasTree::Instance();
    if (tree) tree->Open();
    PlayClick();
    return;
  }
  engine::GameObject* calendar = CalendarPopup();
  // An open calendar, or a month other than the event's, ends the click without a sound.
  if ((calendar && calendar->activeSelf()) || engine::WallClock::Now().Month() != ChristmasEventMonth) return;
  if (calendar) calendar->SetActive(true);
  PlayClick();
}

void ChristmasContentController::Update() {
  if (type == Type::CALENDAR) UpdateReminder();
  if (type == Type::TREE && !treeSpawnsConfirmed) CheckDecorationPlacements();
}

void ChristmasContentController::UpdateReminder() {
  World* world = World::Instance();
  int pets = world ? world->GrownPetCount() : 0;
  // The callback turns a day number into the door's object name, so 5 reads the entry of "day5";
  // any value but 0 counts as opened.
  bool due = ChristmasEventDates::IsReminderDue(engine::WallClock::Now(), pets, [](int day) {
    return SavedData::GetInt(ChristmasKeys::Door("day" + std::to_string(day)), 0) != 0;
  });
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  if (due) {
    if (!animator->enabled()) animator->SetEnabled(true);
    // Started only when not running, because this is reached every frame and would otherwise
    // restart the animation each time.
    if (!animator->running() && !animator->defaultState.empty()) animator->Play(animator->defaultState);
    return;
  }
  if (animator->running()) animator->Stop();
  // Puts the size back to 1, so an animation stopped partway leaves no odd scale behind.
  transform()->SetLocalScale({1, 1, 1});
}

void ChristmasContentController::Load(const engine::Values& v) {
  v.GetEnum("controllerType", type, {{"TREE", Type::TREE}, {"CALENDAR", Type::CALENDAR}});
  v.Get("treeGUIPos", treeGUIPos);
  v.Get("treePopupObject", treePopupObject_);
  v.Get("calendarPopupObject", calendarPopupObject_);
  v.Get("decorations", decorations);
  v.Get("decorationsGUI", decorationsGUI);
  v.Get("placedDecorationsGUI", placedDecorationsGUI);
  v.Get("treeGUI", treeGUI);
  v.Get("oldTreeGUI", oldTreeGUI);
  v.Get("clickSound", clickSound);
  v.GetEnum("rewardType", rewardType_, {{"Item", ChristmasRewardType::Item}, {"Animal", ChristmasRewardType::Animal}});
  v.Get("giftBox", giftBox);
  v.Get("rewardToy", rewardToy);
  std::string pet;
  if (v.Get("rewardAnimal", pet)) {
    // Cleared first, so a name that matches no kind ends as None and is logged. When the field is
    // left out, the earlier value stays.
    rewardAnimal_ = AnimalTypes::None;
    for (int kind = 1; kind < ANIMAL_TYPES_COUNT; ++kind)
      if (const char* name = AnimalKindName(static_cast<AnimalTypes>(kind)); name && pet == name)
        rewardAnimal_ = static_cast<AnimalTypes>(kind);
    if (rewardAnimal_ == AnimalTypes::None) engine::Log::Warning("ChristmasContentController::Load: no pet kind " + pet);
  }
}
