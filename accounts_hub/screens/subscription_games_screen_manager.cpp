/*
 * Runs the hub's game detail screen, with a popup for a game's special picture and a text group
 * that picks its layout by aspect. The game shown is process-wide state: `OpenScreen` sets it and
 * the new screen reads it in `Start`. Each switch then sets another current game, fades the
 * content out, refills it and fades it in again. Pictures belong to the game records; the screen
 * shows one that is in memory or waits for the record's event, and unloads those of games that
 * move out of reach.
 */
#include "accounts_hub/screens/subscription_games_screen_manager.h"

#include <algorithm>

#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/hub_data/subscription_localization_manager.h"
#include "accounts_hub/screens/parental_gate.h"
#include "accounts_hub/screens/subscription_game_data.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "accounts_hub/ui/hub_popups.h"
#include "accounts_hub/ui/hub_widgets.h"
#include "accounts_hub/ui/safe_area_helper.h"
#include "accounts_hub/video/fullscreen_video_popup.h"
#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/iab/pip_in_app_browser.h"

namespace Pipwick::SubscriptionUI {

namespace {

// The shown game and its event live outside the component, because `OpenScreen` sets the game
// while the scene is still being loaded.
struct Current {
  std::shared_ptr<SubscriptionGameData> game;
  engine::Event<const std::shared_ptr<SubscriptionGameData>&> changed;
};
Current& TheCurrent() {
  static Current current;
  return current;
}
engine::ProcessState::Registrar reset("SubscriptionGamesScreenManager", [] { TheCurrent() = Current{}; });

// True for an empty text too. The `unsigned char` parameter matters: `std::isspace` is undefined
// for the negative values a plain `char` can give for UTF-8 bytes.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Only a web address opens in the in-app browser.
bool IsWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// --- SpecialContentImagePopup ---

SpecialContentImagePopup* SpecialContentImagePopup::Open(const std::shared_ptr<SubscriptionGameData>& gameData) {
  engine::Prefab prefab = engine::Prefab::Load("Popups/" + GetPopupName(TEMPLATE_NAME));
  if (!prefab || !gameData) return nullptr;
  auto* popup = engine::Content::Instantiate(prefab)->GetComponent<SpecialContentImagePopup>();
  if (!popup) return nullptr;
  if (popup->rawImage) {
    popup->rawImage->texture = gameData->SpecialImage();
    popup->rawImage->color = engine::Color(1, 1, 1, 1);
  }
  // Holding the record keeps it alive while the popup exists, even if the catalogue is rebuilt
  // meanwhile.
  popup->GameData = gameData;
  popup->Show();
  return popup;
}

void SpecialContentImagePopup::Load(const engine::Values& values) {
  SubscriptionPopup::Load(values);
  values.Get("rawImage", rawImage);
}

// --- SubscriptionGamesScreenManager ---

engine::Event<const std::shared_ptr<SubscriptionGameData>&>& SubscriptionGamesScreenManager::OnCurrentGameDataChanged() {
  return TheCurrent().changed;
}

const std::shared_ptr<SubscriptionGameData>& SubscriptionGamesScreenManager::CurrentGameData() {
  return TheCurrent().game;
}

// The game is stored before the event is raised, so a handler that calls `CurrentGameData` already
// sees the new one.
void SubscriptionGamesScreenManager::SetCurrentGameData(const std::shared_ptr<SubscriptionGameData>& game) {
  TheCurrent().game = game;
  TheCurrent().changed.Invoke(game);
}

// When the scene is already listed, the current game is left alone too, so a second request does
// not change the game under an open screen.
void SubscriptionGamesScreenManager::OpenScreen(const std::shared_ptr<SubscriptionGameData>& initialGameData) {
  const std::string name = SubscriptionManager::SUBSCRIPTION_GAMES_SCENE_NAME();
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    if (engine::SceneManager::GetSceneAt(i).name() == name) return;
  // The load is asynchronous; the game set right after it is the one `Start` uses to fill the
  // page.
  engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
  SetCurrentGameData(initialGameData);
}

// The screen keeps its own list, so positions stay stable even if
// `SubscriptionGameDataManager::Init` builds new records. A flag marks it as taken, because an
// empty list is a valid result that is not fetched again.
const std::vector<std::shared_ptr<SubscriptionGameData>>& SubscriptionGamesScreenManager::GameData() {
  if (!game_data_taken_) {
    game_data_ = SubscriptionGameDataManager::GetReleasedGamesData();
    game_data_taken_ = true;
  }
  return game_data_;
}

// `%` keeps the sign of its left operand, hence the added `n`. With 5 games, -1 gives -1, then 4,
// and stays 4; 6 gives 1, then 6, then 1.
int SubscriptionGamesScreenManager::GetCircularIndexOfGameDataList(int rawIndex) {
  int n = static_cast<int>(GameData().size());
  if (n == 0) return -1;
  return ((rawIndex % n) + n) % n;
}

// Compares record pointers, not contents, so a current game from an earlier catalogue build is not
// found, and neither is null.
int SubscriptionGamesScreenManager::CurrentPosition() {
  const auto& games = GameData();
  auto it = std::find(games.begin(), games.end(), CurrentGameData());
  return it == games.end() ? -1 : static_cast<int>(it - games.begin());
}

void SubscriptionGamesScreenManager::Load(const engine::Values& values) {
  values.Get("allAreaCanvasGroup", allAreaCanvasGroup);
  values.Get("gameContentCanvasGroup", gameContentCanvasGroup);
  values.Get("holderRectTransform", holderRectTransform);
  values.Get("rightInfoHolderRectTransform", rightInfoHolderRectTransform);
  values.Get("roundedBackground", roundedBackground);
  values.Get("titleText", titleText);
  values.Get("subtitleText", subtitleText);
  values.Get("descriptionText", descriptionText);
  values.Get("heroImage", heroImage);
  values.Get("videoThumbnailImage", videoThumbnailImage);
  values.Get("videoThumbnailImageGroup", videoThumbnailImageGroup);
  values.Get("specialContentImage", specialContentImage);
  values.Get("specialContentImageGroup", specialContentImageGroup);
  values.Get("specialContentTextGroup", specialContentTextGroup);
  values.Get("specialContentDescriptionText", specialContentDescriptionText);
  values.Get("specialContentSubtitleText", specialContentSubtitleText);
}

bool SubscriptionGamesScreenManager::InvokeAction(const std::string& method) {
  if (method == "NextGameButtonClicked") NextGameButtonClicked();
  else if (method == "PreviousGameButtonClicked") PreviousGameButtonClicked();
  else if (method == "DownloadButtonClicked") DownloadButtonClicked();
  else if (method == "VideoThumbnailButtonClicked") VideoThumbnailButtonClicked();
  else if (method == "SpecialContentButtonClicked") SpecialContentButtonClicked();
  else if (method == "Close") Close();
  else return false;
  return true;
}

void SubscriptionGamesScreenManager::Start() {
  // The holder starts 2.1 screen heights away, for example at -2100 for a height of 1000, and
  // slides to its rest position. The hub page stays enabled until the slide ends; without a holder
  // there is nothing to wait for.
  if (holderRectTransform) {
    holderRectTransform->anchoredPosition = {0, -2.1f * static_cast<float>(engine::Screen::height())};
    engine::UITweens::AnchoredPosition(holderRectTransform.get(), {0, 0}, SLIDE_TIME)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([] { SubscriptionScreenRoot::SetEnabled(false); });
  } else {
    SubscriptionScreenRoot::SetEnabled(false);
  }
  if (roundedBackground) roundedBackground->color = engine::Color(1, 1, 1, 1);
  SetupCurrentGameDataUI();
}

void SubscriptionGamesScreenManager::ShowPicture(engine::RawImage* image, const std::shared_ptr<engine::Texture2D>& picture) {
  if (!image) return;
  image->texture = picture;
  image->color = engine::Color(1, 1, 1, 1);
}

// Waits for one delivery of a picture. Clearing first leaves at most one wait in each
// subscription, so a newly awaited game replaces the older one.
void SubscriptionGamesScreenManager::Watch(SubscriptionGameData& game, engine::Event<SubscriptionGameData&>& loaded,
                                           engine::RawImage* image, engine::Subscriptions& subscription) {
  subscription.Clear();
  engine::Ref<engine::RawImage> target(image);
  engine::Subscriptions* own = &subscription;
  subscription.Add(loaded, [this, target, own, &loaded](SubscriptionGameData& record) {
    (void)loaded;
    own->Clear();
    // The user may have moved on while the picture loaded. If the next game already had its
    // picture in memory, `Watch` was not called and the old wait remained, so a late delivery must
    // not overwrite the new game's image.
    if (CurrentGameData().get() != &record) return;
    const SubscriptionGameData::Picture* picture = nullptr;
    if (&loaded == &record.OnMainImageLoaded) picture = &record.MainImage();
    else if (&loaded == &record.OnVideoThumbnailImageLoaded) picture = &record.VideoThumbnailImage();
    else picture = &record.SpecialImage();
    if (*picture && target) ShowPicture(target.get(), *picture);
  });
  (void)game;
}

void SubscriptionGamesScreenManager::SetupCurrentGameDataUI() {
  const auto& game = CurrentGameData();
  if (!game) return;
  if (titleText) titleText->text = game->popup_title;
  if (subtitleText) subtitleText->text = game->popup_subtitle;
  if (descriptionText) descriptionText->text = game->description;
  // The previous game's pictures must not stand beside the new texts while loads run. The hero
  // image also turns transparent until `ShowPicture` restores its colour.
  for (auto* image : {videoThumbnailImage.get(), specialContentImage.get(), heroImage.get()})
    if (image) image->texture = nullptr;
  if (heroImage) heroImage->color = engine::Color(0, 0, 0, 0);

  if (game->MainImage()) {
    ShowPicture(heroImage.get(), game->MainImage());
  } else {
    // Subscribing comes before loading, as a delivery made during the load call would otherwise be
    // missed.
    Watch(*game, game->OnMainImageLoaded, heroImage.get(), main_loaded_);
    game->LoadMainImage();
  }
  // The special picture's address alone chooses the layout, and only the picture that layout shows
  // is loaded.
  if (Blank(game->special_image_url)) {
    SetShown(specialContentTextGroup.get(), false);
    SetShown(specialContentImageGroup.get(), false);
    SetShown(videoThumbnailImageGroup.get(), true);
    if (game->VideoThumbnailImage()) {
      ShowPicture(videoThumbnailImage.get(), game->VideoThumbnailImage());
    } else {
      Watch(*game, game->OnVideoThumbnailImageLoaded, videoThumbnailImage.get(), thumbnail_loaded_);
      game->LoadVideoThumbnailImage();
    }
  } else {
    SetShown(specialContentTextGroup.get(), true);
    SetShown(specialContentImageGroup.get(), true);
    SetShown(videoThumbnailImageGroup.get(), false);
    if (specialContentDescriptionText) specialContentDescriptionText->text = game->special_description;
    if (specialContentSubtitleText) specialContentSubtitleText->color = game->card_color_dark;
    if (game->SpecialImage()) {
      ShowPicture(specialContentImage.get(), game->SpecialImage());
    } else {
      Watch(*game, game->OnSpecialImageLoaded, specialContentImage.get(), special_loaded_);
      game->LoadSpecialImage();
    }
  }
  int p = CurrentPosition();
  PreloadAdjacentDataTextures(p);
  UnloadSecondPreviousDataTextures(p);
  CrossFadeBackground(0);
  if (rightInfoHolderRectTransform) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rightInfoHolderRectTransform.get());
}

// Loads into memory the pictures `SetupCurrentGameDataUI` would want for either neighbour, so a
// step can show them without waiting. At position 0 of 5 games these are games 4 and 1; with two
// games both offsets reach the same one.
void SubscriptionGamesScreenManager::PreloadAdjacentDataTextures(int p) {
  if (GameData().empty()) return;
  for (int offset : {-1, +1}) {
    const auto& game = GameData()[GetCircularIndexOfGameDataList(p + offset)];
    game->LoadMainImage();
    if (Blank(game->special_image_url)) game->LoadVideoThumbnailImage();
    else game->LoadSpecialImage();
  }
}

void SubscriptionGamesScreenManager::UnloadSecondPreviousDataTextures(int p) {
  if (GameData().empty()) return;
  const auto& current = CurrentGameData();
  const auto& before = GameData()[GetCircularIndexOfGameDataList(p - 1)];
  const auto& after = GameData()[GetCircularIndexOfGameDataList(p + 1)];
  for (int offset : {-2, +2}) {
    const auto& game = GameData()[GetCircularIndexOfGameDataList(p + offset)];
    // In a short list the games two away are still needed. With 3 games at position 0, the offsets
    // reach 1 and 2, which are the neighbours; with 5 they reach 3 and 2, and both are released.
    if (game == current || game == before || game == after) continue;
    game->UnloadMainImage();
    game->UnloadSpecialImage();
    game->UnloadVideoThumbnailImage();
  }
}

void SubscriptionGamesScreenManager::CrossFadeBackground(float seconds) {
  const auto& game = CurrentGameData();
  if (!roundedBackground || !game) return;
  if (seconds <= 0) {
    roundedBackground->color = game->popup_color;
    return;
  }
  engine::UITweens::Color(roundedBackground.get(), game->popup_color, seconds);
}

// The current game changes at once; texts and pictures follow when the fade out ends. With 5
// games, next from 4 gives 0 and previous from 0 gives 4. From -1, a game not in the list, the
// results are also 0 and 4.
void SubscriptionGamesScreenManager::Step(int direction) {
  int n = static_cast<int>(GameData().size());
  if (n == 0) return;
  int p = CurrentPosition();
  int next = direction > 0 ? (p + 1 >= n ? 0 : p + 1) : (p - 1 < 0 ? n - 1 : p - 1);
  SetCurrentGameData(GameData()[next]);
  // Controls in this group take no input until the fade in completes, 0.2 s + 0.2 s later, so they
  // cannot start an overlapping switch. The background blend is given the same 0.4 s.
  if (gameContentCanvasGroup) gameContentCanvasGroup->interactable = false;
  CrossFadeBackground(SWITCH_COLOUR_TIME);
  if (!gameContentCanvasGroup) {
    SetupCurrentGameDataUI();
    return;
  }
  // The screen can be destroyed during a fade, so the callbacks hold references they can test
  // instead of a bare `this`.
  engine::Ref<SubscriptionGamesScreenManager> self(this);
  engine::Ref<engine::CanvasGroup> group = gameContentCanvasGroup;
  engine::UITweens::Alpha(group.get(), 0, SWITCH_FADE_TIME).SetEase(engine::Ease::InOutSine).OnComplete([self, group] {
    if (!self || !group) return;
    self->SetupCurrentGameDataUI();
    engine::UITweens::Alpha(group.get(), 1, SWITCH_FADE_TIME).SetEase(engine::Ease::InOutSine).OnComplete([group] {
      if (group) group->interactable = true;
    });
  });
}

void SubscriptionGamesScreenManager::DownloadButtonClicked() {
  const auto& game = CurrentGameData();
  if (!game) return;
  // Copied, because the gate answers later and the current game may have changed by then.
  std::string url = game->store_url;
  if (!IsWebAddress(url)) {
    engine::Log::Warning("SubscriptionGamesScreenManager: the store address is not a web address; it is not opened");
    return;
  }
  auto open = [url] {
    IABrowser::DisplayOptions options;
    options.navigation_enabled = true;
    options.input_html_tags_enabled = false;
    IABrowser::PipInAppBrowser::instance().OpenURL(url, options);
  };
  if (AuthenticationData::signed_in()) {
    open();
    return;
  }
  ParentalGateAge::SubscriptionParentalGateScreen::Open([open](bool passed) {
    if (passed) open();
  });
}

void SubscriptionGamesScreenManager::VideoThumbnailButtonClicked() {
  const auto& game = CurrentGameData();
  if (!game || Blank(game->video_url)) {
    WarningHeaderPopup::Open(SubscriptionLocalizationManager::Instance().GetUIValue("failed_loading_video"));
    return;
  }
  FullscreenVideoPopup::Open(game->video_url);
}

void SubscriptionGamesScreenManager::SpecialContentButtonClicked() {
  const auto& game = CurrentGameData();
  // Does nothing until the picture has arrived, since the popup shows what is in memory and loads
  // nothing itself.
  if (game && game->SpecialImage()) SpecialContentImagePopup::Open(game);
}

// The hub page is enabled first, so that it is there behind this screen during the fade.
void SubscriptionGamesScreenManager::Close() {
  SubscriptionScreenRoot::SetEnabled(true);
  SubscriptionManager::FadeOutAndUnload(gameObject(), allAreaCanvasGroup.get(), CLOSE_TIME);
}

// The waits go first, because their handlers capture `this` and a picture may still be on its way.
// Card icons and promo pictures stay in memory, as this screen does not load them.
void SubscriptionGamesScreenManager::OnDestroy() {
  main_loaded_.Clear();
  thumbnail_loaded_.Clear();
  special_loaded_.Clear();
  for (const auto& game : game_data_) {
    game->UnloadMainImage();
    game->UnloadVideoThumbnailImage();
    game->UnloadSpecialImage();
  }
}

// --- SpecialContentTextGroup ---

void SpecialContentTextGroup::Load(const engine::Values& values) {
  values.Get("targetTransform", targetTransform);
  values.Get("AspectRatioTrigger", AspectRatioTrigger);
  values.Get("sizeDeltaOne", sizeDeltaOne);
  values.Get("sizeDeltaTwo", sizeDeltaTwo);
}

// A camera's aspect is above 0, so storing 0 makes the next `Update` choose the layout again even
// when the aspect is unchanged.
void SpecialContentTextGroup::OnEnable() {
  orientation_.Add(SafeAreaHelper::OnScreenOrientationChanged(), [this](engine::ScreenOrientation) { previousAspect = 0; });
}

void SpecialContentTextGroup::OnDisable() {
  orientation_.Clear();
  previousAspect = 0;
}

void SpecialContentTextGroup::Update() {
  engine::Camera* cam = engine::Camera::main();
  // `previousAspect` is written only after this test, so a camera that appears later still
  // triggers the choice.
  if (!targetTransform || !cam) return;
  float aspect = cam->aspect();
  // Outside the editor the layout follows aspect changes only.
  if (aspect == previousAspect) return;
  previousAspect = aspect;
  // With a trigger of 1, an aspect of 1.78 shows `sizeDeltaOne`, 0.56 shows `sizeDeltaTwo`, and
  // exactly 1 shows `sizeDeltaOne`.
  SetShown(sizeDeltaOne.get(), aspect >= AspectRatioTrigger);
  SetShown(sizeDeltaTwo.get(), aspect < AspectRatioTrigger);
}

}  // namespace Pipwick::SubscriptionUI
