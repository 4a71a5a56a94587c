/*
 * Sizes a camera's view and render target to a hat sprite, then turns one drawing of that camera
 * into a PNG file for the recipient's animal kind. SetSprite has to succeed first, since
 * ConvertToImage relies on the pixel size and the camera target it leaves behind, and animalKey
 * must name a catalogue entry by then. LateUpdate runs the conversion when shouldRender is set; a
 * direct call to ConvertToImage does the same work and returns whether the file was written.
 */
#include "minigames/hats/postcard_save.h"

#include <cmath>
#include <vector>

#include "engine/content.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/sprite_table.h"
#include "engine/render/texture.h"
#include "house/catalogue/animal_manager_data.h"
#include "house/catalogue/animal_types.h"
#include "minigames/coloring/texture_extension.h"
#include "minigames/frame/handover_keys.h"

using engine::Files;
using engine::Log;

void PostcardSave::Load(const engine::Values& v) {
  v.Get("cam", cam);
  v.Get("maxHeight", maxHeight);
}

void PostcardSave::SetSprite(const Hats& hat) {
  engine::SpriteInfo info;
  if (!engine::SpriteTable::Find(hat.sprite, info)) {
    Log::Error("PostcardSave::SetSprite: the hat has no picture \"" + hat.sprite + "\"");
    return;
  }
  // The casts cut off fractions: a 200 × 100 sprite gives 384 × 192. The size is stored before the
  // camera check, so it changes even when no camera is set.
  imageWidth = static_cast<int>(info.width * 1.2f * 1.6f);
  imageHeight = static_cast<int>(info.height * 1.2f * 1.6f);
  if (!cam) {
    Log::Error("PostcardSave::SetSprite: no hat camera");
    return;
  }
  // An orthographic size is half the view's height, so 192 pixels give 1.92 and the view spans
  // 3.84 units.
  cam->orthographicSize = static_cast<float>(imageHeight) / 100.0f;
  auto target = std::make_shared<engine::RenderTexture>(imageWidth, imageHeight, 0, engine::RenderTextureFormat::ARGB32);
  target->name = "Render Texture Hat Minigame";
  cam->targetTexture = target;
}

void PostcardSave::LateUpdate() {
  if (!shouldRender) return;
  // Cleared before the conversion, so a failed one is not tried again every frame.
  shouldRender = false;
  ConvertToImage();
}

bool PostcardSave::ConvertToImage() {
  AnimalTypes kind = AnimalTypes::None;
  // Without a catalogue the kind stays None and ends in the error below.
  if (auto* catalogue = AnimalManagerData::Instance()) kind = catalogue->GetValue(animalKey).animalType;
  if (animalKey.empty() || kind == AnimalTypes::None) {
    Log::Error("PostcardSave::ConvertToImage: no pet kind for the recipient \"" + animalKey + "\"; no hat is written");
    return false;
  }
  // Both heights must be positive because the scaling below divides by maxHeight and then by their
  // ratio.
  if (!cam || !cam->targetTexture || imageHeight <= 0 || maxHeight <= 0) {
    Log::Error("PostcardSave::ConvertToImage: no hat is framed; no hat is written");
    return false;
  }
  const bool wasEnabled = cam->enabled();
  cam->SetEnabled(true);
  cam->Render();
  cam->SetEnabled(wasEnabled);
  auto target = cam->targetTexture;
  engine::RenderTexture::SetActive(target);
  engine::Texture2D picture(target->width(), target->height(), engine::TextureFormat::RGBA32, false);
  picture.name = "(runtime) Rendered Hat";
  if (!picture.ReadPixels({0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())}, 0, 0)) {
    Log::Error("PostcardSave::ConvertToImage: the hat camera's picture could not be read; no hat is written");
    return false;
  }
  // For 384 × 192 and a maxHeight of 256, c is 0.75 and the result 512 × 256, so small pictures
  // are enlarged too.
  const float c = static_cast<float>(imageHeight) / static_cast<float>(maxHeight);
  const int width = static_cast<int>(std::lround(static_cast<float>(imageWidth) / c));
  const int height = static_cast<int>(std::lround(static_cast<float>(imageHeight) / c));
  std::shared_ptr<engine::Texture2D> scaled = TextureExtension::ScaleTexture(&picture, width, height);
  std::vector<uint8_t> png = scaled ? scaled->EncodeToPNG() : std::vector<uint8_t>{};
  const std::string path = Files::PersistentDataPath() + HandoverKeys::HatFile(AnimalKindName(kind));
  const std::string beside = path + ".part";
  // The checks stop at the first failure, so the old file is replaced only after a complete write;
  // a failed resize arrives here as an empty png.
  if (png.empty() || !Files::WriteBytes(beside, png) || !Files::Move(beside, path)) {
    Files::Delete(beside);
    Log::Error("PostcardSave::ConvertToImage: could not write " + path + "; the earlier hat is kept");
    return false;
  }
  return true;
}
