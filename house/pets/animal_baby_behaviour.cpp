/*
 * Runs a young pet from egg to newborn to the hand-over to a grown pet. Start restores the saved
 * counters, state and status, and Init then sets up whichever life type the record holds; Init
 * runs again at hatching and at growing up. An egg waits for a countdown and then for taps, while
 * a newborn cycles through hunger, meals and sleep until it has eaten enough and is tapped. Update
 * drives the timers, and OnTouch handles the taps. Changes of state, status and counters are saved
 * as they happen, so a restart resumes from the saved data.
 */
#include "house/pets/animal_baby_behaviour.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/culture.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics3d/collider.h"
#include "engine/time.h"
#include "foundation/app_config.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "foundation/scene_fps_tracker.h"
#include "foundation/system_utils.h"
#include "house/catalogue/hat_type.h"
#include "house/items/item_milk_bottle.h"
#include "house/neighbours.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/pets/mind_bubble.h"
#include "house/room/gift_data.h"
#include "house/menus/games_manager.h"
#include "house/ui/canvas_references.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/global_variables.h"
#include "shell/timers/countdown_dates.h"

using Pipwick::SavedData;

// Parses into a fresh row and copies it out only at the end, so a rejected value leaves the
// caller's row untouched. A missing field keeps its default; a feeding count must be an integer, a
// sleep duration may be any number.
bool ReadContentValue(const nlohmann::json& j, NewbornData& out) {
  if (!j.is_object()) return false;
  auto count = j.find("feedingCount");
  auto sleep = j.find("sleepDuration");
  if (count != j.end() && !count->is_number_integer()) return false;
  if (sleep != j.end() && !sleep->is_number()) return false;
  NewbornData row;
  if (count != j.end()) row.feedingCount = count->get<int>();
  if (sleep != j.end()) row.sleepDuration = sleep->get<float>();
  out = row;
  return true;
}

namespace {
const char* const GAMES_UNLOCKED = "GamesUnlocked";
const char* const FIRST_GIFT_COINS = "FirstGiftCoins";
/// The grown-pet count at which the frame rate is measured once, labelled by the room's toys.
constexpr int MEASURED_PET_COUNT = 5;

template <class List>
void RemoveFrom(List& list, const engine::Component* self) {
  // Empty references are dropped along with the object itself, so each removal also tidies up
  // entries whose object has gone.
  list.erase(std::remove_if(list.begin(), list.end(), [self](const auto& r) { return r.get() == self || !r; }),
             list.end());
}
}  // namespace

// ---- tables ----

double AnimalBabyBehaviour::HatchSeconds(int id, AnimalTypes kind) {
  World* world = World::Instance();
  if (!world || id < 0 || id >= static_cast<int>(world->timersEggHatch.size()))
    return GlobalVariables::defaultTimerValue();
  // With rewarded ads on, the Christmas reward kind gets its own time and other kinds their full
  // table row. With ads off the row is capped: under a cap of 300 s, a row of 600 gives 300 and a
  // row of 60 stays 60.
  bool rewarded = Pipwick::AppConfig::settings && Pipwick::AppConfig::settings->rewarded_ads_enabled;
  if (rewarded) {
    IChristmasContentController* tree = ChristmasTreeInstance();
    if (tree && tree->rewardType() == ChristmasRewardType::Animal && tree->rewardAnimal() == kind)
      return GlobalVariables::ChristmasEggTimerValue();
    return world->timersEggHatch[id];
  }
  return std::min(world->timersEggHatch[id], GlobalVariables::noAdsTimerValue());
}

NewbornData AnimalBabyBehaviour::NewbornRow(int id) {
  World* world = World::Instance();
  if (!world || world->newbornInfo.empty()) return {};
  const auto& table = world->newbornInfo;
  // An id outside the table takes the last row: with three rows, ids 0 to 2 have their own and id
  // 7 shares row 2. An empty table gives the defaults.
  if (id < 0 || id >= static_cast<int>(table.size())) return table.back();
  return table[id];
}

// ---- life ----

void AnimalBabyBehaviour::Load(const engine::Values& v) {
  v.Get("timer", timer);
  v.Get("tapToHatchCount", tapToHatchCount);
  v.Get("eggSpine", eggSpine);
  v.Get("newbornSpine", newbornSpine);
  v.Get("eggIdle", eggIdle);
  v.Get("eggHatch", eggHatch);
  v.Get("newbornAwake", newbornAwake);
  v.Get("newbornEat", newbornEat);
  v.Get("newbornSleep", newbornSleep);
  v.Get("newbornEatEnd", newbornEatEnd);
  v.Get("newbornSleepEnd", newbornSleepEnd);
  v.Get("FXStarExplosion", FXStarExplosion);
  v.Get("templateFXEgg", templateFXEgg);
  v.Get("mindBubble", mindBubble);
  v.Get("source", source);
  v.Get("affectionTime", affectionTime);
}

// Joins two house lists that are left at different moments: OnDestroy removes the object from
// babyAnimals, HandOverToAdult from newborns.
void AnimalBabyBehaviour::Awake() {
  if (World* world = World::Instance()) {
    world->babyAnimals.push_back(this);
    world->newborns.push_back(this);
  }
}

void AnimalBabyBehaviour::Start() {
  // Shrunk here rather than when created: the countdown display moves itself under this object while it
  // is being created, and a zero scale then would give it no local position to keep.
  scale = 0;
  transform()->SetLocalScale({0, 0, 0});
  status = AnimalBabyStatus::Idle;
  if (eggSpine) {
    eggSpine->Initialize();
    eggAnimator = std::make_unique<SpineAnimationsController>(eggSpine.get());
  }
  if (newbornSpine) {
    newbornSpine->Initialize();
    newbornAnimator = std::make_unique<SpineAnimationsController>(newbornSpine.get());
  }
  // The animations are bound before Init runs at the end of Start, because Play silently skips an
  // animation that has no reference yet.
  InitEggAnimations();
  InitNewbornAnimations();
  // The floor height is applied before Init, which saves this position and places the appearance
  // effect there.
  engine::Vector3 p = transform()->position();
  p.y = World::FloorY(p.z);
  transform()->SetPosition(p);
  // An object placed without a record becomes a cat egg with the cat's saved number. The record
  // has to exist before the reads below, whose keys are built from the id.
  if (!animalData) {
    animalData = std::make_shared<AnimalData>();
    animalData->Init(AnimalTypes::cat, AnimalLifeTypes::Egg);
    animalData->id = SavedData::GetInt(PetKeys::Number(AnimalTypes::cat), 0);
  }
  tapToHatchCounter = SavedData::GetInt(PetKeys::TapToHatchCounter(id()), 0);
  feedToGrowCounter = SavedData::GetInt(PetKeys::FeedToGrowCounter(id()), 0);
  state = static_cast<AnimalBabyState>(SavedData::GetInt(PetKeys::BabyState(id()), 1));
  status = static_cast<AnimalBabyStatus>(SavedData::GetInt(PetKeys::BabyStatus(id()), 1));
  // The cast accepts whatever integer was saved, so a value outside the enum is replaced here
  // before the frame step branches on it.
  if (state < AnimalBabyState::CantInteract || state > AnimalBabyState::ShowAffection) {
    engine::Log::Warning("AnimalBabyBehaviour: " + PetKeys::BabyState(id()) + " holds no state; it counts as CanInteract");
    state = AnimalBabyState::CanInteract;
  }
  if (status < AnimalBabyStatus::Sleep || status > AnimalBabyStatus::Eat) {
    engine::Log::Warning("AnimalBabyBehaviour: " + PetKeys::BabyStatus(id()) + " holds no status; it counts as Idle");
    status = AnimalBabyStatus::Idle;
  }
  Init(animalData);
}

void AnimalBabyBehaviour::OnDestroy() {
  if (World* world = World::Instance()) RemoveFrom(world->babyAnimals, this);
}

void AnimalBabyBehaviour::InitEggAnimations() {
  if (!eggAnimator) return;
  eggIdleAni = eggAnimator->AddRef(eggIdle, 0);
  eggHatchAni = eggAnimator->AddRef(eggHatch, 0);
}

void AnimalBabyBehaviour::InitNewbornAnimations() {
  if (!newbornAnimator) return;
  newbornAwakeAni = newbornAnimator->AddRef(newbornAwake, 0);
  newbornEatAni = newbornAnimator->AddRef(newbornEat, 0);
  newbornSleepAni = newbornAnimator->AddRef(newbornSleep, 0);
  newbornEatEndAni = newbornAnimator->AddRef(newbornEatEnd, 0);
  newbornSleepEndAni = newbornAnimator->AddRef(newbornSleepEnd, 0);
}

// ---- helpers ----

SpineAnimationsController* AnimalBabyBehaviour::CurrentAnimator() const {
  // Follows the current type, so Init sets the type before it plays anything; otherwise a hatching
  // egg would send newborn animations to the egg's driver.
  return type == AnimalLifeTypes::Egg ? eggAnimator.get() : newbornAnimator.get();
}

void AnimalBabyBehaviour::Play(const SpineAni& ani, bool loop) {
  if (SpineAnimationsController* animator = CurrentAnimator(); animator && ani.refAni) animator->PlayAni(ani, loop);
}

void AnimalBabyBehaviour::ShowBubble(int icon, float seconds) {
  if (mindBubble) mindBubble->Show(icon, seconds);
}

// Switches 2D and 3D colliders alike, including those on inactive children, so that a part shown
// later does not keep an outdated setting.
void AnimalBabyBehaviour::SetTouchColliders(bool on) {
  for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) collider->SetEnabled(on);
  for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(on);
}

void AnimalBabyBehaviour::ShowCrack() {
  // Zero taps leave the shell whole; from then on the count picks the attachment, so two taps show
  // "crack2". Counts above the number needed have no crack of their own.
  if (tapToHatchCounter < 1 || tapToHatchCounter > tapToHatchCount) return;
  if (eggSpine && eggSpine->skeleton())
    eggSpine->skeleton()->SetAttachment("crack", "crack" + std::to_string(tapToHatchCounter));
}

void AnimalBabyBehaviour::ApplySkin(engine::SkeletonAnimation* spine) {
  if (!spine) return;
  // Init switches both spine objects off, and this brings back the one in use.
  if (spine->gameObject() != gameObject()) spine->gameObject()->SetActive(true);
  if (!spine->skeleton()) return;
  spine->skeleton()->SetSkin(skinName);
  // The slots must return to their setup pose to pick up the new skin's attachments. That also
  // resets the animated pose, so the current animation is applied again right after.
  spine->skeleton()->SetSlotsToSetupPose();
  spine->ApplyState();
}

void AnimalBabyBehaviour::PlaySound(Sounds sound) {
  SoundController* controller = SoundController::instance();
  int row = static_cast<int>(sound);
  // An unknown sound row or one without clips stays silent. Otherwise one clip is drawn at random
  // and played on the pet's own source, or through the shared controller at the pet's x position
  // when it has none.
  if (!controller || row < 0 || row >= static_cast<int>(controller->sounds.size())) return;
  const auto& clips = controller->sounds[row].clips;
  if (clips.empty()) return;
  const engine::AudioClip& clip = clips[engine::Random::Range(0, static_cast<int>(clips.size()))];
  if (source)
    source->PlayOneShot(clip);
  else
    controller->PlaySound(clip, 1, true, transform()->position().x);
}

void AnimalBabyBehaviour::PlayStarEffect() {
  if (FXStarExplosion) FXStarExplosion->Play();
}

void AnimalBabyBehaviour::DisableTimerTouchCollider() {
  if (timer && timer->myCollider) timer->myCollider->SetEnabled(false);
}

// ---- Init and the life types ----

void AnimalBabyBehaviour::Init(const std::shared_ptr<AnimalData>& record) {
  // Reached from Start, from UpdateEgg at hatching and from OnTouch at growing up. The latter two
  // change the record's life type first, since that is what selects the branch below.
  if (!record) return;
  animalData = record;
  type = record->lifeType;
  World* world = World::Instance();
  // A spine that sits on this very object is left on, because deactivating it would switch off
  // this component too.
  for (auto* spine : {eggSpine.get(), newbornSpine.get()})
    if (spine && spine->gameObject() != gameObject()) spine->gameObject()->SetActive(false);
  bool petKind = PetKeys::IsPet(record->type);
  engine::Vector3 at = transform()->position();
  // The saved stage is read before the write below replaces it. A stage of 0, which is also what a
  // missing key gives, brings the appearance effect and sound.
  if (petKind && SavedData::GetInt(PetKeys::LifeStage(record->type), 0) == 0) {
    if (templateFXEgg) engine::Content::Instantiate(templateFXEgg, at);
    PlaySound(Sounds::AnimalEggAppear);
  }
  if (petKind) {
    SavedData::SetInt(PetKeys::LifeStage(record->type), static_cast<int>(type));
    if (world) world->SavePosition(PetKeys::Kind(record->type), at);
  }
  switch (type) {
    case AnimalLifeTypes::Adult:
      HandOverToAdult(record);
      break;
    case AnimalLifeTypes::Newborn: {
      NewbornData row = NewbornRow(id());
      // The row is taken over before any status change: entering Sleep copies sleepTime and
      // compares the meals eaten with feedToGrowCount.
      sleepTime = sleepStateTimer = row.sleepDuration;
      feedToGrowCount = row.feedingCount;
      // ChangeType saves the new type only at the end of Init. A baby that has just hatched
      // therefore still finds the egg's type here and gets its greeting, while a reloaded one
      // finds "Newborn" and resumes its saved status and state. Saving the type earlier would lose
      // the greeting.
      if (SavedData::GetString(PetKeys::BabyType(id()), "Egg") != "Newborn") {
        ChangeState(AnimalBabyState::ShowAffection);
        ShowBubble(static_cast<int>(MindBubbleState::Heart), HATCH_HEART_SECONDS);
        PlayStarEffect();
        ChangeStatus(AnimalBabyStatus::Idle);
      } else {
        // A meal in progress was counted when it began: restoring it does not count it again.
        ChangeStatus(status, false);
        // The field is read after the status change on purpose: a restored Sleep with enough meals
        // has already moved it to CanGrow, and that value is the one kept. Coming last also leaves
        // the grow-up bubble on top.
        ChangeState(state);
      }
      if (world) {
        auto& hatched = world->newbornsHatched;
        if (std::none_of(hatched.begin(), hatched.end(), [this](const auto& r) { return r.get() == this; }))
          hatched.push_back(this);
      }
      currentSpineObj = newbornSpine;
      break;
    }
    case AnimalLifeTypes::Egg:
      currentSpineObj = eggSpine;
      Play(eggIdleAni, true);
      ShowCrack();
      break;
    default:
      break;
  }
  if (petKind) skinName = PetKeys::Kind(record->type);
  // After a hand-over this object may already be destroyed, so the adult path touches no spine
  // here and ChangeType merely saves the type for it.
  if (type != AnimalLifeTypes::Adult) ApplySkin(currentSpineObj.get());
  ChangeType(type);
}

void AnimalBabyBehaviour::ChangeState(AnimalBabyState newState) {
  state = newState;
  SavedData::SetInt(PetKeys::BabyState(id()), static_cast<int>(state));
  // An egg uses CanGrow as well, meaning that it is ready for taps, but only a newborn announces
  // it with a bubble.
  if (type == AnimalLifeTypes::Newborn && state == AnimalBabyState::CanGrow)
    ShowBubble(static_cast<int>(MindBubbleState::Growup));
}

void AnimalBabyBehaviour::ChangeStatus(AnimalBabyStatus newStatus, bool countMeal) {
  status = newStatus;
  SavedData::SetInt(PetKeys::BabyStatus(id()), static_cast<int>(status));
  // A sleeping baby cannot be touched. Any other status turns the colliders back on, including the
  // Idle that NewbornCanGrow sets so that the growing tap can arrive.
  SetTouchColliders(status != AnimalBabyStatus::Sleep);
  switch (status) {
    case AnimalBabyStatus::Sleep:
      sleepStateTimer = sleepTime;
      Play(newbornSleepAni, true);
      // The waking animation is queued with the same length that sleepStateTimer counts down, so
      // the picture and the status change stay together.
      if (newbornAnimator && newbornSleepEndAni.refAni)
        newbornAnimator->AddToPlaySequence(newbornSleepEndAni, false, sleepTime, 1);
      eatState = AnimalBabyEatState::Sleep;
      eatStateTimer = EAT_SECONDS;
      // Kept last because it can end this sleep at once: with three meals needed and the third
      // just eaten, the baby goes straight to CanGrow and Idle. Anything set after it would
      // overwrite that.
      CheckForGrowingUp();
      break;
    case AnimalBabyStatus::Idle:
      Play(type == AnimalLifeTypes::Newborn ? newbornAwakeAni : eggIdleAni, true);
      break;
    case AnimalBabyStatus::Hungry:
      ShowBubble(static_cast<int>(MindBubbleState::BabyEat));
      Play(newbornAwakeAni, true);
      ItemMilkBottle::ActivateMilkBottleUI();
      break;
    case AnimalBabyStatus::Eat:
      ShowBubble(static_cast<int>(MindBubbleState::Happy));
      if (SoundController* sounds = SoundController::instance())
        sounds->PlaySound(Sounds::BabyEating, 1, true, transform()->position().x);
      // The meal is counted and saved when it starts, so quitting halfway does not lose it. After
      // a restart the meal plays from its beginning with countMeal false.
      if (countMeal) {
        ++feedToGrowCounter;
        SavedData::SetInt(PetKeys::FeedToGrowCounter(id()), feedToGrowCounter);
      }
      Play(newbornEatAni, true);
      eatState = AnimalBabyEatState::Eating;
      eatStateTimer = EAT_SECONDS;
      break;
  }
}

void AnimalBabyBehaviour::CheckForGrowingUp() {
  if (feedToGrowCounter >= feedToGrowCount) NewbornCanGrow();
}

// Stops the feeding cycle: in CanGrow the newborn's frame step returns early, and the baby waits
// for the tap that OnTouch turns into growing up.
void AnimalBabyBehaviour::NewbornCanGrow() {
  ChangeState(AnimalBabyState::CanGrow);
  ChangeStatus(AnimalBabyStatus::Idle);
  eatState = AnimalBabyEatState::None;
}

void AnimalBabyBehaviour::ChangeType(AnimalLifeTypes newType) {
  SavedData::SetString(PetKeys::BabyType(id()), AnimalLifeTypeName(newType));
  if (newType == AnimalLifeTypes::Newborn) {
    if (timer) timer->Hide();
    ItemMilkBottle::ActivateMilkBottleUI();
  } else if (newType == AnimalLifeTypes::Egg) {
    // The flag is set by StartNewCountdown, so an egg loaded again continues its countdown rather
    // than getting a new full one.
    if (SavedData::GetInt(PetKeys::EggHatching(id()), 0) != 0)
      ResumeCountdown();
    else
      StartNewCountdown();
  }
}

// ---- the egg's countdown ----

void AnimalBabyBehaviour::StartNewCountdown() {
  // The end moment is saved rather than the seconds left, so time spent outside the game counts
  // too: 3600 s started at 10:00 saves 11:00.
  double seconds = HatchSeconds(id(), animalData->type);
  engine::DateTime target = engine::WallClock::Now().AddSeconds(seconds);
  if (timer) {
    timer->Show();
    timer->SetTime(target, false, PetKeys::EggStart(id()));
  }
  SavedData::SetString(PetKeys::Egg(id()), CountdownDates::ToInvariantText(target));
  // Marks the saved text as culture-independent; ResumeCountdown picks its way of reading the date
  // by this mark.
  SavedData::SetInt(EGG_CULTURE_KEY, 1);
  SavedData::SetInt(PetKeys::EggHatching(id()), 1);
  // Without a display nothing would ever report the end of the countdown and the egg could never
  // hatch, so it becomes ready immediately.
  if (!timer) {
    engine::Log::Warning("AnimalBabyBehaviour: " + gameObject()->name() + " has no countdown display; the egg is ready to hatch");
    CountdownFinished();
  }
}

void AnimalBabyBehaviour::ResumeCountdown() {
  std::string text = SavedData::GetString(PetKeys::Egg(id()), "");
  // A negative saved skip counts as none, so it cannot lengthen the wait.
  int skip = std::max(0, SavedData::GetInt(PetKeys::EggSkipMinutes(id()), 0));
  bool invariant = SavedData::GetInt(EGG_CULTURE_KEY, 0) == 1;
  engine::DateTime target;
  // Marked text must parse right here. Unmarked text only has to be present, as ReadSavedEnd reads
  // it further down.
  bool readable = !text.empty() && (!invariant || CountdownDates::TryParseInvariant(text, target));
  if (!readable || !timer) {
    // A countdown that cannot be read back is taken as run out: the egg waits for its taps.
    engine::Log::Warning("AnimalBabyBehaviour: " + PetKeys::Egg(id()) +
                         (readable ? " has no countdown display" : " is missing or unreadable") +
                         "; the egg is ready to hatch");
    ChangeState(AnimalBabyState::CanInteract);
    CountdownFinished();
    return;
  }
  if (!invariant)
    target = CountdownDates::ReadSavedEnd(PetKeys::Egg(id()), PetKeys::EggStart(id()), EGG_CULTURE_KEY);
  timer->Show();
  timer->SetTime(target, true, PetKeys::EggStart(id()));
  timer->SetSkipMinutes(skip);
  // A countdown that ran out during the absence passes through CanInteract as well. Once the
  // display reports it done, UpdateEgg moves the egg to CanGrow, with the saved taps kept.
  ChangeState(AnimalBabyState::CanInteract);
}

void AnimalBabyBehaviour::SkipTimer(int skipMinutes) {
  if (timer) timer->SetSkipMinutes(skipMinutes);
}

void AnimalBabyBehaviour::CountdownFinished() {
  if (timer) timer->Hide();
  // The playing entry is kept so that UpdateEgg can see when the jump is over and start it again.
  // It stays null without an animator or a hatch animation, and then nothing repeats.
  eggJump = eggAnimator && eggHatchAni.refAni ? eggAnimator->PlayAni(eggHatchAni, false) : nullptr;
  ChangeState(AnimalBabyState::CanGrow);
}

// ---- frames ----

void AnimalBabyBehaviour::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  if (scale < 1) {
    // Grows by 4 per second, so full size takes a quarter of a second: steps of 0.1 s give 0.4,
    // 0.8 and then 1, where the cap holds it.
    scale = std::min(scale + dt * 4, 1.0f);
    transform()->SetLocalScale({scale, scale, scale});
  }
  if (tapToHatchCooldown > 0) tapToHatchCooldown -= dt;
  if (type == AnimalLifeTypes::Newborn)
    UpdateNewborn(dt);
  else if (type == AnimalLifeTypes::Egg)
    UpdateEgg();
}

namespace {
void HoldBubbleAbove(MindBubble* bubble, engine::SkeletonAnimation* spine) {
  if (!bubble || !bubble->IsShowing() || !spine) return;
  engine::Rect bounds;
  // The height is measured anew on each call because the animation changes the bounds. When there
  // are none, the bubble stays where it was.
  if (spine->RenderedBounds(bounds)) bubble->transform()->SetLocalPosition({0, bounds.height, -0.5f});
}
}  // namespace

void AnimalBabyBehaviour::UpdateNewborn(float dt) {
  HoldBubbleAbove(mindBubble.get(), newbornSpine.get());
  // The greeting after hatching runs on its own timer and holds back the feeding cycle; when it
  // ends, the baby becomes hungry for the first time.
  if (state == AnimalBabyState::ShowAffection) {
    affectionTimer += dt;
    if (affectionTimer > affectionTime) {
      ChangeState(AnimalBabyState::CanInteract);
      ChangeStatus(AnimalBabyStatus::Hungry);
      ItemMilkBottle::ActivateMilkBottleUI();
    }
    return;
  }
  if (state != AnimalBabyState::CanInteract || eatState == AnimalBabyEatState::Hungry) return;
  eatStateTimer -= dt;
  if (eatState == AnimalBabyEatState::Sleep) sleepStateTimer -= dt;
  // A meal goes through two timed steps, Eating for EAT_SECONDS and EatingEnd for EAT_END_SECONDS,
  // and then turns into sleep. In other eat states this timer running out has no effect.
  if (eatStateTimer <= 0) {
    if (eatState == AnimalBabyEatState::Eating) {
      Play(newbornEatEndAni, false);
      eatState = AnimalBabyEatState::EatingEnd;
      eatStateTimer = EAT_END_SECONDS;
    } else if (eatState == AnimalBabyEatState::EatingEnd) {
      ChangeStatus(AnimalBabyStatus::Sleep);
    }
  }
  if (eatState == AnimalBabyEatState::Sleep && sleepStateTimer <= 0) {
    // With three meals needed, waking after the first or second makes the baby hungry again.
    if (feedToGrowCounter < feedToGrowCount) {
      eatState = AnimalBabyEatState::None;
      ChangeStatus(AnimalBabyStatus::Hungry);
    } else {
      NewbornCanGrow();
    }
  }
}

void AnimalBabyBehaviour::UpdateEgg() {
  // This is where the display's finish report is consumed; TapEgg reads only its fields, so a tap
  // cannot swallow the report.
  if (timer && timer->IsDone()) CountdownFinished();
  HoldBubbleAbove(mindBubble.get(), eggSpine.get());
  if (state != AnimalBabyState::CanGrow) return;
  if (eggJump && eggJump->isComplete())
    eggJump = eggAnimator && eggHatchAni.refAni ? eggAnimator->PlayAni(eggHatchAni, false) : nullptr;
  // Repeated each frame because a tap only raises the counter, and because ApplySkin puts the
  // slots back to their setup pose, which clears a crack drawn before it.
  ShowCrack();
  // With three taps needed, the first two show crack1 and crack2, and the frame after the third
  // hatches the egg. A saved count that is already high enough hatches it without another tap.
  if (tapToHatchCounter >= tapToHatchCount) {
    PlaySound(Sounds::EggHatch);
    animalData->lifeType = AnimalLifeTypes::Newborn;
    Init(animalData);
    if (mindBubble && mindBubble->IsShowing() && mindBubble->CanGrowUp()) mindBubble->Hide();
  }
}

// ---- taps ----

void AnimalBabyBehaviour::OnTouch(const PipTouchPtr&) {
  if (!animalData) return;
  if (type == AnimalLifeTypes::Egg) {
    TapEgg();
    return;
  }
  if (type != AnimalLifeTypes::Newborn || state != AnimalBabyState::CanGrow) return;
  // The hand-over destroys this object (at once when called between frames): keep it alive to the end.
  std::shared_ptr<engine::Object> keep = shared_from_this();
  // The position is read now because the transform may be gone after Init, and the coin gift is
  // still to be placed there.
  engine::Vector3 at = transform()->position();
  animalData->lifeType = AnimalLifeTypes::Adult;
  Init(animalData);
  AfterGrowingUp(at);
}

void AnimalBabyBehaviour::TapEgg() {
  // While the countdown runs, a tap offers to shorten it and leaves the hatch counter alone.
  if (state != AnimalBabyState::CanGrow) {
    // Only asked, not consumed: the countdown's one finish report belongs to the frame step.
    if (timer && timer->started && timer->remainingTime >= 0)
      if (World* world = World::Instance()) world->OpenWatchAdToSpeedUpPopUp(this);
    return;
  }
  PlaySound(Sounds::EggCrack);
  if (templateFXEgg) engine::Content::Instantiate(templateFXEgg, transform()->position());
  // Every tap cracks and sparkles, but one that comes within TAP_COOLDOWN of the last counted tap
  // is not counted. The hatching itself is left to UpdateEgg.
  if (tapToHatchCooldown <= 0) {
    ++tapToHatchCounter;
    tapToHatchCooldown = TAP_COOLDOWN;
    SavedData::SetInt(PetKeys::TapToHatchCounter(id()), tapToHatchCounter);
  }
}

// ---- growing up ----

void AnimalBabyBehaviour::HandOverToAdult(const std::shared_ptr<AnimalData>& record) {
  World* world = World::Instance();
  if (!world || !world->templateAnimal) {
    engine::Log::Error("AnimalBabyBehaviour: no house or pet template; " + std::string(AnimalKindName(record->type)) +
                       " cannot grow up");
    return;
  }
  engine::Vector3 at = transform() ? transform()->position() : engine::Vector3{};
  // Asked before the new pet joins the house, so a count of 0 means that this is the first grown
  // pet; it brings two item gifts.
  if (world->GrownPetCount() == 0) {
    world->CreateGift(GiftboxType::ItemLevel, true, at, false);
    world->CreateGift(GiftboxType::ItemLevel, true, at, false);
  }
  Pipwick::GoogleAnalytics::TrackEvent("Pet Collected", std::to_string(record->id));
  SavedData::SetInt(GAMES_UNLOCKED, 1);
  if (CanvasReferences* canvas = CanvasReferences::Instance(); canvas && canvas->gamesManager)
    canvas->gamesManager->gameObject()->SetActive(true);
  engine::GameObject* object = engine::Content::Instantiate(world->templateAnimal, at, world->gameParent());
  auto* pet = object ? object->GetComponent<AnimalBehaviour>() : nullptr;
  if (pet) {
    record->lifeType = AnimalLifeTypes::Adult;
    pet->Init(*record);
    pet->InitStart();
    pet->PlaySound(Sounds::AnimalBirthday);
    World::AddNewAnimal(pet);
    pet->animalKey = animalKey();
  } else {
    engine::Log::Error("AnimalBabyBehaviour: the pet template has no AnimalBehaviour");
  }
  // OnDestroy clears only babyAnimals, so the two newborn lists have to be left here.
  RemoveFrom(world->newborns, this);
  RemoveFrom(world->newbornsHatched, this);
  ItemMilkBottle::ActivateMilkBottleUI();
  world->SpawnStarBurst(at);
  // Destroying comes last, as the steps above still use this object and its lists.
  engine::Destroy(gameObject());
}

// Runs after the baby was handed over and destroyed, so it works from the passed position, the
// house and saved data rather than from the pet's own fields.
void AnimalBabyBehaviour::AfterGrowingUp(engine::Vector3 at) {
  World* world = World::Instance();
  if (!world) return;
  if (SavedData::GetInt(FIRST_GIFT_COINS, 0) == 0) {
    world->CreateGift(GiftboxType::Coins, true, at, true);
    SavedData::SetInt(FIRST_GIFT_COINS, 1);
  }
  int pets = world->GrownPetCount();
  // Tested for equality, so growing a sixth pet does not start the measurement again. The label
  // splits by toys: 5 fall in the first group, 6 and 10 in the second, 11 in the third.
  if (pets == MEASURED_PET_COUNT)
    if (Pipwick::SceneFPSTracker* tracker = Pipwick::SceneFPSTracker::instance()) {
      size_t toys = world->toys.size();
      tracker->locationName = toys < 6 ? "5th_pet_(<6_Toys)" : toys <= 10 ? "5th_pet_(6-10_Toys)" : "5th_pet_(>10_Toys)";
      tracker->StartMeasuring();
    }
  world->CheckForCompletedGame();
  if (pets == ANIMAL_TYPES_COUNT - 2 && SavedData::first_launch_version_code >= 1) SendGameEndReport();
}

void AnimalBabyBehaviour::SendGameEndReport() {
  World* world = World::Instance();
  std::string version = Pipwick::SystemUtils::ConvertVersionCodeToString(SavedData::first_launch_version_code);
  std::string prefix = "v" + version + "_game_end";
  // Only filled places count as paintings; empty references in the list are passed over.
  int paintings = world ? static_cast<int>(std::count_if(world->paintings.begin(), world->paintings.end(),
                                                          [](const auto& p) { return bool(p); }))
                        : 0;
  int hats = 0;
  for (int n = 0; n < HAT_TYPE_COUNT; ++n)
    if (SavedData::GetInt(std::string(SELECTED_HAT_PREFIX) + HatTypeName(static_cast<HatType>(n)), 0) == 1) ++hats;
  int jumper = SavedData::GetInt("MinigameLevel", 0);
  int basketball = SavedData::GetInt("trophieLevel", 0);
  int football = SavedData::GetInt("FootballWins", 0);
  int bubbles = SavedData::GetInt("Bubble_Shooter_Completed_Levels", 0);
  int hanger = SavedData::GetInt("hats_hanger_used", 0);
  double playtime = SavedData::total_play_time;
  using Pipwick::FirebaseWrapper;
  // The position in this array becomes the game number in the event name, so the jumper level is
  // sent as "_game_0_level_reached". Reordering the entries would mix up the reported games.
  int levels[] = {jumper, paintings, basketball, hats, football, bubbles};
  for (int game = 0; game < 6; ++game)
    FirebaseWrapper::TrackEventWhenReady(prefix + "_game_" + std::to_string(game) + "_level_reached",
                                         {{"level", levels[game]}});
  // The hanger count is sent as text, unlike the levels and the playtime, which go out as numbers.
  FirebaseWrapper::TrackEventWhenReady(prefix + "_hats_hanger_used", {{"value", std::to_string(hanger)}});
  FirebaseWrapper::TrackEventWhenReady(prefix + "_total_playtime", {{"time", playtime}});
  std::string line = "PawlingsTesting - game_end_v" + version;
  std::pair<const char*, int> scenes[] = {
      {"Drawing", paintings}, {"PostCard", hats}, {"Basketball", basketball}, {"Football", football}, {"Jumper", jumper}};
  for (auto [scene, value] : scenes)
    engine::Log::Info(line + "_game_" + scene + "_level_reached_" + std::to_string(value));
  engine::Log::Info(line + "_hats_hanger_used_" + std::to_string(hanger));
  // Formatted with the invariant culture so that the decimal sign does not change with the
  // player's language.
  engine::Log::Info(line + "_total_playtime_" + engine::Culture::FormatDouble(playtime, engine::Culture::Invariant()));
}
