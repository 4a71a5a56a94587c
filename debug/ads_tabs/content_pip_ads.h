#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "debug/console/console_tab.h"
#include "engine/ui/ui_action.h"

namespace engine {
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace Pipwick {

/// The console's "PipAds" tab: the own ad network's ad filters, its target campaign and three capping
/// switches. The client's getters answer asynchronously; each action writes its list or campaign text
/// when its own reload arrives, and a failed call leaves the texts as they were.
class ContentPipAds : public ConsoleTab, public engine::IUIActionTarget {
 public:
  static engine::Color successful_message_color() { return {0, 1, 0, 1}; }
  static engine::Color error_message_color() { return {1, 0, 0, 1}; }

  engine::Ref<engine::Toggle> campaign_capping_toggle;
  engine::Ref<engine::Toggle> creative_capping_toggle;
  engine::Ref<engine::Toggle> game_capping_toggle;
  engine::Ref<engine::InputField> input_ad_filter;
  engine::Ref<engine::Text> ad_filters_list_text;
  engine::Ref<engine::InputField> input_target_campaign;
  engine::Ref<engine::Text> target_campaign_text;
  engine::Ref<engine::Text> action_message;

  void OnToggleCampaignCapping(bool enabled);
  void OnToggleCreativeCapping(bool enabled);
  void OnToggleGameCapping(bool enabled);
  void OnAddFilter();
  void OnRemoveFilter();
  void OnSetTargetCampaign();
  void OnClearTargetCampaign();
  /// Blank input (empty or only white space) shows `failed_message` in red and answers false; otherwise
  /// `success_message` in green and true. The message comes before the client is called.
  bool ValidateInput(const std::string& input, const std::string& success_message, const std::string& failed_message);
  /// Each element followed by a line break.
  static void UpdateText(engine::Text* text, const std::vector<std::string>& data);

  void Load(const engine::Values& values) override;
  void Start() override;
  bool InvokeAction(const std::string& method) override;

 private:
  void ReloadFilters();
  void ReloadTargetCampaign();
  void ShowMessage(const std::string& text, engine::Color color);
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace Pipwick
