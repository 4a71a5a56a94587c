/*
 * Builds cards for the released games and keeps them, the container height and the show more or
 * less button in step. On Awake the controller makes the cards and gives the shared height toggle
 * its two heights and first state. After that the toggle's events drive the rest: cards appear as
 * it starts to grow and hide when it has shrunk, and the button follows on the start event. A card
 * click begins loading the detail pictures and passes the game to a hook. Subscriptions end on
 * disable or destroy, and their callbacks check a Ref to the owner first.
 */
#include "accounts_hub/screens/released_games_grid.h"

#include <cmath>

#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/process_state.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

SubscriptionGameButtonView::OpenScreenHook& DetailScreenHook() {
  static SubscriptionGameButtonView::OpenScreenHook hook;
  return hook;
}

engine::ProcessState::Registrar reset("Pipwick::SubscriptionGameButtonView", [] { DetailScreenHook() = nullptr; });

void ShowPicture(engine::RawImage* image, const SubscriptionGameData::Picture& picture) {
  if (!image) return;
  image->texture = picture;
  image->color = engine::Color::white();
}

}  // namespace

// --- SubscriptionGameButtonView ---

SubscriptionGameButtonView::OpenScreenHook& SubscriptionGameButtonView::OpenDetailScreen() { return DetailScreenHook(); }

void SubscriptionGameButtonView::Setup(std::shared_ptr<SubscriptionGameData> data) {
  // Dropped first, so that a card given another game does not receive the icon of the one before.
  icon_loaded_.Reset();
  Data = std::move(data);
  if (!Data) return;
  if (labelText) {
    labelText->text = Data->card_title;
    labelText->color = Data->card_color_dark;
  }
  if (buttonImage) buttonImage->color = Data->card_color_dark;
  if (descriptionText) {
    descriptionText->color = Data->card_color_dark;
    descriptionText->text = Data->card_subtitle;
  }
  if (Data->CardIcon()) {
    ShowPicture(heroImage.get(), Data->CardIcon());
  } else {
    engine::Ref<SubscriptionGameButtonView> self(this);
    icon_loaded_ = Data->OnCardIconImageLoaded.Subscribe([self](SubscriptionGameData& d) {
      if (self) self->OnCardIconImageLoaded(d);
    });
    // Called after subscribing, so a load that finishes at once still reaches the card.
    Data->LoadCardIconImage();
  }
  if (backgroundImage) backgroundImage->color = Data->card_color_light;
  if (newGameIndicator) newGameIndicator->SetActive(Data->display_new_notification);
  if (buttonImage) buttonImage->gameObject()->SetActive(true);
  if (button) button->interactable = true;
}

void SubscriptionGameButtonView::OnCardIconImageLoaded(SubscriptionGameData& data) {
  icon_loaded_.Reset();
  // A picture the cache could not deliver leaves the hero picture as the scene made it.
  if (data.CardIcon()) ShowPicture(heroImage.get(), data.CardIcon());
}

void SubscriptionGameButtonView::OnButtonClick() {
  if (!Data) return;
  // The loads start before the hook runs, so the pictures are already on their way when the detail
  // screen opens. A game with special content gets the special image in place of the video
  // thumbnail.
  Data->LoadMainImage();
  if (!Data->HasSpecialContent()) {
    Data->LoadVideoThumbnailImage();
  } else {
    Data->LoadSpecialImage();
  }
  if (DetailScreenHook()) DetailScreenHook()(Data);
}

bool SubscriptionGameButtonView::InvokeAction(const std::string& method) {
  if (method != "OnButtonClick") return false;
  OnButtonClick();
  return true;
}

void SubscriptionGameButtonView::OnDestroy() {
  if (!Data) return;
  icon_loaded_.Reset();
  Data->UnloadCardIconImage();
}

void SubscriptionGameButtonView::Load(const engine::Values& v) {
  v.Get("heroImage", heroImage);
  v.Get("backgroundImage", backgroundImage);
  v.Get("labelText", labelText);
  v.Get("descriptionText", descriptionText);
  v.Get("buttonImage", buttonImage);
  v.Get("newGameIndicator", newGameIndicator);
  v.Get("button", button);
}

// --- ReleasedSubscriptionGameButtonController ---

int ReleasedSubscriptionGameButtonController::Columns() const {
  return gridLayoutGroup ? gridLayoutGroup->ColumnCount() : 1;
}

int ReleasedSubscriptionGameButtonController::GetAlwaysActiveButtonCount() const { return 2 * Columns(); }

void ReleasedSubscriptionGameButtonController::Awake() { Setup(); }

void ReleasedSubscriptionGameButtonController::Setup() {
  const auto games = SubscriptionGameDataManager::GetReleasedGamesData();
  for (const auto& game : games) {
    engine::GameObject* card = engine::Content::Instantiate(buttonTemplate, transform());
    auto* view = card ? card->GetComponent<SubscriptionGameButtonView>() : nullptr;
    if (!view) {
      engine::Log::Error("ReleasedSubscriptionGameButtonController: the card template " + buttonTemplate.name() +
                         " makes no SubscriptionGameButtonView");
      if (card) engine::Destroy(card);
      continue;
    }
    buttonViews.push_back(view);
    view->Setup(game);
  }
  if (!gridLayoutGroup || !toggleHeight) {
    engine::Log::Error("ReleasedSubscriptionGameButtonController: the grid or its toggle is not set");
    return;
  }
  const int columns = Columns();
  // Rounds up: 10 games in 4 columns need 3 rows. Without the cast to double the integer division
  // would give 2.
  const int rows = static_cast<int>(std::ceil(static_cast<double>(games.size()) / columns));
  const float cell = gridLayoutGroup->cellSize.y;
  const float spacing = gridLayoutGroup->spacing.y;
  const float top = gridLayoutGroup->padding.top;
  const float bottom = gridLayoutGroup->padding.bottom;
  // The factor 1.5 is the gap between two rows plus half a gap below; the expanded height adds the
  // same half. With cells of 100, spacing 10, padding 20 above and below and 5 rows: 200 + 20 + 15
  // + 20 = 255 contracted, 500 + 20 + 40 + 5 + 20 = 585 expanded.
  toggleHeight->ContractedHeight = cell * std::min(rows, 2) + top + 1.5f * spacing + bottom;
  toggleHeight->ExpandedHeight = cell * rows + top + spacing * (rows - 1) + 0.5f * spacing + bottom;
  // Up to three rows start expanded and get no button; from four rows on the grid starts with two
  // rows and the button shows.
  toggleHeight->SetExpanded(rows < 4);
  if (showMoreLessButtonView) showMoreLessButtonView->gameObject()->SetActive(rows > 3);
}

void ReleasedSubscriptionGameButtonController::SetButtonsActiveState(bool state) {
  const int always = GetAlwaysActiveButtonCount();
  // With 3 columns the cards at index 0 to 5 stay active whatever `state` is; the rest follow it.
  for (size_t i = 0; i < buttonViews.size(); ++i)
    if (buttonViews[i]) buttonViews[i]->gameObject()->SetActive(static_cast<int>(i) < always || state);
}

void ReleasedSubscriptionGameButtonController::OnEnable() {
  if (!toggleHeight) return;
  engine::Ref<ReleasedSubscriptionGameButtonController> self(this);
  // Every card shows before the container grows; the cards beyond two rows hide once it has shrunk.
  started_ = toggleHeight->ExpandStateChangeStarted.Subscribe([self](bool expanded) {
    if (self && expanded) self->SetButtonsActiveState(true);
  });
  ended_ = toggleHeight->ExpandStateChangeEnded.Subscribe([self](bool expanded) {
    if (self && !expanded) self->SetButtonsActiveState(false);
  });
  // Brings the cards in line with the toggle, whose changes went unheard while this was disabled.
  SetButtonsActiveState(toggleHeight->Expanded());
}

void ReleasedSubscriptionGameButtonController::OnDisable() {
  started_.Reset();
  ended_.Reset();
}

void ReleasedSubscriptionGameButtonController::Load(const engine::Values& v) {
  v.Get("buttonTemplate", buttonTemplate);
  v.Get("gridLayoutGroup", gridLayoutGroup);
  v.Get("toggleHeight", toggleHeight);
  v.Get("showMoreLessButtonView", showMoreLessButtonView);
}

// --- ShowMoreLessButtonView ---

void ShowMoreLessButtonView::UpdateUI() {
  // A missing toggle counts as contracted, so the show more group is displayed.
  const bool expanded = gamesContainerToggleHeight && gamesContainerToggleHeight->Expanded();
  if (showMoreGroup) showMoreGroup->SetActive(!expanded);
  if (showLessGroup) showLessGroup->SetActive(expanded);
}

void ShowMoreLessButtonView::OnExpandStateChangeStarted(bool expanded) {
  UpdateUI();
  if (!expanded) FollowShowMoreLessGroup();
}

void ShowMoreLessButtonView::FollowShowMoreLessGroup() {
  if (!rootScrollRect || !gamesContainerToggleHeight) return;
  engine::RectTransform* content = rootScrollRect->content.get();
  // A scroll already under way is left to finish, since a second one would start from a half-moved
  // position.
  if (!content || engine::Tweens::IsTweening(content)) return;
  ToggleHeight* toggle = gamesContainerToggleHeight.get();
  const float y0 = content->anchoredPosition.y;
  // Moves the content by the height the container loses, over the toggle's own time, so the view
  // follows the button. With heights 585 and 255, scale 1 and y0 = 400, y1 is 70.
  const float y1 = y0 - (toggle->ExpandedHeight - toggle->ContractedHeight) * toggle->transform()->localScale().y;
  rootScrollRect->SetEnabled(false);
  engine::Ref<engine::ScrollRect> scroll = rootScrollRect;
  engine::Ref<engine::RectTransform> moved(content);
  engine::Tweens::Value(content, 0.0f, 1.0f, toggle->Time(), [scroll, moved, y0, y1](float t) {
    if (moved) moved->anchoredPosition = {moved->anchoredPosition.x, y0 + (y1 - y0) * t};
    if (scroll) scroll->SetEnabled(true);
  }).SetEase(engine::Ease::InOutQuad);
}

bool ShowMoreLessButtonView::InvokeAction(const std::string& method) {
  if (method != "Toggle") return false;
  // The groups are not switched here: the toggle raises its start event, which leads to UpdateUI.
  if (gamesContainerToggleHeight) gamesContainerToggleHeight->Toggle();
  return true;
}

void ShowMoreLessButtonView::OnEnable() {
  if (gamesContainerToggleHeight) {
    engine::Ref<ShowMoreLessButtonView> self(this);
    changed_ = gamesContainerToggleHeight->ExpandStateChangeStarted.Subscribe([self](bool expanded) {
      if (self) self->OnExpandStateChangeStarted(expanded);
    });
  }
  // Catches up with changes made while the view was disabled.
  UpdateUI();
}

void ShowMoreLessButtonView::OnDisable() { changed_.Reset(); }

void ShowMoreLessButtonView::Load(const engine::Values& v) {
  v.Get("rootScrollRect", rootScrollRect);
  v.Get("gamesContainerToggleHeight", gamesContainerToggleHeight);
  v.Get("showMoreGroup", showMoreGroup);
  v.Get("showLessGroup", showLessGroup);
}

}  // namespace Pipwick::SubscriptionUI
