/*
 * Places and shows the Jumper's background pictures. Each frame a BackgroundChunk compares its
 * chunkIndex with the controller's to show or hide its children, then sets the shown ones' height
 * from the camera and the shifts, one layer entry per child. Picture scaling is separate and runs
 * at start and on resolution changes. BackgroundUI refits its picture to the root canvas every
 * frame.
 */
#include "minigames/jumper/jumper_background.h"

#include <algorithm>
#include <cstdlib>

#include "engine/camera/camera.h"
#include "engine/device.h"
#include "engine/render/sprite_table.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "shell/screen/resolution_change_manager.h"

bool ReadContentValue(const nlohmann::json& j, BackgroundLayer& out) {
  if (!j.is_object()) return false;
  // A missing or non-numeric field keeps the value already in out.
  if (j.contains("distance") && j["distance"].is_number()) out.distance = j["distance"].get<float>();
  if (j.contains("distanceFromCam") && j["distanceFromCam"].is_number())
    out.distanceFromCam = j["distanceFromCam"].get<float>();
  return true;
}

void BackgroundChunk::Load(const engine::Values& v) {
  v.Get("layers", layers);
  v.Get("chunkIndex", chunkIndex);
  v.Get("visibilityDistance", visibilityDistance);
  v.Get("handOverHand", handOverHand);
  v.Get("scaleImageToScreen", scaleImageToScreen);
  v.Get("imagesToScale", imagesToScale);
}

void BackgroundChunk::Start() {
  ScaleImages();
  if (ResolutionChangeManager* screen = ResolutionChangeManager::Instance()) {
    // The callback holds a Ref and tests it, so a resolution change after the chunk is gone does
    // nothing.
    engine::Ref<BackgroundChunk> self = this;
    resolution_ = screen->OnResolutionChange.Subscribe([self](int, int) {
      if (self) self->ScaleImages();
    });
  }
}

void BackgroundChunk::ScaleImages() {
  if (!scaleImageToScreen) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera || engine::Screen::height() <= 0) return;
  float viewWidth = 2 * camera->orthographicSize / static_cast<float>(engine::Screen::height()) *
                    static_cast<float>(engine::Screen::width());
  for (auto& image : imagesToScale) {
    engine::SpriteInfo sprite;
    if (!image || !engine::SpriteTable::Find(image->sprite, sprite) || sprite.width <= 0) continue;
    // With orthographic size 5 on 1920 × 1080 the view is about 17.78 units wide; a 1024 pixel
    // sprite at 100 pixels per unit is 10.24, so the factor is about 1.74. The scale is set, not
    // multiplied, so repeated calls do not add up.
    float factor = viewWidth / (sprite.width / sprite.pixelsPerUnit);
    if (factor > 1) image->transform()->SetLocalScale({factor, factor, factor});
  }
}

void BackgroundChunk::ShowChildren(bool shown) {
  for (auto* child : transform()->children())
    if (child->gameObject()->activeSelf() != shown) child->gameObject()->SetActive(shown);
}

void BackgroundChunk::Update() {
  JumperControllerV2* game = JumperControllerV2::instance();
  if (!game) return;
  const int c = game->chunkIndex;
  if (handOverHand) {
    if (chunkIndex >= c - visibilityDistance) ShowChildren(true);
    // With visibilityDistance 2, chunk 0 becomes chunk 4 when the shifts reach 2. This branch
    // never hides children.
    if (c - visibilityDistance >= chunkIndex) chunkIndex += 2 * visibilityDistance;
  } else {
    ShowChildren(std::abs(chunkIndex - c) <= visibilityDistance);
  }
  engine::Camera* camera = engine::Camera::main();
  float cameraY = camera ? camera->transform()->position().y : 0;
  const auto& children = transform()->children();
  for (size_t i = 0; i < children.size() && i < layers.size(); ++i) {
    if (!children[i]->gameObject()->activeSelf()) continue;
    // With camera y 3, repositionDistance 10, one shift past the chunk and distance 0.5, y is (3 +
    // 10) × 0.5 = 6.5.
    float y = (cameraY + game->repositionDistance * static_cast<float>(c - chunkIndex)) * layers[i].distance;
    children[i]->SetLocalPosition({0, y, layers[i].distanceFromCam});
  }
}

void BackgroundUI::Update() {
  auto* image = GetComponent<engine::Image>();
  auto* rect = GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = image ? image->canvas() : nullptr;
  if (!image || !rect || !canvas) return;
  engine::Canvas* root = canvas->rootCanvas();
  auto* canvasRect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
  engine::SpriteInfo sprite;
  if (!canvasRect || !engine::SpriteTable::Find(image->sprite, sprite) || sprite.height <= 0) return;
  engine::Rect area = canvasRect->rect();
  float height = area.height;
  // On a 1600 × 900 canvas a 1000 × 500 picture becomes 1800 wide, while a square one would be 900
  // and is stretched to 1600.
  float width = std::max(height * sprite.width / sprite.height, area.width);
  rect->sizeDelta = {width, height};
}
