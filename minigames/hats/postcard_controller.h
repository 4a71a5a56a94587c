#pragma once

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render/render_texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "house/coins/coins_bar.h"
#include "house/neighbours.h"
#include "house/pets/hats.h"
#include "house/ui/popup_controller.h"
#include "house/ui/popup_neighbours.h"
#include "minigames/frame/minigame_controller.h"
#include "minigames/frame/rewarded_revive.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"

class PostcardSave;
class PostcardStamp;
class PostcardSticker;

/// The two screens of the hat-decorating game.
enum class PostcardGameState { HatSelection = 0, Gameplay = 1 };

/// The hat-decorating game's controller: the hat choice (free hats, hats paid each time they are chosen,
/// hats unlocked by a rewarded ad), the sticker strip and the placed stickers, the recipient picker and the
/// exit with the rendered hat.
///
/// Start: the strip gets one item per sticker picture (at its native size, at most 192 high keeping its
/// proportion); stickers from 5 on are locked while "StickerLocks<i>" is 1 (the default), stickers 0 to 4
/// keep the content's locks, and every sticker is open while rewarded ads are off. Then the hat choice.
///
/// Hats: `InitHats` (at the choice and whenever a flying coin lands) shows each paid hat's price and pulses
/// the hats the balance covers (a hat it no longer covers stops pulsing); ad-locked hats are open while
/// rewarded ads are off. `SelectHat(type)`: an ad-locked hat asks for a rewarded ad at "purchase_branch"
/// and opens when that ad completed (the shared message box when none starts); a paid hat the balance
/// does not cover plays `NotEnough` and `ButtonClick` with the counter's feedback and nothing else;
/// otherwise the price is taken (with `Buy`) every time, the hat picture goes onto `displayHat` with a
/// freshly fitted polygon collider and the decorating screen opens. Every choice but a refused one sends
/// "selected_hat_" + the type number.
///
/// Stickers: a tap on an open strip item drops a sticker at the screen centre; pulling the item across
/// the strip makes a sticker that follows the finger; a tap on a locked item asks for a rewarded ad at
/// "decorate_item" (`PolledRewardedAd`: only that very ad, completed, unlocks it and saves
/// "StickerLocks<i>" = 0; nothing stays pending otherwise). Placed stickers lie at depth −0.01 × k
/// (k = 1 from the back); one released off the hat is removed.
///
/// Finishing: `Send` (only while no finger holds a sticker) opens the recipient picker; `SendTo(key)` sets
/// `World::recipientAnimalKey` and the renderer's recipient and runs `Done`: the click, the hat rendered in
/// the frame's late step, "Selected_hat_" + the hat's member name = 1, and the fade out to the house
/// (once). `Back` asks for the interstitial before the same fade.
///
/// Content fields: "inputBlock", "watchAdPopUp" (the watch-ad-for-coins popup), "coinsBar", "hatSelectObj",
/// "gamePlayObj", "gameCam", "drawCam", "goStickers", "goSendTo", "btnSend", "stickerSprites",
/// "stickerLocks" (bools), "stickerTemplate", "stampTemplate", "stickers", "save", "scrollRect",
/// "rectScroll", "homeButton", "backButton", "hatList" ([{"type": "Hat3", "sprite", "price", "buyButton",
/// "lerpScale", "priceCoins", "adLocked"}]), "displayHat", "stickersHolder", "decorationSortingOrder",
/// "coinTemplate", "coinCanvas". Buttons call "SelectHat<n>" (n = type number), "BackButtonClick",
/// "Back", "Send", "OpenWatchAdGetCoinsPopUp", "DrawHat".
class PostcardController : public MinigameController,
                           public IMinigameCoinScene,
                           public IPostcardPopupOwner,
                           public IHatDecorationTouch {
 public:
  static PostcardController* instance() { return MinigameInstance<PostcardController>::Get(); }

  PostcardController() : MinigameController(GamesList::Postcard) {}

  engine::Ref<engine::GameObject> inputBlock;
  engine::Ref<PopupController> watchAdGetCoinsPopup;
  engine::Ref<CoinsBar> coinsBar;
  engine::Ref<engine::GameObject> hatSelectObj, gamePlayObj;
  engine::Ref<engine::Camera> gameCam, drawCam;
  std::shared_ptr<engine::RenderTexture> postcardRT;
  engine::Ref<engine::GameObject> goStickers, goSendTo, btnSend;

  std::vector<engine::Ref<PostcardSticker>> stickerButtons;
  std::vector<std::string> stickerSprites;
  /// One flag per sticker: true while it is locked.
  std::vector<bool> stickerLocks;
  engine::Prefab stickerTemplate, stampTemplate;
  engine::Ref<engine::GameObject> stickers;
  engine::Ref<PostcardSave> save;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> rectScroll;
  float scrollVelocity = 1000;

  engine::Ref<engine::GameObject> homeButton, backButton;
  int adStickerIndex = -1;
  bool watchingAd = false;
  float stickersPos = 0, stickersTargetPos = 0, stickersVelocity = 0;
  float stickersSmoothTime = 0.2f;
  std::vector<Hats> hatList;
  engine::Ref<engine::GameObject> displayHat;
  /// The placed stickers, back to front.
  std::vector<engine::Ref<PostcardStamp>> activeStickers;
  engine::Ref<engine::GameObject> stickersHolder;
  int decorationSortingOrder = 3;
  PostcardGameState postcardGameState = PostcardGameState::HatSelection;
  /// The chosen hat (an entry of `hatList`); null before a choice.
  const Hats* activeHat = nullptr;

  engine::Prefab coinTemplate_;
  engine::Ref<engine::GameObject> coinCanvas_;

  /// Whether sticker `index` is locked.
  bool IsLocked(int index) const;

  void HatSelectionStart();
  void Clear();
  void SelectHat(int type);
  void HandleOnAdFinished(bool completed);
  void ActivateAdLockedHat();
  void GameplayStart();
  void DisableScroll();
  void EnableScroll();
  /// A sticker dropped at a screen point (a tap on a strip item).
  PostcardStamp* CreateStamp(int index, engine::Vector2 screenPoint);
  /// A sticker pulled out of the strip: it takes the finger at once.
  PostcardStamp* CreateStamp(int index, const PipTouchPtr& touch);
  void StickerUnlock(int index);
  /// Moves `stamp` to the front and gives every placed sticker its depth.
  void SortStamps(PostcardStamp* stamp);
  /// Takes a placed sticker out of the list (it is going).
  void RemoveStamp(PostcardStamp* stamp);
  bool CanSend() const;
  void Send();
  void SendTo(const std::string& key);
  void Done();
  void Back();
  void BackButtonClick();
  void OpenWatchAdGetCoinsPopUp();
  /// Draws the hat camera once.
  void DrawHat();

  // IMinigameCoinScene
  MinigameCoinScene coinScene() const override { return MinigameCoinScene::Postcard; }
  engine::Prefab coinTemplate() const override { return coinTemplate_; }
  engine::Transform* coinCanvas() const override { return coinCanvas_ ? coinCanvas_->transform() : nullptr; }
  void InitHats() override;
  // IPostcardPopupOwner
  CoinsBar* gameCoinsBar() const override { return coinsBar.get(); }
  void CloseWatchAddPopUp() override;
  // IHatDecorationTouch (registered with the house services while the game lives)
  void TryActivateScroll() override;

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  /// Puts the active hat's picture on `displayHat` with a new fitted collider.
  void ShowActiveHat();
  PostcardStamp* MakeStamp(int index, engine::Vector2 screenPoint);
  PolledRewardedAd stickerAd_;
};
