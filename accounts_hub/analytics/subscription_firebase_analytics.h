#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "platform/firebase_analytics.h"

namespace Pipwick {

/// One extra parameter of a hub event.
struct EventParameter {
  EventParameter(std::string key_, std::string value_) : key(std::move(key_)), value(std::move(value_)) {}
  std::string key;
  std::string value;
};

/// Every hub event goes to the analytics SDK as one event "subscription" whose parameter "event_type" names
/// it, after the default parameters that place it in the install, the app, the hub package and the current
/// engagement. Every hub event is first announced on `TrackedEvent`, whether or not it is sent: it is sent
/// only once the analytics SDK has started and while the hub data's first settings record has
/// `ui_tracking_enabled`. Process-wide; main thread.
class SubscriptionFirebaseAnalytics {
 public:
  static constexpr const char* FIREBASE_EVENT_NAME = "subscription";

  static constexpr const char* EVENT_SUBSCRIPTION_PANEL_IMPRESSION = "subscription_panel_imp";
  static constexpr const char* EVENT_SUBSCRIPTION_BUTTON_IMPRESSION = "subscription_button_imp";
  static constexpr const char* EVENT_SUBSCRIPTION_PANEL_CLICK = "subscription_panel_click";
  static constexpr const char* EVENT_SUBSCRIPTION_BUTTON_CLICK = "subscription_button_click";
  static constexpr const char* EVENT_LEARN_MORE_CLICKED = "learn_more_click";
  static constexpr const char* EVENT_SIGN_OUT_CLICKED = "sign_out_click";
  static constexpr const char* EVENT_CLICKED_SUBSCRIBE = "clicked_subscribe_panel";
  static constexpr const char* EVENT_CLICKED_SIGN_IN = "clicked_sign_in_panel";
  static constexpr const char* EVENT_CLICKED_VIDEO = "clicked_video";
  static constexpr const char* EVENT_WATCHED_VIDEO_25 = "video_watched_25";
  static constexpr const char* EVENT_WATCHED_VIDEO_50 = "video_watched_50";
  static constexpr const char* EVENT_WATCHED_VIDEO_75 = "video_watched_75";
  static constexpr const char* EVENT_VIDEO_COMPLETED = "video_completed";
  static constexpr const char* EVENT_CHANGED_CAROUSEL_BANNER = "changed_banner";
  static constexpr const char* EVENT_CLICKED_CAROUSEL_BANNER = "clicked_banner";
  static constexpr const char* EVENT_CLOSED_SUBSCRIPTION_PANEL = "closed_subscription_panel";
  static constexpr const char* EVENT_PARENTAL_GATE_SUCCESS = "parental_gate_success";
  static constexpr const char* EVENT_PARENTAL_GATE_FAILED = "parental_gate_failed";
  static constexpr const char* EVENT_SIGN_IN_CHECKED_PRIVACY = "sign_in_privacy_checked";
  static constexpr const char* EVENT_SIGN_IN_CHECKED_EMAIL_CONSENT = "sign_in_contact_check";
  static constexpr const char* EVENT_SIGN_IN_SUCCESS = "sign_in_success";
  static constexpr const char* EVENT_SIGN_IN_FAILED = "sign_in_failed";
  static constexpr const char* EVENT_CHANGED_CONSENT_CONTACT_VIA_EMAIL = "consent_changed_panel";
  static constexpr const char* EVENT_DELETE_ACCOUNT_POPUP_OPENED = "delete_account_popup_opened";
  static constexpr const char* EVENT_DELETE_ACCOUNT_POPUP_CLOSED = "delete_account_popup_closed";
  static constexpr const char* EVENT_DELETE_ACCOUNT_POPUP_ACCOUNT_DELETED = "delete_account_popup_account_deleted";

  /// Listeners of every hub event's name.
  static engine::Event<const std::string&>& TrackedEvent();
  /// The analytics SDK's app-instance id of this install; nullopt until it has arrived (sent as "").
  static const std::optional<std::string>& user_pseudo_id();
  /// The engagement id the current sequence belongs to, and the last event's place in it.
  static const std::string& engagement_id();
  static int sequence_id();

  /// Asks the analytics SDK for the app-instance id; its answer, when it has one, becomes `user_pseudo_id`.
  static void Init();
  /// Announces and, when allowed, sends one hub event with the extra parameters after the default ones.
  static void TrackEvent(const std::string& event, const std::vector<EventParameter>& additional_params);
  /// "event_type", "user_pseudo_id", "app_bundle_id", "app_version", "subscription_package_version",
  /// "engagement_id", "sequence_id" (an integer), "scene_name", in this order.
  static std::vector<platform::Parameter> GetDefaultParams(const std::string& event_type);

  static void SubscriptionPanelImpression();
  static void SubscriptionButtonImpression();
  static void SubscriptionPanelClick();
  /// With the extra parameter "opened_from" when `opened_from` is given.
  static void SubscriptionButtonClick(const std::optional<std::string>& opened_from);
  static void LearnMoreClick();
  static void SignOutClick();
  static void ClickedSubscribeFromFirstScene();
  static void ClickedSignInFromFirstScene();
  static void ClickedOnVideo();
  static void WatchedVideo25();
  static void WatchedVideo50();
  static void WatchedVideo75();
  static void CompletedVideo();
  static void ChangeBannerInCarousel();
  static void ClickedOnBanner();
  static void ClosedSubscriptionPanel();
  static void ParentalGateSuccess();
  static void ParentalGateFailed();
  static void SignedInCheckedPrivacy();
  static void SignedInCheckedEmailConsent();
  static void SignInSuccess();
  static void SignInFailed();
  static void ChangedConsentContactViaEmail();
  static void DeleteAccountPopUpOpened();
  static void DeleteAccountPopUpClosed();
  static void DeleteAccountPopUpAccountDeleted();
};

}  // namespace Pipwick
