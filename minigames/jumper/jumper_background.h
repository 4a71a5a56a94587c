#pragma once

#include <vector>

#include "engine/content.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

/// One layer of a background chunk: how fast it follows the camera's climb (`distance`) and how far behind
/// the level it stands (`distanceFromCam`, its local z).
struct BackgroundLayer {
  float distance = 5;
  float distanceFromCam = 25;
};
bool ReadContentValue(const nlohmann::json& j, BackgroundLayer& out);

/// One chunk of the Jumper's background, shown around the shift count it belongs to (`chunkIndex`, against
/// the controller's). Child i is the picture of `layers[i]`: while shown it stands at local
/// (0, (camera y + repositionDistance × (shifts − chunkIndex)) × distance, distanceFromCam).
///
/// Hand over hand, a chunk shows once the shifts come within `visibilityDistance` of it and, once they are
/// `visibilityDistance` past it, moves 2 × `visibilityDistance` ahead (two chunks take turns); otherwise its
/// children show exactly while the shifts lie within `visibilityDistance` of it. With `scaleImageToScreen`
/// the pictures of `imagesToScale` grow (never shrink) to the view's width when it starts and on every
/// resolution change.
///
/// Content fields: "layers", "chunkIndex", "visibilityDistance", "handOverHand", "scaleImageToScreen",
/// "imagesToScale" (sprite renderers).
class BackgroundChunk : public engine::Component {
 public:
  std::vector<BackgroundLayer> layers;
  int chunkIndex = 0;
  int visibilityDistance = 2;
  bool handOverHand = false;
  bool scaleImageToScreen = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> imagesToScale;

  void ScaleImages();

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;

 private:
  void ShowChildren(bool shown);
  engine::Subscription resolution_;
};

/// An interface picture that covers its canvas: as high as the canvas, as wide as the picture's shape makes
/// it, widened to the canvas's width when that is narrower. On an object with an `Image`.
class BackgroundUI : public engine::Component {
 public:
  void Update() override;
};
