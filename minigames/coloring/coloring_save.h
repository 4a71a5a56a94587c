#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/render_texture.h"

class ColoringPart;

/// The save camera of the colouring game: frames the open picture's region and, once armed, turns what it
/// sees into the picture file.
///
/// `SetCameraSize(width, height)` keeps the picture's size and places the camera at the region's position
/// (`drawCanvas`), 20 units toward the viewer, with orthographic size height ÷ 100 × 0.5. `CameraSetupRender`
/// gives the camera a render texture of the picture's size named "Coloring Save Render Texture" and arms the
/// save 0.1 s later. The camera draws into its target every frame, from a transparent start each time (so a
/// picture is one drawing of the scene, not several blended together); after the first draw once armed,
/// `ConvertToImage` runs and `onSaved` is called.
///
/// `ConvertToImage`: the camera draws once more; a texture of the picture's size (ARGB32, no mipmaps, named
/// "(runtime) ColoringSave texture") reads the drawn pixels from the origin, is point-sampled down to
/// (width ÷ 4, height ÷ 4) in whole pixels, encoded as PNG and written as "/Picture" + `pictureIndex` +
/// ".png" in the persistent data folder. The file is written beside the picture and then renamed over it,
/// so a failed write leaves the earlier picture whole; the log then gets one line and no "Saved image".
///
/// Content fields: "cam" (the save camera; the object's own when left out), "drawCanvas" (the region whose
/// line art gives the picture's size), "imageName".
class ColoringSave : public engine::Component, public engine::ICameraRenderHandler {
 public:
  std::string imageName;
  engine::Ref<engine::Camera> cam;
  engine::Ref<ColoringPart> drawCanvas;
  bool shouldRender = false;
  int imageWidth = 0;
  int imageHeight = 0;
  /// The picture the file is named after.
  int pictureIndex = 0;
  std::shared_ptr<engine::RenderTexture> renderTexture;
  /// Called once the file has been written (or its write failed).
  std::function<void()> onSaved;

  void SetCameraSize(int width, int height);
  void CameraSetupRender();
  /// True when the file was written.
  bool ConvertToImage();

  void OnPreRender() override;
  void OnPostRender() override;
  void Load(const engine::Values& values) override;
  void Awake() override;

 private:
  bool converting_ = false;
};
