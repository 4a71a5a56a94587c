/*
 * Turns a pet kind into its hat file, and that file into a texture. `FilePath` alone decides which
 * kinds can have a hat; its empty string makes `Exists` false, and so `Load` gives null and
 * `Delete` does nothing.
 */
#include "house/pets/pet_hat.h"

#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "house/pet_keys.h"

std::string PetHat::FilePath(AnimalTypes kind) {
  if (!PetKeys::IsPet(kind)) return "";
  return engine::Files::PersistentDataPath() + PetKeys::HatFile(kind);
}

bool PetHat::Exists(AnimalTypes kind) {
  std::string path = FilePath(kind);
  return !path.empty() && engine::Files::Exists(path);
}

std::shared_ptr<engine::Texture2D> PetHat::Load(AnimalTypes kind) {
  if (!Exists(kind)) return nullptr;
  std::vector<uint8_t> bytes;
  if (!engine::Files::ReadBytes(FilePath(kind), bytes)) {
    engine::Log::Warning("PetHat::Load: the hat of " + PetKeys::Kind(kind) + " could not be read; no hat is shown");
    return nullptr;
  }
  // The 2 × 2 size is only a start: decoding gives the texture the picture's own size.
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  std::string error;
  if (!texture->LoadImage(bytes, &error)) {
    engine::Log::Warning("PetHat::Load: the hat of " + PetKeys::Kind(kind) + " is no PNG picture (" + error +
                         "); no hat is shown");
    return nullptr;
  }
  // Comes last because this upload drops the pixel copy, after which the pixels can't be read
  // back.
  texture->Apply(false, true);
  texture->name = "(runtime) Loaded hat " + PetKeys::Kind(kind);
  return texture;
}

void PetHat::Delete(AnimalTypes kind) {
  if (Exists(kind)) engine::Files::Delete(FilePath(kind));
}
