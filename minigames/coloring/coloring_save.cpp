/*
 * Turns the save camera's view into a PNG over several frames. The caller gives the size first,
 * then the setup builds a target of that size and starts a delay; the first draw after the delay
 * converts the picture and reports back. Each arming gives one save.
 */
#include "minigames/coloring/coloring_save.h"

#include "engine/content.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "minigames/coloring/coloring_part.h"

using engine::Files;
using engine::Log;

void ColoringSave::Load(const engine::Values& v) {
  v.Get("imageName", imageName);
  v.Get("cam", cam);
  v.Get("drawCanvas", drawCanvas);
}

void ColoringSave::Awake() {
  if (!cam) cam = gameObject()->GetComponent<engine::Camera>();
}

void ColoringSave::SetCameraSize(int width, int height) {
  imageWidth = width;
  imageHeight = height;
  if (!cam) return;
  engine::Vector3 at = drawCanvas ? drawCanvas->transform()->position() : engine::Vector3{};
  cam->transform()->SetPosition({at.x, at.y, at.z - 20});
  // Orthographic size is half the view height: a line art 200 pixels high gives 1, a view 2 units
  // high, which matches the region's own scale of 2.
  cam->orthographicSize = static_cast<float>(height) / 100.0f * 0.5f;
}

void ColoringSave::CameraSetupRender() {
  if (!cam) {
    Log::Error("ColoringSave::CameraSetupRender: no save camera");
    return;
  }
  // Takes the size kept by `SetCameraSize`, which must therefore run first; until then both sides
  // are 0.
  renderTexture = std::make_shared<engine::RenderTexture>(imageWidth, imageHeight, 0,
                                                          engine::RenderTextureFormat::ARGB32);
  renderTexture->name = "Coloring Save Render Texture";
  cam->targetTexture = renderTexture;
  Invoke("ArmSave", [this] { shouldRender = true; }, 0.1);
}

void ColoringSave::OnPreRender() {
  if (cam && cam->targetTexture) cam->targetTexture->Clear(engine::Color::clear());
}

void ColoringSave::OnPostRender() {
  // `ConvertToImage` draws the camera itself, which can lead back here; `converting_` turns that
  // nested call away. `shouldRender` is cleared before converting, so later frames don't save
  // again.
  if (!shouldRender || converting_) return;
  shouldRender = false;
  ConvertToImage();
  if (onSaved) onSaved();
}

bool ColoringSave::ConvertToImage() {
  if (!cam || !cam->targetTexture) {
    Log::Error("ColoringSave::ConvertToImage: the save camera has no render texture");
    return false;
  }
  converting_ = true;
  cam->Render();
  converting_ = false;
  auto target = cam->targetTexture;
  auto previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(target);
  engine::Texture2D picture(target->width(), target->height(), engine::TextureFormat::ARGB32, false);
  picture.name = "(runtime) ColoringSave texture";
  bool read = picture.ReadPixels({0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())}, 0, 0);
  // Restored before the result is tested, so a failed read also leaves the earlier active texture
  // in place.
  engine::RenderTexture::SetActive(previous);
  if (!read) return false;
  picture.ResizePointSampled(picture.width() / 4, picture.height() / 4);
  std::vector<uint8_t> png = picture.EncodeToPNG();
  const std::string path = Files::PersistentDataPath() + "/Picture" + std::to_string(pictureIndex) + ".png";
  const std::string beside = path + ".part";
  // The order matters: the rename is reached only after a full write, and an empty encoding stops
  // before any write. On failure the partial file is deleted.
  if (png.empty() || !Files::WriteBytes(beside, png) || !Files::Move(beside, path)) {
    Files::Delete(beside);
    Log::Error("ColoringSave::ConvertToImage: could not write " + path + "; the earlier picture is kept");
    return false;
  }
  Log::Info("Saved image " + imageName);
  return true;
}
