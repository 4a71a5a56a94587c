#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "debug/console/console_tab.h"
#include "engine/ui/ui_action.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace Pipwick {

class AdData;

/// One ad slot of the console's Ads tab: its load state in words and a button that shows its ad at once.
class AdServiceData : public engine::Component, public engine::IUIActionTarget {
 public:
  engine::Ref<engine::GameObject> button_obj;  // the child "button_obj"
  engine::Ref<engine::GameObject> title_obj;   // the child "title_obj", holding the row's text
  std::shared_ptr<AdData> ad_data;
  engine::Ref<engine::Image> button_image;
  engine::Ref<engine::Text> button_text;

  /// Keeps the slot, finds the row's parts by name and writes its text.
  void Init(const std::shared_ptr<AdData>& slot);
  void UpdateText();
  /// Shows the slot's ad when it is loaded; an empty or loading slot does nothing.
  void ShowAd();
  /// The row text of a slot: its network, type, attempt limits and when it loads next.
  static std::string RowText(const AdData& slot);

  void Update() override;
  bool InvokeAction(const std::string& method) override;
};

/// The console's Ads tab: waits for the app configuration and the ad manager, then shows the privacy
/// flags, one row per ad slot (made once) and the last completed ad. Its frame step runs while it is shown;
/// `UpdateInfo` and `UpdateLastAdInfo` are also called while it is hidden.
class ContentAds : public ConsoleTab, public IConsoleAdsTab, public engine::IUIActionTarget {
 public:
  engine::Prefab row_template;          // may be absent: then no rows are made
  engine::Prefab status_text_template;  // the waiting text
  engine::Transform* scroll_panel = nullptr;
  engine::Ref<engine::ScrollRect> scroll_rect;
  engine::Ref<engine::Text> last_ad_info;
  engine::Ref<engine::Text> consent_age_info;
  std::vector<engine::Ref<engine::GameObject>> ad_service_data;
  engine::Ref<engine::GameObject> loading_app_config;
  bool waiting_for_app_config = true;

  void UpdateInfo() override;
  void UpdateLastAdInfo(const std::string& text);
  void SetLastAdInfo(const std::string& text) override { UpdateLastAdInfo(text); }
  void GenerateAdServicesData();
  /// The tab's button that switches ads on: the ad manager reads the app configuration again on its next
  /// frame step.
  void EnableAds();

  void Load(const engine::Values& values) override;
  void Start() override;
  void OnShown() override;
  void Update() override;
  bool InvokeAction(const std::string& method) override;

 private:
  void SetWaitingText(const std::string& text);
  bool rows_generated_ = false;
};

/// The console's Stats tab: the forced-ad timers and the counts of ads shown in this run.
class ContentStats : public ConsoleTab {
 public:
  engine::Ref<engine::Text> text_forced_ads_timeout;
  engine::Ref<engine::Text> text_forced_ads_branch_end_timeout;
  engine::Ref<engine::Text> text_interstitial_show_counter;
  engine::Ref<engine::Text> text_interstitial_video_show_counter;
  engine::Ref<engine::Text> text_rewarded_show_counter;
  engine::Ref<engine::Text> text_total_ads_shown_counter;
  engine::Ref<engine::ScrollRect> scroll_rect;

  void UpdateAdStats();

  void Load(const engine::Values& values) override;
  void Start() override;
  void OnShown() override;
  void Update() override;
};

}  // namespace Pipwick
