/*
 * Connects the controls of the console's PipAds tab to PipAds. Start asks for the current filters
 * and target campaign, sets the toggles from the configuration, and only then listens to them.
 * Buttons arrive by name through InvokeAction, which checks the input, shows a message, passes the
 * value on and asks for the list again. The lists come back through task continuations, so their
 * labels are written when a result arrives and not by the handlers themselves.
 */
#include "debug/ads_tabs/content_pip_ads.h"

#include <algorithm>
#include <cctype>

#include "ads/pip_ads/pip_ads.h"
#include "engine/content.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "foundation/app_config.h"

namespace Pipwick {

namespace {

// An empty text counts as blank, since all_of is true for an empty range. The character is taken
// as unsigned because isspace is undefined for negative values other than EOF.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A missing input field reads as empty text, which ValidateInput then refuses.
std::string InputText(const engine::Ref<engine::InputField>& field) { return field ? field->text() : ""; }

}  // namespace

void ContentPipAds::Load(const engine::Values& values) {
  values.Get("campaign_capping_toggle", campaign_capping_toggle);
  values.Get("creative_capping_toggle", creative_capping_toggle);
  values.Get("game_capping_toggle", game_capping_toggle);
  values.Get("input_ad_filter", input_ad_filter);
  values.Get("ad_filters_list_text", ad_filters_list_text);
  values.Get("input_target_campaign", input_target_campaign);
  values.Get("target_campaign_text", target_campaign_text);
  values.Get("action_message", action_message);
}

void ContentPipAds::Start() {
  ReloadTargetCampaign();
  ReloadFilters();
  if (AppConfig::settings) {
    const AppConfigSettings& s = *AppConfig::settings;
    // Set without notifying, so showing the configured value does not count as a change made by
    // the user.
    if (campaign_capping_toggle) campaign_capping_toggle->SetIsOnWithoutNotify(s.pip_ads_capping_campaign_capping_enabled);
    if (creative_capping_toggle) creative_capping_toggle->SetIsOnWithoutNotify(s.pip_ads_capping_creative_capping_enabled);
    if (game_capping_toggle) game_capping_toggle->SetIsOnWithoutNotify(s.pip_ads_capping_game_capping_enabled);
  }
  // The callbacks hold this reference and test it before use, so a toggle that changes after the
  // tab is gone does not call into it.
  engine::Ref<ContentPipAds> self(this);
  // Skips a toggle the prefab does not have. The subscription is stored in the component, next to
  // those of the other toggles.
  auto bind = [&](const engine::Ref<engine::Toggle>& toggle, void (ContentPipAds::*handler)(bool)) {
    if (toggle)
      subscriptions_.push_back(toggle->onValueChanged.Subscribe([self, handler](bool on) {
        if (self) (self.get()->*handler)(on);
      }));
  };
  bind(campaign_capping_toggle, &ContentPipAds::OnToggleCampaignCapping);
  bind(creative_capping_toggle, &ContentPipAds::OnToggleCreativeCapping);
  bind(game_capping_toggle, &ContentPipAds::OnToggleGameCapping);
}

bool ContentPipAds::InvokeAction(const std::string& method) {
  if (method == "OnAddFilter") OnAddFilter();
  else if (method == "OnRemoveFilter") OnRemoveFilter();
  else if (method == "OnSetTargetCampaign") OnSetTargetCampaign();
  else if (method == "OnClearTargetCampaign") OnClearTargetCampaign();
  else return false;
  return true;
}

void ContentPipAds::OnToggleCampaignCapping(bool enabled) {
  // Without a PipAds instance the change is dropped; the toggle keeps its new look. The other two
  // handlers behave the same way.
  if (PipAds* ads = PipAds::instance()) ads->SetCampaignCappingState(enabled);
}
void ContentPipAds::OnToggleCreativeCapping(bool enabled) {
  if (PipAds* ads = PipAds::instance()) ads->SetCreativeCappingState(enabled);
}
void ContentPipAds::OnToggleGameCapping(bool enabled) {
  if (PipAds* ads = PipAds::instance()) ads->SetGameCappingState(enabled);
}

void ContentPipAds::ShowMessage(const std::string& text, engine::Color color) {
  if (!action_message) return;
  action_message->text = text;
  action_message->color = color;
}

// Reports the outcome on screen as well as by its result, so callers show no message of their own
// and use the result only to decide whether to pass the input on.
bool ContentPipAds::ValidateInput(const std::string& input, const std::string& success_message,
                                  const std::string& failed_message) {
  if (Blank(input)) {
    ShowMessage(failed_message, error_message_color());
    return false;
  }
  ShowMessage(success_message, successful_message_color());
  return true;
}

void ContentPipAds::UpdateText(engine::Text* text, const std::vector<std::string>& data) {
  if (!text) return;
  std::string out;
  // Each entry ends with a line break, the last one too: "a" and "b" give "a\nb\n". An empty list
  // clears the label.
  for (const std::string& line : data) out += line + "\n";
  text->text = out;
}

void ContentPipAds::ReloadFilters() {
  engine::Ref<ContentPipAds> self(this);
  PipAds::GetFilters()->ContinueWith([self](const PipAdsTask<std::vector<std::string>>& task) {
    // The tab may be gone when the result arrives, so it is tested first. A failed task leaves the
    // old list on screen, and its result is not read.
    if (!self || task.IsFaulted()) return;
    UpdateText(self->ad_filters_list_text.get(), task.Result());
  });
}

void ContentPipAds::ReloadTargetCampaign() {
  engine::Ref<ContentPipAds> self(this);
  PipAds::GetTargetAdCampaign()->ContinueWith([self](const PipAdsTask<std::string>& task) {
    if (!self || task.IsFaulted()) return;
    // The single campaign is wrapped in a list of one, so it shares the line format of the
    // filters.
    UpdateText(self->target_campaign_text.get(), {task.Result()});
  });
}

void ContentPipAds::OnAddFilter() {
  std::string input = InputText(input_ad_filter);
  // The check only looks for blank text and the input is passed on untrimmed, so spaces around a
  // filter stay part of it.
  if (ValidateInput(input, "Successfully added filter.", "Ad Filter cannot be empty.")) PipAds::AddFilter(input);
  // Runs after refused input as well, so the list is asked for again on each press.
  ReloadFilters();
}

void ContentPipAds::OnRemoveFilter() {
  std::string input = InputText(input_ad_filter);
  if (ValidateInput(input, "Successfully removed filter.", "Ad Filter cannot be empty.")) PipAds::RemoveFilter(input);
  ReloadFilters();
}

void ContentPipAds::OnSetTargetCampaign() {
  std::string input = InputText(input_target_campaign);
  if (ValidateInput(input, "Successfully set the target campaign.", "Ad Campaign cannot be empty."))
    PipAds::SetTargetAdCampaign(input);
  ReloadTargetCampaign();
}

void ContentPipAds::OnClearTargetCampaign() {
  PipAds::SetTargetAdCampaign("");
  // Shown directly instead of through ValidateInput, because clearing reads no input field and so
  // has nothing to check.
  ShowMessage("Cleared target ad campaign.", successful_message_color());
  ReloadTargetCampaign();
}

}  // namespace Pipwick
