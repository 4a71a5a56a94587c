#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "house/neighbours.h"

/// A wall painting in the house showing a picture of the colouring game, "/Picture" + `pictureIndex` +
/// ".png" in the persistent data folder.
///
/// `InitPainting` (called by the house at each start): with a readable picture file, the room is widened so
/// that the painting's x lies inside it and the picture becomes the renderer's main texture (RGBA32, no
/// mipmaps, not readable afterwards, named "(runtime) Loaded painting" + index). Without the file, or when
/// the file is no valid PNG (one log line naming it), the painting is marked `willDestroy` and removed.
///
/// Content fields: "rend" (the renderer that shows the picture; the object's own when left out),
/// "pictureIndex".
class Painting : public engine::Component, public IPainting {
 public:
  engine::Ref<engine::Renderer> rend;
  int pictureIndex = 0;

  bool willDestroy() const override { return will_destroy_; }
  void InitPainting() override;
  void Load(const engine::Values& values) override;

 private:
  void Remove();
  bool will_destroy_ = false;
};
