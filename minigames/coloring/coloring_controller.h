#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "minigames/coloring/coloring_part.h"
#include "minigames/coloring/coloring_save.h"
#include "minigames/frame/minigame_controller.h"
#include "minigames/frame/rewarded_revive.h"

/// The colouring game's controller: the picture choice with its ad-unlocked pictures, the brush, bucket and
/// eraser, the save of the painted picture and the exit.
///
/// Locks: pictures 0 and 1 are always open; picture i ≥ 2 is locked while "PictureLocks<i>" is 1 (the
/// default), and every picture is open when rewarded ads are off; child 2 of a picture's button is its lock
/// badge. A tap on a locked picture asks for a rewarded ad at "drawing_item" (`PolledRewardedAd`): the
/// picture opens, its lock is saved as 0 and one rewarded ad is counted only when that very ad completed; an
/// ad that did not start or did not complete leaves the picture locked with nothing pending.
///
/// Painting: a press on a region (`ColoringPart`) aims the draw camera at it; the bucket fills the region
/// at once, the brush and the eraser (white) lay short-lived stamps along the stroke, which the draw camera
/// draws into the region's colour texture.
///
/// Exit: `Back` fades out and leaves through the interstitial. `BackSelection` saves the painting coins
/// (one per full 30 s painted, at most 10: "CoinsFromPainting" when above 0, and the log line
/// "Coins rewarded " + n), clicks, renders the picture to its file and sets `World::newPainting`, then
/// leaves as `Back` does, without a second click. `Done` sets `World::newPainting` and runs `Back`.
///
/// Content fields: "drawCanvas", "PicturePlace", "colorsList", "colors", "paletteEntry", "paletteMark", "paletteScroll", "pictureCount", "pictures" (templates), "pictureButtons", "pictureCamSizes", "drawColor",
/// "drawSize", "drawTextureSize", "circleStamp", "rectStamp" (templates), "gameCamera", "drawCamera",
/// "save", "uiGame", "uiSelection", "btnSave", "goBrush", "goBucket", "goEraser", "btnBrush", "btnBucket",
/// "btnEraser", "coinRewardInterval", "coinRewardAmmount", "maxReward". Buttons call "Back",
/// "BackSelection", "Done", "Brush", "Bucket", "Eraser", "Clear".
class ColoringPalette;

class ColoringController : public MinigameController {
 public:
  static ColoringController* instance() { return MinigameInstance<ColoringController>::Get(); }

  ColoringController() : MinigameController(GamesList::Drawing) {}

  int pictureCount = 0;
  /// One flag per picture: true while it is locked.
  std::vector<bool> pictureLocks;
  /// The open picture; −1 for none.
  int pictureIndex = -1;
  int adPictureIndex = -1;

  engine::Ref<engine::Camera> gameCamera, drawCamera;
  std::vector<engine::Ref<engine::Button>> pictureButtons;
  std::vector<engine::Prefab> pictures;
  std::vector<float> pictureCamSizes;
  engine::Color drawColor = engine::Color::black();
  float drawSize = 64;
  float drawTextureSize = 128;
  engine::Prefab circleStamp, rectStamp;
  engine::Vector2 lastDrawPos;
  bool wasDrawing = false;
  bool isBucket = false, isEraser = false;
  bool skipSound = true;
  bool isGamePlay = false;
  float gameTimer = 0;
  float coinRewardInterval = 30;
  int coinRewardAmmount = 1;
  int maxReward = 10;
  engine::Ref<ColoringSave> save;
  engine::Ref<engine::GameObject> uiGame, uiSelection, btnSave, goBrush, goBucket, goEraser;
  engine::Ref<engine::Button> btnBrush, btnBucket, btnEraser;
  /// The palette: one entry per colour, made at start from `paletteEntry` under `colors`.
  std::vector<engine::Color> colorsList;
  engine::Ref<engine::GameObject> colors;
  engine::Prefab paletteEntry;
  engine::Ref<engine::GameObject> paletteMark;
  /// The interface canvas whose rectangle width places the picture, and where the picture goes on screen.
  engine::Ref<engine::GameObject> drawCanvas, PicturePlace;
  /// The palette's scroll view; while it is dragged `paletteScrolling` is set and painting pauses.
  engine::Ref<engine::ScrollRect> paletteScroll;
  bool paletteScrolling = false;
  /// The loop sound of the current tool.
  Sounds currentSound = Sounds::DrawLoop;

  /// Coins for `seconds` of painting: min(`maxReward`, ⌊seconds ÷ `coinRewardInterval`⌋) × `coinRewardAmmount`.
  int PaintingCoins(float seconds) const;
  bool IsLocked(int index) const;
  /// The open picture's instance, or null.
  engine::GameObject* openPicture() const { return picture_.get(); }
  bool watchingAd() const { return unlockAd_.waiting(); }

  void Back();
  void BackSelection();
  void Done();
  void Brush();
  void Bucket();
  void Eraser();
  void Clear();
  /// A tap on picture `index`'s button: the click, then its unlock when locked, else it opens.
  void PictureButton(int index);
  void OpenPicture(int index);
  /// For a picture of local scale `imageSize`: the view's orthographic size becomes z = imageSize.x ×
  /// screen height ÷ screen width × 0.5 ÷ (`PicturePlace`'s width ÷ `drawCanvas`'s width), at least
  /// imageSize.y × 0.5; returns the world point under `PicturePlace`'s pivot.
  engine::Vector3 CalculatePicturePos(engine::Vector2 imageSize);
  /// The palette entry's colour becomes the brush colour and the mark moves under the entry; with
  /// `click` the click sounds.
  void ChoosePaletteColor(const ColoringPalette& entry, bool click);
  void PictureUnlock(int index);

  /// Saves "CoinsFromPainting" when the painting earned coins (and logs the amount).
  void SavePaintingCoins();
  /// Starts rendering the open picture to its file.
  void RenderPicture();

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetTool(bool bucket, bool eraser);
  void SetupCamera(ColoringPart* part);
  void DrawUpdate(engine::Vector2 point);
  void PlayColoringSound(float pitch);
  void StopColoringSound();
  void Stamp(const engine::Prefab& stamp, engine::Vector2 at, engine::Vector3 scale, float angleDegrees);

  PolledRewardedAd unlockAd_;
  engine::Ref<ColoringPart> drawPart_;
  engine::Ref<engine::GameObject> picture_;
  engine::Ref<engine::Collider2D> drawArea_;
  bool loopPlaying_ = false;
  engine::Ref<engine::AudioSource> loop_;
};
