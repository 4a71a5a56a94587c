#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/ref.h"
#include "house/coins/coins_bar.h"
#include "house/neighbours.h"
#include "house/ui/popup_controller.h"
#include "house/ui/popup_neighbours.h"
#include "minigames/frame/minigame_controller.h"
#include "shell/input/touch_receivers.h"

/// The hat-decorating game's controller: the frame of the game (the locks read at start, the coin counter,
/// the hat handed to the house and the exit). The play (hats, stickers, the rendering) fills in
/// `RenderHat`, `InitHats` and the hat choice.
///
/// Exit: `Back` asks for the interstitial before the fade and remembers whether it started; once black it
/// waits for that ad, or asks once more when none started. `Done` marks the hat to be rendered, saves
/// `Selected_hat_<hat>` = 1 and runs `Back`; `SendTo(animalKey)` sets `World::recipientAnimalKey` and runs
/// `Done`.
///
/// Content fields: "coinsBar", "watchAdPopUp", "stickerCount" (stickers, so the locks of 5 .. stickerCount − 1
/// are read), "coinTemplate", "coinCanvas" (object). Buttons call "Back", "Done", "OpenHatChoice".
class PostcardController : public MinigameController,
                           public IMinigameCoinScene,
                           public IPostcardPopupOwner,
                           public IHatDecorationTouch {
 public:
  static PostcardController* instance() { return MinigameInstance<PostcardController>::Get(); }

  PostcardController() : MinigameController(GamesList::Postcard) {}

  engine::Ref<CoinsBar> coinsBar;
  /// The watch-an-ad-for-coins popup.
  engine::Ref<PopupController> watchAdPopUp;
  engine::Prefab coinTemplate_;
  engine::Ref<engine::GameObject> coinCanvas_;
  int stickerCount = 0;
  /// `StickerLocks<i>` for i from 5 on, read at start (index 0 is sticker 5).
  std::vector<int> stickerLocks;
  /// The member name of the chosen hat type; empty before a choice.
  std::string selectedHat;
  /// The hat picture is to be rendered.
  bool renderHat = false;
  /// Input is blocked while a popup of the game is open.
  bool inputBlocked = false;

  void Back();
  void Done();
  void SendTo(const std::string& animalKey);
  /// Opens the hat choice: the counter shows "Coins".
  void OpenHatChoice();

  // IMinigameCoinScene
  MinigameCoinScene coinScene() const override { return MinigameCoinScene::Postcard; }
  engine::Prefab coinTemplate() const override { return coinTemplate_; }
  engine::Transform* coinCanvas() const override { return coinCanvas_ ? coinCanvas_->transform() : nullptr; }
  void InitHats() override {}
  // IPostcardPopupOwner
  CoinsBar* gameCoinsBar() const override { return coinsBar.get(); }
  void CloseWatchAddPopUp() override;
  // IHatDecorationTouch (registered with the house services while the game lives)
  /// Every new touch first lets the sticker strip scroll again (the play keeps a held sticker from it).
  void TryActivateScroll() override {}

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
