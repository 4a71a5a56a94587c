#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"

/// One item of the hat game's sticker strip. The touch dispatcher hands it a finger (`OnTouch`); it sums
/// the finger's travel per axis in screen pixels. A lift within `maxDiff` (40) pixels on both axes is a
/// tap: on a locked item it asks for the unlock ad and stops the strip, on an open one it drops a sticker
/// at the screen centre. Once the vertical travel passes `maxDiff` while the horizontal one is still
/// below it, an open item makes a sticker at the finger and hands the finger over. A horizontal drag only
/// scrolls the strip (through `ScrollRectFix`). A cancelled finger is no tap.
///
/// Content fields: "index", "img", "btn", "adLock".
class PostcardSticker : public engine::Component, public ITouchReceiver {
 public:
  int index = 0;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::GameObject> adLock;
  PipTouchPtr touch;
  float clickTime = 0.2f;
  float maxDiff = 40;
  float diffX = 0;
  float diffY = 0;

  void OnTouch(const PipTouchPtr& touch) override;

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 previous_;
};
