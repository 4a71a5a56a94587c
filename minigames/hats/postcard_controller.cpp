/*
 * Runs the hat decorating game from choosing a hat to leaving with a recipient. Start fills the
 * sticker strip and opens hat selection; a hat that is paid for, free or earned by an ad leads to
 * gameplay, where stickers become stamps, and Send, SendTo and Done follow one another to the
 * exit. Update polls the sticker ad, eases the strip and steps a due exit. `activeHat` and
 * `activeStickers` carry the round between these steps. Selecting a hat, stamping, sending and
 * going back do nothing once an exit has begun.
 */
#include "minigames/hats/postcard_controller.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_controller.h"
#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/physics2d/sprite_outline.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_table.h"
#include "engine/time.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/world.h"
#include "minigames/frame/continue_offer.h"
#include "minigames/frame/handover_keys.h"
#include "minigames/hats/postcard_save.h"
#include "minigames/hats/postcard_stamp.h"
#include "minigames/hats/postcard_sticker.h"
#include "shell/global_message.h"
#include "shell/effects/lerp_scale.h"
#include "shell/house_services.h"

using Pipwick::AdServices;
using Pipwick::SavedData;

namespace {
// Taller sticker pictures are shrunk to this height in the strip, keeping their proportions;
// smaller ones are not enlarged.
constexpr float MAX_STICKER_HEIGHT = 192;
// The z a stamp is created at; SortStamps replaces it before MakeStamp returns.
constexpr float STAMP_DEPTH = -6;
}  // namespace

void PostcardController::Load(const engine::Values& v) {
  v.Get("inputBlock", inputBlock);
  v.Get("watchAdPopUp", watchAdGetCoinsPopup);
  v.Get("coinsBar", coinsBar);
  v.Get("hatSelectObj", hatSelectObj);
  v.Get("gamePlayObj", gamePlayObj);
  v.Get("gameCam", gameCam);
  v.Get("drawCam", drawCam);
  v.Get("goStickers", goStickers);
  v.Get("goSendTo", goSendTo);
  v.Get("btnSend", btnSend);
  v.Get("stickerSprites", stickerSprites);
  // An entry may be a boolean or a number, where a non-zero integer means locked; an entry of
  // another kind counts as unlocked.
  std::vector<bool> locks;
  if (v.Has("stickerLocks") && v.Raw()["stickerLocks"].is_array())
    for (auto& e : v.Raw()["stickerLocks"]) locks.push_back(e.is_boolean() ? e.get<bool>() : e.is_number() && e.get<int>() != 0);
  stickerLocks = locks;
  v.Get("stickerTemplate", stickerTemplate);
  v.Get("stampTemplate", stampTemplate);
  v.Get("stickers", stickers);
  v.Get("save", save);
  v.Get("scrollRect", scrollRect);
  v.Get("rectScroll", rectScroll);
  v.Get("homeButton", homeButton);
  v.Get("backButton", backButton);
  v.Get("displayHat", displayHat);
  v.Get("stickersHolder", stickersHolder);
  v.Get("decorationSortingOrder", decorationSortingOrder);
  v.Get("stickersSmoothTime", stickersSmoothTime);
  v.Get("coinTemplate", coinTemplate_);
  v.Get("coinCanvas", coinCanvas_);
  if (v.Has("hatList") && v.Raw()["hatList"].is_array()) {
    hatList.clear();
    for (auto& node : v.Raw()["hatList"]) {
      engine::Values e = v.Child(node);
      Hats hat;
      // The type may be given by name or by number. A name that matches no hat type leaves 0, the
      // first type.
      int type = 0;
      if (node.contains("type") && node["type"].is_string()) {
        for (int i = 0; i < HAT_TYPE_COUNT; ++i)
          if (node["type"] == HatTypeName(static_cast<HatType>(i))) type = i;
      } else {
        e.Get("type", type);
      }
      hat.type = static_cast<HatType>(type);
      e.Get("sprite", hat.sprite);
      e.Get("price", hat.price);
      e.Get("buyButton", hat.buyButton);
      e.Get("lerpScale", hat.lerpScale);
      e.Get("priceCoins", hat.priceCoins);
      e.Get("adLocked", hat.adLocked);
      hatList.push_back(hat);
    }
  }
}

void PostcardController::Awake() {
  MinigameInstance<PostcardController>::Set(this);
  HouseServices::Set(HouseServices::hatDecoration, this);
  activeStickers.clear();
  SetActive(inputBlock, false);
}

void PostcardController::OnDestroy() { MinigameInstance<PostcardController>::Clear(this); }

void PostcardController::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// An index outside the list counts as unlocked, so StickerUnlock and Update can pass theirs
// without a range check of their own.
bool PostcardController::IsLocked(int index) const {
  return index >= 0 && index < static_cast<int>(stickerLocks.size()) && stickerLocks[static_cast<size_t>(index)];
}

void PostcardController::Start() {
  if (postcardRT) postcardRT->Clear(engine::Color::clear());
  // The strip: one item per sticker picture; stickers from 5 on follow their saved lock.
  const bool rewarded = AdServices::RewardedAdsEnabled();
  // One lock per picture from here on: missing ones are filled in as unlocked and surplus ones
  // dropped. Stickers 0 to 4 keep the lock the content gave them.
  stickerLocks.resize(stickerSprites.size(), false);
  // A lock never saved reads as 1, so on a new install sticker 7 is locked while rewarded ads are
  // enabled. With them disabled every sticker from 5 on is open, since no ad could unlock it.
  for (size_t i = 5; i < stickerSprites.size(); ++i)
    stickerLocks[i] = rewarded && SavedData::GetInt(HandoverKeys::StickerLocks(static_cast<int>(i)), 1) == 1;
  stickerButtons.clear();
  if (stickerTemplate) {
    for (size_t i = 0; i < stickerSprites.size(); ++i) {
      engine::GameObject* go = engine::Content::Instantiate(stickerTemplate, stickers ? stickers->transform() : nullptr);
      auto* item = go->GetComponent<PostcardSticker>();
      if (!item) item = go->AddComponent<PostcardSticker>();
      item->index = static_cast<int>(i);
      if (!item->img) item->img = go->GetComponent<engine::Image>();
      engine::SpriteInfo info;
      if (item->img) item->img->sprite = stickerSprites[i];
      if (auto* rect = go->GetComponent<engine::RectTransform>();
          rect && engine::SpriteTable::Find(stickerSprites[i], info) && info.height > 0) {
        // A picture 300 wide and 384 high gets scale 0.5 and is shown at 150 by 192; one 100 high
        // keeps scale 1.
        float scale = info.height > MAX_STICKER_HEIGHT ? MAX_STICKER_HEIGHT / info.height : 1.0f;
        rect->sizeDelta = {info.width * scale, info.height * scale};
      }
      if (item->adLock) item->adLock->SetActive(IsLocked(static_cast<int>(i)));
      stickerButtons.push_back(item);
    }
  }
  HatSelectionStart();
  StartFrame();
}

// Entered from Start and again from BackButtonClick, so it resets the whole round: stamps are
// dropped, the balance is read again and the hats are matched against it.
void PostcardController::HatSelectionStart() {
  Clear();
  if (coinsBar) {
    coinsBar->value = SavedData::GetInt(HandoverKeys::COINS, 0);
    coinsBar->UpdateText();
  }
  InitHats();
  postcardGameState = PostcardGameState::HatSelection;
  SetActive(hatSelectObj, true);
  SetActive(gamePlayObj, false);
  SetActive(displayHat, false);
  if (coinsBar) coinsBar->gameObject()->SetActive(true);
  SetActive(backButton, false);
  DisableScroll();
}

void PostcardController::Clear() {
  if (postcardRT) postcardRT->Clear(engine::Color::clear());
  // Emptied along with the holder below, so that no entry is left pointing at a destroyed stamp.
  activeStickers.clear();
  // Goes from the last child to the first, so removing one cannot shift the indexes still to be
  // visited.
  if (stickersHolder)
    for (int i = stickersHolder->transform()->childCount() - 1; i >= 0; --i)
      engine::Destroy(stickersHolder->transform()->GetChild(i)->gameObject());
}

void PostcardController::InitHats() {
  const int balance = SavedData::GetInt(HandoverKeys::COINS, 0);
  const bool rewarded = AdServices::RewardedAdsEnabled();
  for (Hats& hat : hatList) {
    if (hat.priceCoins > 0) {
      if (hat.price) hat.price->text = std::to_string(hat.priceCoins);
      if (hat.lerpScale) {
        // A hat the balance covers pulses; one it no longer covers is put back at rest.
        if (balance >= hat.priceCoins) {
          // Started only from rest, so coming back to hat selection does not restart a pulse that
          // is already running.
          if (hat.lerpScale->lerpState == LerpState::Neutral) hat.lerpScale->StartCustomLerp(LerpState::Lerp, 2.5f, 0, 0.1f, 1);
        } else if (hat.lerpScale->lerpState != LerpState::Neutral) {
          hat.lerpScale->EndLerp();
        }
      }
    }
    // Without rewarded ads the lock could not be lifted, so it is removed and SelectHat then
    // treats the hat by its coin price, which may be 0. The change is made in `hatList` itself and
    // lasts for this controller's life, even if ads become available later.
    if (hat.adLocked && !rewarded) {
      if (hat.buyButton) hat.buyButton->gameObject()->SetActive(false);
      hat.adLocked = false;
    }
  }
}

// Takes one of two ways: an ad-locked hat waits for its ad's callback before gameplay starts,
// while any other hat is paid for and starts gameplay at once.
void PostcardController::SelectHat(int type) {
  if (ExitBegun()) return;
  auto it = std::find_if(hatList.begin(), hatList.end(), [&](const Hats& h) { return static_cast<int>(h.type) == type; });
  if (it == hatList.end()) {
    engine::Log::Warning("PostcardController::SelectHat: no hat of type " + std::to_string(type));
    return;
  }
  Hats& hat = *it;
  if (hat.adLocked) {
    // Set before the ad is asked for, because the callback reports only completion and
    // ActivateAdLockedHat reads the hat from here. It points into `hatList`, so that list must not
    // be rebuilt or resized while a hat is active.
    activeHat = &hat;
    Play(Sounds::ButtonClick);
    if (SavedData::first_launch_version_code > 0) Pipwick::AnalyticsWrapper::TrackAdLocationEvent("get_hat");
    // The ad may end after this controller is gone, so the callback checks a Ref instead of using
    // `this`.
    engine::Ref<PostcardController> self(this);
    if (!AdServices::ShowAd(Pipwick::AdLocation::KEYWORD_PURCHASE_BRANCH, [self](bool completed) {
          if (self) self->HandleOnAdFinished(completed);
        }))
      GlobalMessage::Show("No video available");
  } else {
    const int balance = SavedData::GetInt(HandoverKeys::COINS, 0);
    // With 50 coins and a price of 80 the choice ends here: nothing is taken, the active hat stays
    // as it was and no selection event is sent.
    if (balance < hat.priceCoins) {
      Play(Sounds::NotEnough);
      Play(Sounds::ButtonClick);
      if (coinsBar) coinsBar->CoinsNotEnough();
      return;
    }
    if (hat.priceCoins > 0) {
      if (coinsBar) {
        coinsBar->RemoveCoins(hat.priceCoins);
      } else {
        // Without a coins bar the price comes straight off the saved balance: 120 coins less 80
        // leaves 40.
        SavedData::SetInt(HandoverKeys::COINS, balance - hat.priceCoins);
      }
      Play(Sounds::Buy);
    }
    Play(Sounds::ButtonClick);
    activeHat = &hat;
    ShowActiveHat();
    GameplayStart();
  }
  // For an ad-locked hat this is sent as soon as the ad has been asked for, whether or not it
  // starts or completes.
  Pipwick::FirebaseWrapper::TrackGenericEvent("selected_hat_" + std::to_string(type));
}

void PostcardController::ShowActiveHat() {
  if (!activeHat || !displayHat) return;
  if (auto* sprite = displayHat->GetComponent<engine::SpriteRenderer>()) sprite->sprite = activeHat->sprite;
  // The display object is reused for every hat, so its outline has to be fitted again to the new
  // picture.
  engine::SpriteOutline::FitNew(displayHat.get(), activeHat->sprite);
}

// An ad that completes after an exit has begun is neither counted nor allowed to start gameplay,
// which would change the scene's state during the exit.
void PostcardController::HandleOnAdFinished(bool completed) {
  if (!completed || ExitBegun()) return;
  Pipwick::AdsOverTimeTracker::TrackRewardAdWatched();
  ActivateAdLockedHat();
}

void PostcardController::ActivateAdLockedHat() {
  if (!activeHat) return;
  ShowActiveHat();
  GameplayStart();
}

// Mirrors HatSelectionStart: each sets the same objects explicitly on or off, so the game can
// switch between the two screens repeatedly. An object added to one screen needs its opposite
// setting in the other.
void PostcardController::GameplayStart() {
  SetActive(hatSelectObj, false);
  SetActive(gamePlayObj, true);
  SetActive(displayHat, true);
  if (coinsBar) coinsBar->gameObject()->SetActive(false);
  SetActive(backButton, true);
  DisableScroll();
  postcardGameState = PostcardGameState::Gameplay;
  if (save && activeHat) save->SetSprite(*activeHat);
}

void PostcardController::DisableScroll() {
  if (!scrollRect) return;
  // Disabling alone would not be a request to drop the strip's momentum, so movement is stopped
  // first.
  scrollRect->StopMovement();
  scrollRect->SetEnabled(false);
}

void PostcardController::EnableScroll() {
  if (scrollRect) scrollRect->SetEnabled(true);
}

// Scrolling returns only when no stamp is held: with two fingers on two stamps, letting go of one
// leaves it off. A released stamp must have its touch cleared before this is called.
void PostcardController::TryActivateScroll() {
  for (auto& stamp : activeStickers)
    if (stamp && stamp->touch) return;
  EnableScroll();
}

// Shared by both CreateStamp overloads. Places the stamp under the screen point, gives it picture
// and collider, and puts it on top; returns null when the template is missing or the index has no
// picture.
PostcardStamp* PostcardController::MakeStamp(int index, engine::Vector2 screenPoint) {
  if (!stampTemplate || index < 0 || index >= static_cast<int>(stickerSprites.size())) {
    engine::Log::Warning("PostcardController::CreateStamp: no sticker " + std::to_string(index));
    return nullptr;
  }
  engine::Camera* camera = gameCam ? gameCam.get() : engine::Camera::main();
  engine::Vector3 w = camera ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}) : engine::Vector3{};
  engine::GameObject* go = engine::Content::Instantiate(stampTemplate, engine::Vector3{w.x, w.y, STAMP_DEPTH},
                                                        stickersHolder ? stickersHolder->transform() : nullptr);
  auto* stamp = go->GetComponent<PostcardStamp>();
  if (!stamp) stamp = go->AddComponent<PostcardStamp>();
  auto* sprite = go->GetComponent<engine::SpriteRenderer>();
  if (!sprite) sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = stickerSprites[static_cast<size_t>(index)];
  sprite->sortingOrder = decorationSortingOrder;
  // Fitted from the picture assigned just above, so the sprite must be set first.
  stamp->myCollider = engine::SpriteOutline::FitNew(go, sprite->sprite);
  // SortStamps takes the stamp out and appends it again, so this entry does not become a
  // duplicate.
  activeStickers.push_back(stamp);
  SortStamps(stamp);
  return stamp;
}

PostcardStamp* PostcardController::CreateStamp(int index, engine::Vector2 screenPoint) {
  if (ExitBegun()) return nullptr;
  PostcardStamp* stamp = MakeStamp(index, screenPoint);
  if (!stamp) return nullptr;
  // Off and straight on again: a moving strip is halted but stays scrollable, as no touch is
  // handed to this stamp.
  DisableScroll();
  EnableScroll();
  Play(Sounds::ButtonClick);
  return stamp;
}

PostcardStamp* PostcardController::CreateStamp(int index, const PipTouchPtr& touch) {
  if (ExitBegun() || !touch) return nullptr;
  PostcardStamp* stamp = MakeStamp(index, {touch->touch.position.x, touch->touch.position.y});
  if (!stamp) return nullptr;
  stamp->OnTouch(touch);
  // Unlike in the other overload, scrolling stays off here so the strip does not move along with
  // the dragging finger; TryActivateScroll turns it on again.
  DisableScroll();
  Play(Sounds::ButtonClick);
  return stamp;
}

// Moves the given stamp to the top and renumbers the depth of all stamps from their place in the
// list, the last being the topmost.
void PostcardController::SortStamps(PostcardStamp* stamp) {
  if (stamp) {
    // Also drops entries whose stamp is gone, which matters because the loop below dereferences
    // each one.
    activeStickers.erase(std::remove_if(activeStickers.begin(), activeStickers.end(),
                                        [&](const engine::Ref<PostcardStamp>& s) { return !s || s.get() == stamp; }),
                         activeStickers.end());
    activeStickers.push_back(stamp);
    stamp->transform()->SetAsLastSibling();
  }
  for (size_t k = 0; k < activeStickers.size(); ++k) {
    PostcardStamp* s = activeStickers[k].get();
    // Each place lowers z by 0.01: three stamps get -0.01, -0.02 and -0.03, the last belonging to
    // the stamp just moved to the end.
    s->forceZ = -0.01f * static_cast<float>(k + 1);
    engine::Vector3 p = s->transform()->position();
    s->transform()->SetPosition({p.x, p.y, s->forceZ});
  }
}

// Only forgets the stamp; destroying its object is left to the caller. The others keep their
// depth, so removing the second of three leaves -0.01 and -0.03, still in the right order until
// the next sort.
void PostcardController::RemoveStamp(PostcardStamp* stamp) {
  activeStickers.erase(std::remove_if(activeStickers.begin(), activeStickers.end(),
                                      [&](const engine::Ref<PostcardStamp>& s) { return !s || s.get() == stamp; }),
                       activeStickers.end());
}

void PostcardController::StickerUnlock(int index) {
  // One ad at a time: `adStickerIndex` remembers a single sticker, and a second request would
  // redirect the running ad's reward.
  if (!IsLocked(index) || stickerAd_.waiting()) return;
  adStickerIndex = index;
  stickerAd_.Show("get_hat_decoration", Pipwick::AdLocation::KEYWORD_DECORATE_ITEM);
  // True even when no ad could be started; the next Update then polls a false result and the
  // sticker stays locked.
  watchingAd = stickerAd_.waiting();
}

// Sending is refused while a finger still holds a strip item or a stamp, so the hat cannot be sent
// in the middle of a drag.
bool PostcardController::CanSend() const {
  for (const auto& item : stickerButtons)
    if (item && item->touch) {
      engine::Log::Info("_sticker " + item->name() + " has touch _canSend = false");
      return false;
    }
  for (const auto& stamp : activeStickers)
    if (stamp && stamp->touch) {
      engine::Log::Info("_stamp " + stamp->name() + " has touch _canSend = false");
      return false;
    }
  return true;
}

// Swaps the decorating controls for the recipient picker. The exit does not begin until a pet is
// chosen and SendTo runs.
void PostcardController::Send() {
  if (ExitBegun() || !CanSend()) return;
  Play(Sounds::ButtonClick);
  SetActive(backButton, false);
  SetActive(homeButton, false);
  if (scrollRect) scrollRect->gameObject()->SetActive(false);
  SetActive(goStickers, false);
  SetActive(btnSend, false);
  SetActive(goSendTo, true);
}

void PostcardController::SendTo(const std::string& key) {
  if (ExitBegun()) return;
  // The recipient is stored in both places before Done, because Done begins the exit.
  World::recipientAnimalKey = key;
  if (save) save->SetAnimalKey(key);
  SetActive(goSendTo, false);
  Done();
}

void PostcardController::Done() {
  if (ExitBegun()) return;
  Play(Sounds::ButtonClick);
  // The render request and the hat's saved mark are both set before BeginExit, so they are in
  // place when the exit steps run.
  if (save) save->shouldRender = true;
  if (activeHat) SavedData::SetInt(HandoverKeys::SelectedHat(HatTypeName(activeHat->type)), 1);
  BeginExit(false);
}

void PostcardController::Back() {
  if (ExitBegun()) return;
  Play(Sounds::ButtonClick);
  // Unlike Done, this way out asks for an interstitial itself and keeps the answer in `showingAd`
  // before the exit begins.
  showingAd = Pipwick::AdController::ShowInterstitialAd(Pipwick::AdLocation::KEYWORD_BRANCH_START_END);
  BeginExit(false);
}

// Returns to hat selection, not to the house. The stamps are discarded and coins already paid for
// the hat are not given back.
void PostcardController::BackButtonClick() {
  if (ExitBegun()) return;
  Play(Sounds::ButtonClick);
  HatSelectionStart();
}

void PostcardController::OpenWatchAdGetCoinsPopUp() {
  if (ExitBegun()) return;
  if (watchAdGetCoinsPopup) {
    Play(Sounds::ButtonClick);
    OpenPopup(watchAdGetCoinsPopup.get());
  }
  // Stays on until CloseWatchAddPopUp switches it off.
  SetActive(inputBlock, true);
  Pipwick::AnalyticsWrapper::TrackEventOnce("ClickedAddCoins", "Clicked Add Coins", std::nullopt,
                                            Pipwick::GoogleAnalytics::NO_VALUE);
}

void PostcardController::CloseWatchAddPopUp() {
  if (watchAdGetCoinsPopup) {
    watchAdGetCoinsPopup->ResetScale();
    HidePopup(watchAdGetCoinsPopup.get());
  }
  SetActive(inputBlock, false);
}

void PostcardController::DrawHat() {
  // The save object's own camera takes precedence; `drawCam` serves when there is none.
  engine::Camera* cam = save && save->cam ? save->cam.get() : drawCam.get();
  if (!cam) return;
  // The camera is enabled for this one render and then put back, so one that is normally off does
  // not go on drawing every frame.
  const bool wasEnabled = cam->enabled();
  cam->SetEnabled(true);
  cam->Render();
  cam->SetEnabled(wasEnabled);
}

void PostcardController::Update() {
  if (watchingAd) {
    // Two answers in one: an empty value means the wait goes on, while the value inside tells
    // whether the ad completed.
    if (auto done = stickerAd_.Poll()) {
      watchingAd = false;
      // The lock check also keeps the index within `stickerLocks` for the write below.
      if (*done && IsLocked(adStickerIndex)) {
        Pipwick::AdsOverTimeTracker::TrackRewardAdWatched();
        stickerLocks[static_cast<size_t>(adStickerIndex)] = false;
        for (auto& item : stickerButtons)
          if (item && item->index == adStickerIndex && item->adLock) item->adLock->SetActive(false);
        // Saved as 0 so that the next Start finds the sticker open.
        SavedData::SetInt(HandoverKeys::StickerLocks(adStickerIndex), 0);
      }
    }
  }
  const float dt = static_cast<float>(engine::Time::deltaTime());
  // `stickersVelocity` is carried from frame to frame by the smoothing and should not be reset
  // while the strip is moving.
  stickersPos = engine::Mathf::SmoothDamp(stickersPos, stickersTargetPos, stickersVelocity, stickersSmoothTime, dt);
  // The sign is reversed: a position of 300 puts the strip at x = -300, so a growing position
  // moves it left.
  if (rectScroll) rectScroll->anchoredPosition = {-stickersPos, 0};
  // Comes after the poll, so an unlock earned in this frame is saved before the exit takes its
  // step.
  if (exitDue()) StepExit();
}

// Runs an operation by its name. The result tells whether the name is known, not whether anything
// happened: "Back" during an exit still returns true.
bool PostcardController::InvokeAction(const std::string& method) {
  // The hat type follows the nine letters of the name, so "SelectHat3" selects type 3. A bare
  // "SelectHat" matches nothing and returns false, and a suffix without leading digits reads as 0.
  if (method.rfind("SelectHat", 0) == 0 && method.size() > 9) {
    SelectHat(std::atoi(method.c_str() + 9));
    return true;
  }
  if (method == "Back") Back();
  else if (method == "Done") Done();
  else if (method == "Send") Send();
  else if (method == "BackButtonClick") BackButtonClick();
  else if (method == "OpenWatchAdGetCoinsPopUp") OpenWatchAdGetCoinsPopUp();
  else if (method == "CloseWatchAddPopUp") CloseWatchAddPopUp();
  else if (method == "DrawHat") DrawHat();
  else return false;
  return true;
}
