/*
 * Sends attribution events to the Singular SDK, gated by static state that a successful Init
 * switches on. Init hands the SDK its settings, starts it and sends app_open at once, while
 * first_open waits for a countdown in Update. What is still owed for first_open is kept in the
 * save store under a pending key, so a run that ends early passes the debt on to the next one.
 */
#include "foundation/singular_wrapper.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "foundation/ad_milestones.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/saved_data.h"
#include "foundation/time_utils.h"

namespace Pipwick {

bool SingularWrapper::initialized = false;
bool SingularWrapper::first_open_tracked = false;

namespace {

// The flags are static and outlive any one component, so they are cleared with the process state.
// Otherwise a new run would skip Init and hold back first_open.
engine::ProcessState::Registrar reset("Pipwick::SingularWrapper", [] {
  SingularWrapper::initialized = false;
  SingularWrapper::first_open_tracked = false;
});

// A first run owes the attribution service its "first_open" until it has been sent.
void MarkFirstOpenPending() {
  // Needs a loaded save store. The first_open_tracked test matters when a component starts again
  // later in the same first run: without it the mark would return after sending, and the next run
  // would send first_open twice.
  if (SavedData::initialized && SavedData::first_run && !SingularWrapper::first_open_tracked &&
      !SavedData::HasKey(SingularWrapper::FIRST_OPEN_PENDING_KEY))
    SavedData::SetInt(SingularWrapper::FIRST_OPEN_PENDING_KEY, 1);
}

// first_run covers the current run, and the stored 1 covers a later run, where first_run is false.
bool FirstOpenOwed() {
  return SavedData::first_run || SavedData::GetInt(SingularWrapper::FIRST_OPEN_PENDING_KEY, 0) == 1;
}

}  // namespace

void SingularWrapper::Init(const std::optional<std::string>& key, const std::optional<std::string>& secret) {
  if (initialized) return;
  platform::SingularSDK* sdk = platform::SingularSDK::instance();
  if (!sdk) {
    engine::Log::Error("SingularWrapper:Init: Singular SDK instance is null");
    return;
  }
  // initialized stays false here, so a later Init with both values can still start the SDK.
  if (!key || key->empty() || !secret || secret->empty()) {
    platform::SingularSDK::StopAllTracking();
    return;
  }
  // Repeats the attempt made in Start, for the case that the save store was not ready then.
  MarkFirstOpenPending();
  platform::SingularSDK::SetSessionTimeout(SESSION_TIMEOUT);
  if (platform::SingularSDK::IsAllTrackingStopped()) platform::SingularSDK::ResumeAllTracking();
  sdk->SingularAPIKey = *key;
  sdk->SingularAPISecret = *secret;
  platform::SingularSDK::LimitDataSharing(true);
  platform::SingularSDK::TrackingUnder13();
  platform::SingularSDK::InitializeSingularSDK();
  initialized = true;
  engine::Log::Info("Singular initialized");
  // Must come after initialized is set, because AppOpenEvent returns early without it.
  AppOpenEvent();
}

void SingularWrapper::AppOpenEvent() {
  if (!initialized) return;
  platform::SingularSDK::Event("app_open");
}

// The once-only check sits in Update; this method sends on each call while the SDK is started.
void SingularWrapper::FirstAppOpenEvent() {
  if (!initialized) return;
  platform::SingularSDK::Event("first_open");
  first_open_tracked = true;
  if (SavedData::HasKey(FIRST_OPEN_PENDING_KEY)) SavedData::DeleteKey(FIRST_OPEN_PENDING_KEY);
}

void SingularWrapper::TrackEvent(const std::string& name) {
  if (!initialized) return;
  platform::SingularSDK::Event(name);
}

void SingularWrapper::TrackAdImpressionEvent(const std::string& ad_network, const std::string& ad_type,
                                             const std::string& count) {
  if (!initialized) return;
  platform::SingularSDK::Event({{"ad_network", ad_network}, {"ad_type", ad_type}, {"finished_count", count}},
                               "ad_finished");
  // A count of "10" sends ad_finished and then ad_finished_10, while "11" sends only ad_finished.
  TrackAdImpressionMilestoneEvents(count);
}

void SingularWrapper::TrackAdImpressionMilestoneEvents(const std::string& count) {
  if (!initialized) return;
  if (auto event = AdMilestones::FinishedEvent(count)) platform::SingularSDK::Event(*event);
}

void SingularWrapper::TrackAdFirst24hImpressions(int days_since_install, const std::string& ad_impression_count) {
  if (!initialized) return;
  if (auto event = AdMilestones::FirstDayEvent(days_since_install, ad_impression_count))
    platform::SingularSDK::Event(*event);
}

void SingularWrapper::OnConversionValueUpdated(int value) {
  engine::Log::Info("Singular updated conversion value to " + std::to_string(value));
}

void SingularWrapper::Load(const engine::Values& values) { values.Get("first_open_timeout", first_open_timeout); }

void SingularWrapper::Start() { MarkFirstOpenPending(); }

void SingularWrapper::Update() {
  if (!initialized) return;
  // The timeout must fall below zero, not just reach it. With 5.0 and frames of 0.25 s, frame 20
  // brings it to 0, frame 21 to -0.25, and frame 22 sends the event.
  if (!first_open_tracked && first_open_timeout < 0 && FirstOpenOwed()) {
    FirstAppOpenEvent();
    return;
  }
  // Real time: a paused or slowed game must not hold the event back.
  first_open_timeout -= TimeUtils::capped_unscaled_delta_time();
}

}  // namespace Pipwick
