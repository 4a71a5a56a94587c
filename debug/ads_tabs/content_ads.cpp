/*
 * Fills the console's Ads and Stats tabs by polling the static state of AppConfig and AdServices
 * on frame steps. The Ads tab shows a waiting message until the configuration is loaded and the ad
 * manager is enabled, then swaps it for one row per slot and stops polling. From then on each row
 * refreshes itself from the slot it shares with the manager, and its button can start that slot's
 * ad. The Stats tab has no such end: it rewrites its lines on each frame step in which both are
 * ready.
 */
#include "debug/ads_tabs/content_ads.h"

#include "ads/ad_data.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "engine/culture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/app_config.h"

namespace Pipwick {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Lets a prefab leave out a label: an unset reference is skipped, so callers need no check of
// their own.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// A tab shown again starts at the left edge of its scroll view.
void ToLeftEdge(const engine::Ref<engine::ScrollRect>& view) {
  if (view) view->SetHorizontalNormalizedPosition(0);
}

// "0.##": at most two decimals, at least one digit before the point.
std::string Seconds(double value) {
  return engine::Culture::FormatUpTo(value, 2, true, engine::Culture::Current());
}

// "#.##": at most two decimals, no digit before the point below 1 (0.5 is ".5").
std::string Timer(double value) {
  return engine::Culture::FormatUpTo(value, 2, false, engine::Culture::Current());
}

}  // namespace

// --- AdServiceData ---

std::string AdServiceData::RowText(const AdData& slot) {
  // A negative limit means no limit, and both the maximum and the remaining count then read
  // "unlimited".
  bool unlimited = slot.max_attempts < 0;
  std::string max = unlimited ? "unlimited" : std::to_string(slot.max_attempts);
  // A negative attempt counts as no attempt made: a limit of 2 with attempt -1 leaves 2, not 3. A
  // limit of 3 with attempt 1 also leaves 2.
  std::string left = unlimited ? "unlimited"
                               : std::to_string(slot.attempt >= 0 ? slot.max_attempts - slot.attempt : slot.max_attempts);
  std::string next;
  // The state is tested before the limit, so a loading or loaded slot reads "0.00s" even when its
  // attempts are used up. Otherwise a limit of 3 with attempt 1 and a timeout of 6 gives "6s", and
  // with attempt 3 gives "next session".
  if (slot.state == AdData::STATE_LOADING || slot.state == AdData::STATE_LOADED) next = "0.00s";
  else if (unlimited || slot.max_attempts - slot.attempt >= 1) next = Seconds(slot.preload_timeout) + "s";
  else next = "next session";
  // A slot without a service still gets a row text, which then starts with an empty network name.
  std::string title = slot.ad_service ? slot.ad_service->title : "";
  return title + ", type: " + slot.type + ", max load attempts: " + max + ", loads left: " + left +
         ", next load: " + next + ".";
}

// Called right after the row is instantiated. A child that is not found leaves its references
// null, and the other methods test for that. The button's label is looked up beneath button_obj,
// so the title's text is not taken for it.
void AdServiceData::Init(const std::shared_ptr<AdData>& slot) {
  ad_data = slot;
  engine::Transform* button = transform()->Find("button_obj");
  engine::Transform* title = transform()->Find("title_obj");
  button_obj = button ? button->gameObject() : nullptr;
  title_obj = title ? title->gameObject() : nullptr;
  if (button_obj) {
    button_image = button_obj->GetComponent<engine::Image>();
    button_text = button_obj->GetComponentInChildren<engine::Text>();
  }
  UpdateText();
}

// Needs only the slot and the title, so Init can write the text even for a row that has no button.
void AdServiceData::UpdateText() {
  if (!ad_data || !title_obj) return;
  if (auto* label = title_obj->GetComponent<engine::Text>()) label->text = RowText(*ad_data);
}

void AdServiceData::Update() {
  // A row without a button image or label stops here, before its text is refreshed, and keeps the
  // text written by Init.
  if (!ad_data || !button_image || !button_text) return;
  UpdateText();
  switch (ad_data->state) {
    case AdData::STATE_LOADING:
      button_text->text = "Loading";
      button_image->color = engine::Color(1, 0.92f, 0.016f, 1);
      break;
    case AdData::STATE_LOADED:
      button_text->text = "Loaded";
      button_image->color = engine::Color(0, 1, 0, 1);
      break;
    // Any state other than loading or loaded is drawn as an empty slot.
    default:
      button_text->text = "Empty";
      button_image->color = engine::Color(1, 1, 1, 1);
      break;
  }
}

void AdServiceData::ShowAd() {
  if (!ad_data || ad_data->state != AdData::STATE_LOADED || !ad_data->ad_service) return;
  // The manager's active service and the service's showing location change only when the show call
  // returns true, so a refused show leaves both as they were. The slot does not own its location:
  // the lock gives null once that is gone.
  if (ad_data->ad_service->ShowAd(ad_data)) {
    AdServices::active_service = ad_data->ad_service;
    ad_data->ad_service->location_showing = ad_data->ad_location.lock();
  }
}

// The result says whether the name is known, not whether an ad was shown: "ShowAd" on an empty
// slot still returns true.
bool AdServiceData::InvokeAction(const std::string& method) {
  if (method != "ShowAd") return false;
  ShowAd();
  return true;
}

// --- ContentAds ---

void ContentAds::Load(const engine::Values& values) {
  values.Get("row_template", row_template);
  values.Get("status_text_template", status_text_template);
  values.Get("scroll_panel", scroll_panel);
  values.Get("scroll_rect", scroll_rect);
  values.Get("last_ad_info", last_ad_info);
  values.Get("consent_age_info", consent_age_info);
}

void ContentAds::Start() {
  // Without a template there is no waiting object. SetWaitingText then does nothing, while Update
  // still watches the states and makes the rows.
  if (status_text_template) loading_app_config = engine::Content::Instantiate(status_text_template, scroll_panel);
}

void ContentAds::OnShown() { ToLeftEdge(scroll_rect); }

void ContentAds::SetWaitingText(const std::string& text) {
  if (!loading_app_config) return;
  if (auto* label = loading_app_config->GetComponentInChildren<engine::Text>()) label->text = text;
}

void ContentAds::Update() {
  // True until the rows have been requested; after that, changes of state no longer touch this
  // tab.
  if (!waiting_for_app_config) return;
  switch (AppConfig::state) {
    case AppConfig::STATE_LOADING:
      SetWaitingText("Loading AppConfig...");
      break;
    case AppConfig::STATE_LOADED:
      // Only the enabled state ends the wait. Disabled keeps polling, so ads switched on later are
      // still noticed, and any other state counts as loading.
      if (AdServices::state == AdServices::STATE_ENABLED) {
        if (loading_app_config) engine::Destroy(loading_app_config.get());
        UpdateInfo();
        GenerateAdServicesData();
        waiting_for_app_config = false;
      } else if (AdServices::state == AdServices::STATE_DISABLED) {
        SetWaitingText("Ad services are disabled.");
      } else {
        SetWaitingText("Loading ad services");
      }
      break;
    case AppConfig::STATE_FAILED:
      SetWaitingText("Failed to load AppConfig.");
      break;
    case AppConfig::STATE_DISABLED:
      SetWaitingText("AppConfig is disabled.");
      break;
    default:
      break;
  }
}

void ContentAds::UpdateInfo() {
  SetText(consent_age_info, std::string("Age over kids protection limit: ") +
                                TrueFalse(AdServices::age_over_kids_protection_limit) + "\n" +
                                "Consent to collect data: " + TrueFalse(AdServices::consent_to_collect_data));
}

// Only sets the state. A tab that was waiting on disabled ads is still polling, so it moves on by
// itself once the manager reports enabled.
void ContentAds::EnableAds() { AdServices::state = AdServices::STATE_LOADING_CONFIG; }

bool ContentAds::InvokeAction(const std::string& method) {
  if (method != "EnableAds") return false;
  EnableAds();
  return true;
}

void ContentAds::UpdateLastAdInfo(const std::string& text) { SetText(last_ad_info, text); }

void ContentAds::GenerateAdServicesData() {
  if (!row_template || rows_generated_) return;
  // Set before the loop, so a second call adds no duplicate rows. Without a template the flag
  // stays false, and a later call with one could still make them.
  rows_generated_ = true;
  for (const auto& slot : AdServices::unique_ads) {
    engine::GameObject* row = engine::Content::Instantiate(row_template, scroll_panel);
    ad_service_data.push_back(row);
    if (auto* data = row->GetComponent<AdServiceData>()) data->Init(slot);
  }
}

// --- ContentStats ---

void ContentStats::Load(const engine::Values& values) {
  values.Get("text_forced_ads_timeout", text_forced_ads_timeout);
  values.Get("text_forced_ads_branch_end_timeout", text_forced_ads_branch_end_timeout);
  values.Get("text_interstitial_show_counter", text_interstitial_show_counter);
  values.Get("text_interstitial_video_show_counter", text_interstitial_video_show_counter);
  values.Get("text_rewarded_show_counter", text_rewarded_show_counter);
  values.Get("text_total_ads_shown_counter", text_total_ads_shown_counter);
  values.Get("scroll_rect", scroll_rect);
}

// These placeholders stay until the first Update that finds both the configuration loaded and the
// manager enabled.
void ContentStats::Start() {
  const std::string none = "AdServices Not Initialized";
  SetText(text_forced_ads_timeout, "Forced Ads Timeout: " + none);
  SetText(text_forced_ads_branch_end_timeout, "Forced Ads Branch End Timeout: " + none);
  SetText(text_interstitial_show_counter, "Interstitials Shown: " + none);
  SetText(text_interstitial_video_show_counter, "Interstitial Videos Shown: " + none);
  SetText(text_rewarded_show_counter, "Rewarded Videos Shown: " + none);
  SetText(text_total_ads_shown_counter, "Total Ads Shown: " + none);
}

void ContentStats::OnShown() { ToLeftEdge(scroll_rect); }

void ContentStats::Update() {
  // If either state changes later, the lines keep their last numbers; the placeholders do not come
  // back.
  if (AppConfig::state == AppConfig::STATE_LOADED && AdServices::state == AdServices::STATE_ENABLED) UpdateAdStats();
}

void ContentStats::UpdateAdStats() {
  // A timer at or below zero has run out and reads "Ready To Show". Above zero, 0.5 reads ".5" and
  // 12.3456 reads "12.35".
  auto timer = [](double value) { return value > 0 ? Timer(value) : std::string("Ready To Show"); };
  SetText(text_forced_ads_timeout, "Forced Ads Timeout: " + timer(AdServices::forced_ads_timeout));
  SetText(text_forced_ads_branch_end_timeout,
          "Forced Ads Branch End Timeout: " + timer(AdServices::forced_location_branch_end_timeout));
  SetText(text_interstitial_show_counter, "Interstitials Shown: " + std::to_string(AdServices::interstitials_shown));
  SetText(text_interstitial_video_show_counter,
          "Interstitial Videos Shown: " + std::to_string(AdServices::interstitial_videos_shown));
  SetText(text_rewarded_show_counter, "Rewarded Videos Shown: " + std::to_string(AdServices::rewarded_videos_shown));
  SetText(text_total_ads_shown_counter, "Total Ads Shown: " + std::to_string(AdServices::total_shown));
}

}  // namespace Pipwick
