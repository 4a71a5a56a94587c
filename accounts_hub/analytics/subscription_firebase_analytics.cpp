/*
 * Turns each hub action into a named event, announces it to listeners and, when allowed, sends it
 * to the analytics SDK. The named methods all end in TrackEvent, which announces first, then
 * checks the SDK flag and the hub settings, then updates the sequence number and builds the
 * parameters. One process-wide state holds the listeners, the app-instance id and the current
 * sequence. Init should run early, because events sent before its answer arrives carry an empty
 * id.
 */
#include "accounts_hub/analytics/subscription_firebase_analytics.h"

#include <memory>

#include "accounts_hub/analytics/pipwick_subscription_package_versions.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "engine/device.h"
#include "engine/process_state.h"
#include "engine/scene.h"
#include "foundation/engagement_id.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/system_utils.h"

namespace Pipwick {
namespace {

// The sequence number is meaningful just together with the engagement id beside it; TrackEvent
// changes the two as a pair.
struct State {
  engine::Event<const std::string&> tracked;
  std::optional<std::string> user_pseudo_id;
  std::string engagement_id;
  int sequence_id = 0;
  // Renewed with the process: an answer to an earlier process's request finds its token gone.
  std::shared_ptr<int> life = std::make_shared<int>(0);
};

State& S() {
  static State state;
  return state;
}

// Replacing the whole state drops listeners, id and sequence at once. It also destroys the old
// life token, which turns late answers away.
engine::ProcessState::Registrar reset("Pipwick::SubscriptionFirebaseAnalytics", [] { S() = State{}; });

// Shortcut for events without parameters of their own.
void Track(const char* event) { SubscriptionFirebaseAnalytics::TrackEvent(event, {}); }

}  // namespace

engine::Event<const std::string&>& SubscriptionFirebaseAnalytics::TrackedEvent() { return S().tracked; }
const std::optional<std::string>& SubscriptionFirebaseAnalytics::user_pseudo_id() { return S().user_pseudo_id; }
const std::string& SubscriptionFirebaseAnalytics::engagement_id() { return S().engagement_id; }
int SubscriptionFirebaseAnalytics::sequence_id() { return S().sequence_id; }

void SubscriptionFirebaseAnalytics::Init() {
  // The callback holds the token weakly, so a pending request does not keep it alive across a
  // process reset.
  std::weak_ptr<int> life = S().life;
  platform::FirebaseAnalytics::GetAnalyticsInstanceIdAsync([life](std::optional<std::string> id) {
    if (life.expired() || !id) return;  // a failed request leaves the id as it was
    S().user_pseudo_id = std::move(id);
  });
}

// Reads the sequence number without advancing it, so TrackEvent must update the number before it
// calls this. Calling it alone counts nothing.
std::vector<platform::Parameter> SubscriptionFirebaseAnalytics::GetDefaultParams(const std::string& event_type) {
  auto& s = S();
  std::vector<platform::Parameter> p;
  p.emplace_back("event_type", event_type);
  p.emplace_back("user_pseudo_id", s.user_pseudo_id.value_or(std::string()));
  p.emplace_back("app_bundle_id", SystemUtils::GetBundleID());
  p.emplace_back("app_version", engine::Application::version());
  p.emplace_back("subscription_package_version", PipwickSubscriptionPackageVersions::GetPackageVersion());
  p.emplace_back("engagement_id", EngagementID::current);
  // Widened to the integer type that the parameter stores, so it arrives as a number and not as
  // text.
  p.emplace_back("sequence_id", static_cast<int64_t>(s.sequence_id));
  p.emplace_back("scene_name", engine::SceneManager::GetActiveScene().name());
  return p;
}

void SubscriptionFirebaseAnalytics::TrackEvent(const std::string& event,
                                               const std::vector<EventParameter>& additional_params) {
  // Comes before both checks, because the ad funnel listens here and has to work with UI tracking
  // off.
  TrackedEvent().Invoke(event);
  if (!FirebaseWrapper::firebase_initialized) return;
  const SubscriptionSettings* settings = SubscriptionDataConfig::Settings();
  // Both early returns leave the sequence untouched, so an event that is not sent makes no gap in
  // the numbers.
  if (!settings || !settings->ui_tracking_enabled) return;
  auto& s = S();
  // A changed engagement restarts the count. Events sent under e1, e1, e2, e1 get 0, 1, 0, 0, as
  // no counter is kept for an engagement that was left.
  if (EngagementID::current != s.engagement_id) {
    s.engagement_id = EngagementID::current;
    s.sequence_id = 0;
  } else {
    s.sequence_id++;
  }
  std::vector<platform::Parameter> params = GetDefaultParams(event);
  // Appended after the defaults as given, with no check for a key that is already present.
  for (const auto& extra : additional_params) params.emplace_back(extra.key, extra.value);
  platform::FirebaseAnalytics::LogEvent(FIREBASE_EVENT_NAME, params);
}

void SubscriptionFirebaseAnalytics::SubscriptionPanelImpression() { Track(EVENT_SUBSCRIPTION_PANEL_IMPRESSION); }
void SubscriptionFirebaseAnalytics::SubscriptionButtonImpression() { Track(EVENT_SUBSCRIPTION_BUTTON_IMPRESSION); }
void SubscriptionFirebaseAnalytics::SubscriptionPanelClick() { Track(EVENT_SUBSCRIPTION_PANEL_CLICK); }
void SubscriptionFirebaseAnalytics::SubscriptionButtonClick(const std::optional<std::string>& opened_from) {
  std::vector<EventParameter> extra;
  // Absence leaves the parameter out altogether, while a given but empty value is still sent.
  if (opened_from) extra.emplace_back("opened_from", *opened_from);
  TrackEvent(EVENT_SUBSCRIPTION_BUTTON_CLICK, extra);
}
void SubscriptionFirebaseAnalytics::LearnMoreClick() { Track(EVENT_LEARN_MORE_CLICKED); }
void SubscriptionFirebaseAnalytics::SignOutClick() { Track(EVENT_SIGN_OUT_CLICKED); }
void SubscriptionFirebaseAnalytics::ClickedSubscribeFromFirstScene() { Track(EVENT_CLICKED_SUBSCRIBE); }
void SubscriptionFirebaseAnalytics::ClickedSignInFromFirstScene() { Track(EVENT_CLICKED_SIGN_IN); }
void SubscriptionFirebaseAnalytics::ClickedOnVideo() { Track(EVENT_CLICKED_VIDEO); }
// Nothing here remembers which milestones were reached: each call is one more event, so the caller
// decides when and how often to report.
void SubscriptionFirebaseAnalytics::WatchedVideo25() { Track(EVENT_WATCHED_VIDEO_25); }
void SubscriptionFirebaseAnalytics::WatchedVideo50() { Track(EVENT_WATCHED_VIDEO_50); }
void SubscriptionFirebaseAnalytics::WatchedVideo75() { Track(EVENT_WATCHED_VIDEO_75); }
void SubscriptionFirebaseAnalytics::CompletedVideo() { Track(EVENT_VIDEO_COMPLETED); }
void SubscriptionFirebaseAnalytics::ChangeBannerInCarousel() { Track(EVENT_CHANGED_CAROUSEL_BANNER); }
void SubscriptionFirebaseAnalytics::ClickedOnBanner() { Track(EVENT_CLICKED_CAROUSEL_BANNER); }
void SubscriptionFirebaseAnalytics::ClosedSubscriptionPanel() { Track(EVENT_CLOSED_SUBSCRIPTION_PANEL); }
void SubscriptionFirebaseAnalytics::ParentalGateSuccess() { Track(EVENT_PARENTAL_GATE_SUCCESS); }
void SubscriptionFirebaseAnalytics::ParentalGateFailed() { Track(EVENT_PARENTAL_GATE_FAILED); }
void SubscriptionFirebaseAnalytics::SignedInCheckedPrivacy() { Track(EVENT_SIGN_IN_CHECKED_PRIVACY); }
void SubscriptionFirebaseAnalytics::SignedInCheckedEmailConsent() { Track(EVENT_SIGN_IN_CHECKED_EMAIL_CONSENT); }
void SubscriptionFirebaseAnalytics::SignInSuccess() { Track(EVENT_SIGN_IN_SUCCESS); }
void SubscriptionFirebaseAnalytics::SignInFailed() { Track(EVENT_SIGN_IN_FAILED); }
void SubscriptionFirebaseAnalytics::ChangedConsentContactViaEmail() { Track(EVENT_CHANGED_CONSENT_CONTACT_VIA_EMAIL); }
void SubscriptionFirebaseAnalytics::DeleteAccountPopUpOpened() { Track(EVENT_DELETE_ACCOUNT_POPUP_OPENED); }
void SubscriptionFirebaseAnalytics::DeleteAccountPopUpClosed() { Track(EVENT_DELETE_ACCOUNT_POPUP_CLOSED); }
void SubscriptionFirebaseAnalytics::DeleteAccountPopUpAccountDeleted() {
  Track(EVENT_DELETE_ACCOUNT_POPUP_ACCOUNT_DELETED);
}

}  // namespace Pipwick
