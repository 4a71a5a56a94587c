/*
 * Keeps the mute switch in saved data and announces changes through one shared event. A process
 * reset puts the sort order counter back to its start and replaces the event.
 */
#include "accounts_hub/hub_data/subscription_utils.h"

#include "engine/process_state.h"
#include "foundation/saved_data.h"

namespace Pipwick {
namespace {

engine::Event<bool>& MuteChanged() {
  static engine::Event<bool> event;
  return event;
}

engine::ProcessState::Registrar reset("Pipwick::SubscriptionUtils", [] {
  SubscriptionUtils::CanvasSortOrder = SubscriptionUtils::CANVAS_SORT_ORDER_START;
  MuteChanged() = engine::Event<bool>();
});

}  // namespace

bool SubscriptionUtils::SubscriptionSoundsMuted() { return SavedData::GetInt(MUTE_SOUNDS_KEY, 0) == 1; }

void SubscriptionUtils::SetSubscriptionSoundsMuted(bool muted) {
  // Saved before the event is raised, so a listener that asks SubscriptionSoundsMuted already gets
  // the new value.
  SavedData::SetInt(MUTE_SOUNDS_KEY, muted ? 1 : 0);
  MuteChanged().Invoke(muted);
}

engine::Event<bool>& SubscriptionUtils::OnSubscriptionMuteSoundsValueChanged() { return MuteChanged(); }

}  // namespace Pipwick
