/*
 * Runs a calendar door from its saved flag to the flight of its decorations. Start lists the
 * objects behind the door, then Init picks the look from the save. A click on an openable door
 * sets `rewardGiven`, saves the door and starts a routine that counts the decorations, waits for
 * the animation and sends them off. `rewardGiven` is the guard that both paths share: once it is
 * set, further clicks return at once.
 */
#include "toys/christmas/calendar_panel.h"

#include "engine/audio/audio_source.h"
#include "engine/culture.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "foundation/saved_data.h"
#include "toys/christmas/christmas_event_dates.h"
#include "toys/christmas/christmas_keys.h"

using Pipwick::SavedData;

namespace {

// The decoration kind an inside object stands for, by its name; 0 when the name is not a whole number.
int KindOf(engine::GameObject* decoration) {
  int kind = 0;
  // The invariant culture keeps the result independent of the player's language. "7" gives 7,
  // while "star" gives 0.
  if (!engine::Culture::TryParseInt(decoration->name(), engine::Culture::Invariant(), kind)) return 0;
  return kind;
}

}  // namespace

bool CalendarPanel::IsOpenable() const { return ChristmasEventDates::IsDoorOpenableNow(day); }

void CalendarPanel::Start() {
  decorationsInside.clear();
  if (engine::GameObject* inside = decorationInsideTransform.get())
    for (int i = 0; i < inside->transform()->childCount(); ++i)
      decorationsInside.emplace_back(inside->transform()->GetChild(i)->gameObject());
  // Comes after the list is filled, because Init hides the listed objects when the door was
  // already opened.
  Init();
}

void CalendarPanel::ShowSkeleton(bool shown) {
  if (engine::SkeletonAnimation* s = skeleton.get()) s->SetEnabled(shown);
}

void CalendarPanel::Init() {
  // Only a saved 1 counts as opened; a door without an entry reads as 0 and stays closed.
  if (SavedData::GetInt(ChristmasKeys::Door(gameObject()->name()), 0) != 1) {
    rewardGiven = false;
    engine::SkeletonAnimation* s = skeleton.get();
    if (IsOpenable() && s && s->valid()) {
      s->state()->SetAnimation(0, "ready", true);
      s->Advance(0);
    }
    return;
  }
  rewardGiven = true;
  ShowSkeleton(false);
  for (auto& decoration : decorationsInside)
    if (decoration) decoration->SetActive(false);
}

void CalendarPanel::PlayOnParent(const engine::AudioClip& clip) {
  engine::Transform* parent = transform()->parent();
  // Without a parent, an audio source on it or a clip, the sound is skipped and the caller carries
  // on.
  engine::AudioSource* source = parent ? parent->gameObject()->GetComponent<engine::AudioSource>() : nullptr;
  if (source && clip) source->PlayOneShot(clip);
}

void CalendarPanel::OnClick() {
  if (rewardGiven) return;
  engine::SkeletonAnimation* s = skeleton.get();
  if (!IsOpenable()) {
    if (s && s->valid()) s->state()->SetAnimation(0, "locked", false);
    PlayOnParent(lockedSound);
    return;
  }
  // Stays null when there is no valid skeleton; the routine then skips its wait and the
  // decorations fly at once.
  engine::TrackEntryPtr click = s && s->valid() ? s->state()->SetAnimation(0, "click", false) : nullptr;
  PlayOnParent(openSound);
  // Set before the routine starts, so a second tap during the animation cannot count the
  // decorations again.
  rewardGiven = true;
  SavedData::SetInt(ChristmasKeys::Door(gameObject()->name()), 1);
  SavedData::SetInt(ChristmasKeys::AnyDecorationCollected(), 1);
  StartCoroutine(MoveToPlaceAfterAnimation(click));
}

engine::Routine CalendarPanel::MoveToPlaceAfterAnimation(engine::TrackEntryPtr click) {
  // The counts are saved at once, so a restart during the animation loses nothing.
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<BoxDecoration>>> flights;
  // The first pass only counts and pairs each object with its slot. Two objects named "2" add to
  // the same slot twice, so its count rises by 2.
  for (auto& decoration : decorationsInside) {
    if (!decoration) continue;
    int kind = KindOf(decoration.get());
    BoxDecoration* slot = decorationBox ? decorationBox->Slot(kind) : nullptr;
    if (!slot) {
      engine::Log::Warning("CalendarPanel::OnClick: " + gameObject()->name() + " holds " + decoration->name() +
                           ", which is no decoration kind of the box");
      continue;
    }
    slot->AddAmount();
    // Held as references, since either object may be gone when the wait ends; the second pass
    // checks both again.
    flights.emplace_back(decoration, slot);
  }
  if (click) {
    // A named awaitable holding a plain pointer (the parameter keeps the entry alive): a temporary holding
    // a shared pointer in the co_await expression is released twice by this compiler.
    engine::TrackEntry* entry = click.get();
    engine::WaitUntil clickEnded{[entry] { return entry->isComplete(); }};
    co_await clickEnded;
  }
  ShowSkeleton(false);
  for (auto& [decoration, slot] : flights) {
    if (!decoration || !slot) continue;
    if (engine::GameObject* holder = rewardMovementTransform.get())
      decoration->transform()->SetParent(holder->transform());
    engine::Tweens::Move(decoration->transform(), slot->transform()->position(), REWARD_FLIGHT_SECONDS)
        .SetEase(engine::Ease::OutCubic);
    // Played once for each decoration that takes off, so three decorations start it three times in
    // the same pass.
    PlayOnParent(rewardSound);
  }
}

void CalendarPanel::Load(const engine::Values& v) {
  v.Get("day", day);
  v.Get("decorationInsideTransform", decorationInsideTransform);
  v.Get("decorationBox", decorationBox);
  v.Get("rewardMovementTransform", rewardMovementTransform);
  v.Get("openSound", openSound);
  v.Get("lockedSound", lockedSound);
  v.Get("rewardSound", rewardSound);
  v.Get("skeleton", skeleton);
}

bool CalendarPanel::InvokeAction(const std::string& method) {
  if (method != "OnClick") return false;
  OnClick();
  return true;
}
