#include "minigames/coloring/coloring_controller.h"

#include "engine/content.h"
#include "foundation/saved_data.h"
#include "house/world.h"
#include "minigames/frame/handover_keys.h"

using Pipwick::SavedData;

void ColoringController::Load(const engine::Values& v) { v.Get("pictureCount", pictureCount); }

void ColoringController::Awake() { MinigameInstance<ColoringController>::Set(this); }
void ColoringController::OnDestroy() { MinigameInstance<ColoringController>::Clear(this); }

void ColoringController::Start() {
  pictureLocks.clear();
  for (int i = 2; i < pictureCount; ++i) pictureLocks.push_back(SavedData::GetInt(HandoverKeys::PictureLocks(i), 0));
  StartFrame();
}

void ColoringController::Update() {
  if (exitDue()) StepExit();
}

void ColoringController::Back() { BeginExit(); }

void ColoringController::BackSelection() {
  SavePaintingCoins();
  Play(Sounds::ButtonClick);
  RenderPicture();
  World::newPainting = selectedPicture;
  BeginExit(false);
}

void ColoringController::Done() {
  World::newPainting = selectedPicture;
  Back();
}

void ColoringController::SavePaintingCoins() {
  if (paintingCoins > 0) SavedData::SetInt(HandoverKeys::COINS_FROM_PAINTING, paintingCoins);
}

void ColoringController::RenderPicture() {}

bool ColoringController::InvokeAction(const std::string& method) {
  if (method == "Back") Back();
  else if (method == "BackSelection") BackSelection();
  else if (method == "Done") Done();
  else return false;
  return true;
}
