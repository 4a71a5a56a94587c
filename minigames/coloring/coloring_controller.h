#pragma once

#include <string>
#include <vector>

#include "minigames/frame/minigame_controller.h"

/// The colouring game's controller: the frame of the game (the locks read at start, the painting handed to the
/// house and the exit). The play (the pictures, the brushes, the rendering) fills in `SavePaintingCoins` and
/// `RenderPicture`.
///
/// Exit: `Back` fades out and leaves through the interstitial. `BackSelection` first (whatever the exit's
/// state) saves the painting coins, clicks, renders the picture to its file and sets `World::newPainting`,
/// then leaves as `Back` does, without a second click. `Done` sets `World::newPainting` and runs `Back`.
///
/// Content fields: "pictureCount" (pictures, so the locks of 2 .. pictureCount − 1 are read). Buttons call
/// "Back", "BackSelection", "Done".
class ColoringController : public MinigameController {
 public:
  static ColoringController* instance() { return MinigameInstance<ColoringController>::Get(); }

  ColoringController() : MinigameController(GamesList::Drawing) {}

  int pictureCount = 0;
  /// `PictureLocks<i>` for i from 2 on, read at start (index 0 is picture 2).
  std::vector<int> pictureLocks;
  /// The picture being coloured; −1 for none.
  int selectedPicture = -1;
  /// Coins the painting earned (the play works them out).
  int paintingCoins = 0;

  void Back();
  void BackSelection();
  void Done();

  /// Saves "CoinsFromPainting" when the painting earned coins.
  void SavePaintingCoins();
  /// Starts rendering the selected picture to its file (the play's part).
  void RenderPicture();

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
