#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "house/catalogue/animal_types.h"

/// The decorated hat's picture of one pet kind: the PNG file persistent data folder + "/Hat" + kind name +
/// ".png", written by the hat-decorating game and deleted when the pet gives its hat away.
class PetHat {
 public:
  /// The file's full path; "" for no pet kind.
  static std::string FilePath(AnimalTypes kind);
  static bool Exists(AnimalTypes kind);
  /// The file decoded into a new texture named "(runtime) Loaded hat " + kind name, finished without
  /// mipmaps and without its pixel copy. Null when there is no file; null with one warning when the file
  /// is no PNG picture (the file is left where it is).
  static std::shared_ptr<engine::Texture2D> Load(AnimalTypes kind);
  /// Deletes the file; a missing file is skipped.
  static void Delete(AnimalTypes kind);
};
