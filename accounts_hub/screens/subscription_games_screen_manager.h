#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts_hub/ui/subscription_popup.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/subscriptions.h"
#include "engine/ui/ui_action.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class Texture2D;
}  // namespace engine

namespace Pipwick::SubscriptionUI {

class SubscriptionGameData;

/// The hub's special-content picture of one game, in white, slid in.
class SpecialContentImagePopup : public SubscriptionPopup {
 public:
  static constexpr const char* TEMPLATE_NAME = "SpecialContentImagePopup";
  engine::Ref<engine::RawImage> rawImage;
  std::shared_ptr<SubscriptionGameData> GameData;

  /// The popup, or null when its template is missing.
  static SpecialContentImagePopup* Open(const std::shared_ptr<SubscriptionGameData>& gameData);
  void Load(const engine::Values& values) override;
};

/// The game detail screen, loaded additively over the hub page: one released game at a time (texts, main
/// picture, a video thumbnail or a special-content picture), previous and next in a circle with a short
/// cross-fade, a store button behind the parental gate, and a close button. The pictures of the two
/// neighbours are loaded ahead and those two steps away released; the records own the pictures.
/// Content binds "NextGameButtonClicked", "PreviousGameButtonClicked", "DownloadButtonClicked",
/// "VideoThumbnailButtonClicked", "SpecialContentButtonClicked" and "Close".
class SubscriptionGamesScreenManager : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr float SLIDE_TIME = 0.35f;
  static constexpr float SWITCH_FADE_TIME = 0.2f;
  static constexpr float SWITCH_COLOUR_TIME = 0.4f;
  static constexpr float CLOSE_TIME = 0.35f;

  engine::Ref<engine::CanvasGroup> allAreaCanvasGroup;
  engine::Ref<engine::CanvasGroup> gameContentCanvasGroup;
  engine::Ref<engine::RectTransform> holderRectTransform;
  engine::Ref<engine::RectTransform> rightInfoHolderRectTransform;
  engine::Ref<engine::Image> roundedBackground;
  engine::Ref<engine::Text> titleText, subtitleText, descriptionText;
  engine::Ref<engine::RawImage> heroImage;
  engine::Ref<engine::RawImage> videoThumbnailImage;
  engine::Ref<engine::GameObject> videoThumbnailImageGroup;
  engine::Ref<engine::RawImage> specialContentImage;
  engine::Ref<engine::GameObject> specialContentImageGroup;
  engine::Ref<engine::GameObject> specialContentTextGroup;
  engine::Ref<engine::Text> specialContentDescriptionText, specialContentSubtitleText;

  /// Raised whenever `CurrentGameData` is set.
  static engine::Event<const std::shared_ptr<SubscriptionGameData>&>& OnCurrentGameDataChanged();
  /// The game shown; it outlives the screen.
  static const std::shared_ptr<SubscriptionGameData>& CurrentGameData();
  static void SetCurrentGameData(const std::shared_ptr<SubscriptionGameData>& game);

  /// Loads the detail scene additively with `initialGameData` current; nothing while it is loaded.
  static void OpenScreen(const std::shared_ptr<SubscriptionGameData>& initialGameData);

  /// The released games, taken once per screen.
  const std::vector<std::shared_ptr<SubscriptionGameData>>& GameData();
  /// `rawIndex` modulo the released count (a mathematical modulo; -1 with no released games).
  int GetCircularIndexOfGameDataList(int rawIndex);
  /// The current game's place in `GameData`, -1 when it is not there.
  int CurrentPosition();

  void SetupCurrentGameDataUI();
  void NextGameButtonClicked() { Step(+1); }
  void PreviousGameButtonClicked() { Step(-1); }
  /// Opens the game's store page in the in-app browser, behind the parental gate for a user who is not
  /// signed in; only an http or https address opens.
  void DownloadButtonClicked();
  void VideoThumbnailButtonClicked();
  void SpecialContentButtonClicked();
  void Close();

  void Start() override;
  void OnDestroy() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  void Step(int direction);
  void PreloadAdjacentDataTextures(int p);
  void UnloadSecondPreviousDataTextures(int p);
  void ShowPicture(engine::RawImage* image, const std::shared_ptr<engine::Texture2D>& picture);
  void Watch(SubscriptionGameData& game, engine::Event<SubscriptionGameData&>& loaded, engine::RawImage* image,
             engine::Subscriptions& subscription);
  void CrossFadeBackground(float seconds);

  std::vector<std::shared_ptr<SubscriptionGameData>> game_data_;
  bool game_data_taken_ = false;
  engine::Subscriptions main_loaded_, thumbnail_loaded_, special_loaded_;
};

/// Picks one of two layouts of the special-content text by the camera's aspect: `sizeDeltaOne` at or
/// above `AspectRatioTrigger`, `sizeDeltaTwo` below; re-evaluated when the aspect or the orientation
/// changes.
class SpecialContentTextGroup : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> targetTransform;
  float AspectRatioTrigger = 1;
  engine::Ref<engine::GameObject> sizeDeltaOne;
  engine::Ref<engine::GameObject> sizeDeltaTwo;
  float previousAspect = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Load(const engine::Values& values) override;

 private:
  engine::Subscriptions orientation_;
};

}  // namespace Pipwick::SubscriptionUI
