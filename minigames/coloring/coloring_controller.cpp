/*
 * Runs the colouring game from the picture choice to the exit. Start builds the palette, reads the
 * locks and wires the picture buttons; a tap then either opens a picture or first shows an ad,
 * whose result Update polls each frame. Once a picture is open, Update turns the first touch into
 * bucket fills or stroke stamps, and a press aims the draw camera at the region to paint. The tool
 * flags, `drawColor` and the last stroke point are shared between the tool buttons, the palette
 * and the drawing steps. `isGamePlay` gates painting, the timer and the opening of a picture.
 */
#include "minigames/coloring/coloring_controller.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/device.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "foundation/saved_data.h"
#include "house/world.h"
#include "minigames/coloring/coloring_pieces.h"
#include "minigames/frame/handover_keys.h"
#include "shell/audio/sound_controller.h"

using Pipwick::SavedData;

void ColoringController::Load(const engine::Values& v) {
  v.Get("pictureCount", pictureCount);
  v.Get("pictures", pictures);
  v.Get("pictureButtons", pictureButtons);
  v.Get("pictureCamSizes", pictureCamSizes);
  v.Get("drawColor", drawColor);
  v.Get("drawSize", drawSize);
  v.Get("drawTextureSize", drawTextureSize);
  v.Get("circleStamp", circleStamp);
  v.Get("rectStamp", rectStamp);
  v.Get("gameCamera", gameCamera);
  v.Get("drawCamera", drawCamera);
  v.Get("save", save);
  v.Get("uiGame", uiGame);
  v.Get("uiSelection", uiSelection);
  v.Get("btnSave", btnSave);
  v.Get("goBrush", goBrush);
  v.Get("goBucket", goBucket);
  v.Get("goEraser", goEraser);
  v.Get("btnBrush", btnBrush);
  v.Get("btnBucket", btnBucket);
  v.Get("btnEraser", btnEraser);
  v.Get("coinRewardInterval", coinRewardInterval);
  v.Get("coinRewardAmmount", coinRewardAmmount);
  v.Get("maxReward", maxReward);
  v.Get("colorsList", colorsList);
  v.Get("drawCanvas", drawCanvas);
  v.Get("PicturePlace", PicturePlace);
  v.Get("colors", colors);
  v.Get("paletteEntry", paletteEntry);
  v.Get("paletteMark", paletteMark);
  v.Get("paletteScroll", paletteScroll);
  // The count is raised to the number of templates, so that each template has a lock flag. With 4
  // configured and 6 templates it becomes 6; a larger configured count stays.
  if (pictureCount < static_cast<int>(pictures.size())) pictureCount = static_cast<int>(pictures.size());
}

void ColoringController::Awake() { MinigameInstance<ColoringController>::Set(this); }
// The loop is stopped here because it is played by the shared SoundController and not by this
// object.
void ColoringController::OnDestroy() {
  StopColoringSound();
  MinigameInstance<ColoringController>::Clear(this);
}

// An index outside the flags counts as unlocked, which includes every index before Start has
// filled them. OpenPicture does its own range check.
bool ColoringController::IsLocked(int index) const {
  return index >= 0 && index < static_cast<int>(pictureLocks.size()) && pictureLocks[static_cast<size_t>(index)];
}

void ColoringController::Start() {
  // `skipSound` is still true at this point, so choosing the first tool makes no click. It is
  // cleared right after, and later tool changes are heard.
  Brush();
  skipSound = false;
  if (paletteEntry) {
    for (size_t i = 0; i < colorsList.size(); ++i) {
      engine::GameObject* go = engine::Content::Instantiate(paletteEntry, colors ? colors->transform() : nullptr);
      auto* entry = go->GetComponent<ColoringPalette>();
      // A template without the palette component gets one here, so index and colour can be set
      // either way.
      if (!entry) entry = go->AddComponent<ColoringPalette>();
      entry->index = static_cast<int>(i);
      entry->color = colorsList[i];
    }
  }
  // Pictures 0 and 1 are open; the others follow their saved lock unless rewarded ads are off.
  const bool rewarded = Pipwick::AdServices::RewardedAdsEnabled();
  // A negative count is raised to 0 first, since converting it to size_t would ask for an enormous
  // vector.
  pictureLocks.assign(static_cast<size_t>(std::max(pictureCount, 0)), false);
  for (int i = 2; i < pictureCount; ++i)
    pictureLocks[static_cast<size_t>(i)] = rewarded && SavedData::GetInt(HandoverKeys::PictureLocks(i), 1) == 1;
  for (size_t i = 0; i < pictureButtons.size(); ++i) {
    engine::Button* button = pictureButtons[i].get();
    if (!button) continue;
    const int index = static_cast<int>(i);
    // The handler holds a Ref and tests it before use, because a button may outlive the
    // controller.
    engine::Ref<ColoringController> self(this);
    button->onClick.Add([self, index] {
      if (self) self->PictureButton(index);
    });
    auto* t = button->transform();
    // The badge is child 2, so the button needs at least three children before it can be fetched.
    // Buttons of pictures 0 and 1 are left as the scene has them.
    if (index >= 2 && !IsLocked(index) && t->childCount() > 2) t->GetChild(2)->gameObject()->SetActive(false);
  }
  StartFrame();
}

void ColoringController::PictureButton(int index) {
  if (ExitBegun()) return;
  Play(Sounds::ButtonClick);
  // The ad setting is read again at the tap. If rewarded ads went off after Start, a picture still
  // flagged as locked opens directly and its saved lock is not touched.
  if (IsLocked(index) && Pipwick::AdServices::RewardedAdsEnabled()) {
    PictureUnlock(index);
  } else {
    OpenPicture(index);
  }
}

// Picks the larger of two half heights, so that the image fits its share of the screen's width and
// also its own height. On a 1920 × 1080 screen with a place half as wide as the canvas, a 4 × 1
// image gives 4 × 1080 ÷ 1920 × 0.5 ÷ 0.5 = 2.25 against 0.5, so 2.25 is used. Without a usable
// place or canvas, half the image's height is used.
engine::Vector3 ColoringController::CalculatePicturePos(engine::Vector2 imageSize) {
  if (!gameCamera) return {};
  float z = imageSize.y * 0.5f;
  const float screenW = static_cast<float>(engine::Screen::width());
  const float screenH = static_cast<float>(engine::Screen::height());
  auto* place = PicturePlace ? PicturePlace->GetComponent<engine::RectTransform>() : nullptr;
  auto* canvas = drawCanvas ? drawCanvas->GetComponent<engine::RectTransform>() : nullptr;
  if (place && canvas && screenW > 0 && place->rect().width > 0 && canvas->rect().width > 0) {
    const float share = place->rect().width / canvas->rect().width;
    z = std::max(imageSize.x * screenH / screenW * 0.5f / share, imageSize.y * 0.5f);
  }
  // The size has to be set before ScreenToWorldPoint below, because the conversion depends on it.
  gameCamera->orthographicSize = z;
  if (!PicturePlace) return gameCamera->transform()->position();
  engine::Vector2 screen = engine::RectTransform::FrameOf(PicturePlace.get()).origin;
  return gameCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

// The colour applies to later fills and stamps; stamps already laid keep the colour they were
// given.
void ColoringController::ChoosePaletteColor(const ColoringPalette& entry, bool click) {
  drawColor = entry.color;
  if (paletteMark) paletteMark->transform()->SetPosition(entry.transform()->position());
  if (click) Play(Sounds::ButtonClick);
}

void ColoringController::PictureUnlock(int index) {
  // The index is kept until Update sees the ad's result, which carries no picture number of its
  // own.
  adPictureIndex = index;
  unlockAd_.Show("get_drawing_template", Pipwick::AdLocation::KEYWORD_DRAWING_ITEM);
}

void ColoringController::OpenPicture(int index) {
  // A second open while a picture is showing is ignored without a warning; the warning is for a
  // bad index or an empty template. Nothing has been changed yet when this returns.
  if (isGamePlay || index < 0 || index >= static_cast<int>(pictures.size()) || !pictures[static_cast<size_t>(index)]) {
    if (!isGamePlay) engine::Log::Warning("ColoringController::OpenPicture: no picture " + std::to_string(index));
    return;
  }
  pictureIndex = index;
  if (uiGame) uiGame->SetActive(true);
  if (uiSelection) uiSelection->SetActive(false);
  engine::GameObject* picture = engine::Content::Instantiate(pictures[static_cast<size_t>(index)], engine::Vector3{});
  picture->SetActive(true);
  picture_ = picture;
  auto* area = picture->GetComponentInChildren<PictureDrawArea>();
  drawArea_ = area ? area->drawAreaCollider.get() : nullptr;
  // The picture goes where the interface leaves room for it, sized by its area's first child.
  if (drawArea_ && drawArea_->transform()->childCount() > 0) {
    // The local scale of the area's first child serves as the picture's size in world units.
    engine::Vector3 s = drawArea_->transform()->GetChild(0)->localScale();
    engine::Vector3 at = CalculatePicturePos({s.x, s.y});
    // Just the horizontal position is taken from the place; the picture stays at height 0 and
    // depth 0.
    picture->transform()->SetPosition({at.x, 0, 0});
  }
  // The save camera frames the region on the paintable area's object, or else the picture's first region
  // (the packaged pictures' full-size paper).
  if (save) {
    ColoringPart* region = drawArea_ ? drawArea_->gameObject()->GetComponent<ColoringPart>() : nullptr;
    if (!region) region = picture->GetComponentInChildren<ColoringPart>();
    if (region) {
      save->drawCanvas = region;
      // A region without a texture has no pixel size to give, so the save camera then keeps the
      // size it had.
      if (region->texture) save->SetCameraSize(region->texture->width(), region->texture->height());
    }
  }
  if (btnSave) btnSave->SetActive(false);
  // This replaces the size that CalculatePicturePos set, so it must come after the position was
  // worked out with that size. A picture without an entry in the list keeps the calculated size.
  if (gameCamera && index < static_cast<int>(pictureCamSizes.size()))
    gameCamera->orthographicSize = pictureCamSizes[static_cast<size_t>(index)];
  isGamePlay = true;
}

// Brush is the state where both flags are false. The chosen tool's button is made non-interactable
// and the other two are enabled, so the current tool can't be tapped again.
void ColoringController::SetTool(bool bucket, bool eraser) {
  if (!skipSound) Play(Sounds::ButtonClick);
  isBucket = bucket;
  isEraser = eraser;
  if (goBrush) goBrush->SetActive(!bucket && !eraser);
  if (goBucket) goBucket->SetActive(bucket);
  if (goEraser) goEraser->SetActive(eraser);
  if (btnBrush) btnBrush->interactable = bucket || eraser;
  if (btnBucket) btnBucket->interactable = !bucket;
  if (btnEraser) btnEraser->interactable = !eraser;
  // The bucket has no loop sound, so it leaves `currentSound` as it was.
  if (!bucket) {
    Sounds next = eraser ? Sounds::EraseLoop : Sounds::DrawLoop;
    // The old loop must stop before `currentSound` changes, because StopColoringSound finds the
    // loop by that value.
    if (next != currentSound) StopColoringSound();
    currentSound = next;
  }
}

void ColoringController::Brush() { SetTool(false, false); }
void ColoringController::Bucket() { SetTool(true, false); }
void ColoringController::Eraser() { SetTool(false, true); }

void ColoringController::Clear() {
  Play(Sounds::ButtonClick);
  // Child 2 of the picture holds the regions, so a picture with fewer than three children has
  // nothing to clear.
  if (!picture_ || picture_->transform()->childCount() < 3) return;
  engine::Transform* regions = picture_->transform()->GetChild(2);
  for (int i = 0; i < regions->childCount(); ++i)
    if (auto* part = regions->GetChild(i)->gameObject()->GetComponent<ColoringPart>()) {
      // Each region is set up before its fill, just as for a bucket press. Afterwards the draw
      // camera stays on the last region cleared, until the next press moves it.
      SetupCamera(part);
      part->Fill(engine::Color::white());
    }
}

void ColoringController::SetupCamera(ColoringPart* part) {
  drawPart_ = part;
  if (!drawCamera || !part) return;
  engine::Vector3 p = part->transform()->position();
  drawCamera->transform()->SetPosition({p.x, p.y, p.z - 10});
  drawCamera->targetTexture = part->rt;
  // The orthographic size is half the view's height, at 100 pixels to a unit: a texture 200 pixels
  // high gives 200 ÷ 100 × 0.5 = 1, a view 2 units high.
  if (part->texture) drawCamera->orthographicSize = part->texture->height() / 100.0f * 0.5f;
}

void ColoringController::Update() {
  // The time counts while a picture is open, whether or not a finger is down, and
  // SavePaintingCoins turns it into coins.
  if (isGamePlay) gameTimer += static_cast<float>(engine::Time::deltaTime());
  if (paletteScroll) paletteScrolling = paletteScroll->isDragging();
  // The ad's result is handled before the exit and touch checks below, so their early returns
  // can't skip it.
  if (auto done = unlockAd_.Poll()) {
    if (*done && adPictureIndex >= 0 && adPictureIndex < pictureCount) {
      pictureLocks[static_cast<size_t>(adPictureIndex)] = false;
      if (adPictureIndex < static_cast<int>(pictureButtons.size()) && pictureButtons[static_cast<size_t>(adPictureIndex)]) {
        auto* t = pictureButtons[static_cast<size_t>(adPictureIndex)]->transform();
        if (t->childCount() > 2) t->GetChild(2)->gameObject()->SetActive(false);
      }
      SavedData::SetInt(HandoverKeys::PictureLocks(adPictureIndex), 0);
      Pipwick::AdsOverTimeTracker::TrackRewardAdWatched();
      OpenPicture(adPictureIndex);
    }
  }
  if (exitDue()) {
    StepExit();
    return;
  }
  if (ExitBegun()) return;
  if (engine::Input::touchCount() == 0 || !gameCamera) {
    // Ending the stroke here keeps the next press from being joined to this one by a rectangle.
    wasDrawing = false;
    StopColoringSound();
    return;
  }
  engine::Touch touch = engine::Input::GetTouch(0);
  engine::Vector3 w = gameCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
  engine::Vector2 point{w.x, w.y};
  if (touch.phase == engine::TouchPhase::Began) {
    engine::Collider2D* hit = nullptr;
    // Where regions overlap, the one with the smallest z wins, as it is nearest to the camera.
    // Colliders without a ColoringPart, such as the paintable area's may be, are passed over.
    for (auto* c : engine::Physics2D::OverlapPointAll(point))
      if (c->gameObject()->GetComponent<ColoringPart>() && (!hit || c->transform()->position().z < hit->transform()->position().z))
        hit = c;
    if (hit) {
      auto* part = hit->gameObject()->GetComponent<ColoringPart>();
      // The camera is aimed at the press alone, so a whole stroke goes to the region where it
      // began, even when the finger crosses into another.
      SetupCamera(part);
      if (isBucket && isGamePlay) {
        part->Fill(drawColor);
        Play(Sounds::PaintBucket);
      }
    }
  }
  const bool held = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
  if (held && !isBucket) {
    DrawUpdate(point);
  } else {
    wasDrawing = false;
    StopColoringSound();
  }
}

void ColoringController::DrawUpdate(engine::Vector2 p) {
  if (!isGamePlay || paletteScrolling) return;
  const float distance = (p - lastDrawPos).Magnitude();
  // A move of 0.01 units or less lays no stamp. `lastDrawPos` is not updated then, so slow
  // movement adds up until it passes the limit.
  const float d = 100 * distance;
  if (d <= 1) {
    StopColoringSound();
    return;
  }
  if (!wasDrawing) lastDrawPos = p;
  // The area decides the sound, not the painting: stamps are laid outside it too.
  if (drawArea_ && drawArea_->OverlapPoint(p)) {
    PlayColoringSound(1 + d / 100);
  } else {
    StopColoringSound();
  }
  // With the default values this is 64 ÷ 128 = 0.5, the scale of the circle and the thickness of
  // the rectangle.
  const float s = drawSize / drawTextureSize;
  Stamp(circleStamp, p, {s, s, s}, 0);
  if (wasDrawing) {
    engine::Vector2 dir = p - lastDrawPos;
    float angle = std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg;
    // The rectangle bridges the gap between two circles, starting at the previous point and turned
    // towards the new one. For one unit its length scale is 100 ÷ 128 = 0.78, which makes 128
    // pixels 100 pixels long. It needs the old `lastDrawPos`, so that is updated last.
    Stamp(rectStamp, lastDrawPos, {100 * distance / drawTextureSize, s, 1}, angle);
  }
  wasDrawing = true;
  lastDrawPos = p;
}

void ColoringController::Stamp(const engine::Prefab& stamp, engine::Vector2 at, engine::Vector3 scale, float angle) {
  if (!stamp) return;
  engine::GameObject* go = engine::Content::Instantiate(stamp, engine::Vector3{at.x, at.y, 0});
  go->transform()->SetLocalScale(scale);
  go->transform()->SetLocalEulerAngles({0, 0, angle});
  const engine::Color color = isEraser ? engine::Color::white() : drawColor;
  for (auto* r : go->GetComponentsInChildren<engine::SpriteRenderer>()) r->color = color;
  // The short delay leaves the stamp in place for the draw camera to render, and keeps stamps from
  // piling up during a long stroke.
  engine::Destroy(go, 0.1);
}

void ColoringController::PlayColoringSound(float pitch) {
  auto* sounds = SoundController::instance();
  if (!sounds) return;
  // The loop starts once per run of movement, and later calls change just the pitch. The flag is
  // separate from `loop_`, so a start that gives no source isn't repeated every frame.
  if (!loopPlaying_) {
    loop_ = sounds->PlayLoopSound(currentSound, false, 0, 1);
    loopPlaying_ = true;
  }
  if (loop_) loop_->SetPitch(pitch);
}

void ColoringController::StopColoringSound() {
  if (!loopPlaying_) return;
  loopPlaying_ = false;
  loop_ = nullptr;
  if (auto* sounds = SoundController::instance()) sounds->StopLoopSound(currentSound);
}

int ColoringController::PaintingCoins(float seconds) const {
  // An interval of zero or less pays nothing and avoids the division. Otherwise 95 s at 30 s gives
  // 3 periods, and 1000 s gives 33, cut to `maxReward`.
  if (coinRewardInterval <= 0) return 0;
  int periods = static_cast<int>(std::floor(seconds / coinRewardInterval));
  return std::min(maxReward, periods) * coinRewardAmmount;
}

void ColoringController::Back() { BeginExit(); }

void ColoringController::BackSelection() {
  SavePaintingCoins();
  Play(Sounds::ButtonClick);
  RenderPicture();
  World::newPainting = pictureIndex;
  // The click has already been played above, hence false.
  BeginExit(false);
}

void ColoringController::Done() {
  World::newPainting = pictureIndex;
  Back();
}

void ColoringController::SavePaintingCoins() {
  const int coins = PaintingCoins(gameTimer);
  engine::Log::Info("Coins rewarded " + std::to_string(coins));
  // With no coins the saved value is left alone, so the key is not written as 0.
  if (coins > 0) SavedData::SetInt(HandoverKeys::COINS_FROM_PAINTING, coins);
}

void ColoringController::RenderPicture() {
  if (!save || pictureIndex < 0) return;
  save->pictureIndex = pictureIndex;
  // The callback holds its own Ref to the screen instead of the controller, so it does not depend
  // on the controller still existing. It is set before the render starts so that it is in place
  // when the save finishes.
  engine::Ref<engine::GameObject> screen = uiGame;
  save->onSaved = [screen] {
    if (screen) screen->SetActive(false);
  };
  save->CameraSetupRender();
}

// Maps the method names set on the scene's buttons to calls; an unknown name does nothing and
// returns false.
bool ColoringController::InvokeAction(const std::string& method) {
  if (method == "Back") Back();
  else if (method == "BackSelection") BackSelection();
  else if (method == "Done") Done();
  else if (method == "Brush") Brush();
  else if (method == "Bucket") Bucket();
  else if (method == "Eraser") Eraser();
  else if (method == "Clear") Clear();
  else return false;
  return true;
}
