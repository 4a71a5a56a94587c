#pragma once

#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/render_texture.h"
#include "house/pets/hats.h"

/// The hat renderer of the hat-decorating game: it frames the chosen hat with the hat camera and, once
/// asked (`shouldRender`), turns what that camera sees into the recipient kind's hat picture.
///
/// `SetSprite(hat)`: `imageWidth` × `imageHeight` = the whole parts of the hat picture's width and height
/// (its sprite-table pixels) × 1.2 × 1.6; the hat camera's orthographic half-height = `imageHeight` ÷ 100;
/// a new render texture of that size without depth, named "Render Texture Hat Minigame", becomes the
/// camera's target.
///
/// The render runs in the frame's late step once `shouldRender` is set (then it is cleared), after every
/// sticker has moved: `ConvertToImage` switches the hat camera on, draws it once and switches it off,
/// reads the drawn pixels into a 32-bit RGBA picture "(runtime) Rendered Hat", resizes it to `maxHeight`
/// pixels high keeping the proportion (each side rounded to the nearest whole pixel, by
/// `TextureExtension::ScaleTexture`), and writes it as PNG to the persistent data folder's "/Hat" + the
/// `AnimalTypes` member name of `animalKey`'s catalogue entry + ".png". The file is written beside the old
/// one and renamed over it, so a failed write keeps the earlier hat whole. No recipient, a key the
/// catalogue lacks or no hat framed: no file, one log line each.
///
/// Content fields: "cam" (the hat camera), "maxHeight".
class PostcardSave : public engine::Component {
 public:
  bool shouldRender = false;
  engine::Ref<engine::Camera> cam;
  int maxHeight = 256;
  std::string animalKey;
  int imageWidth = 0;
  int imageHeight = 0;

  void SetSprite(const Hats& hat);
  void SetAnimalKey(const std::string& key) { animalKey = key; }
  /// True when the file was written.
  bool ConvertToImage();

  void Load(const engine::Values& values) override;
  void LateUpdate() override;
};
