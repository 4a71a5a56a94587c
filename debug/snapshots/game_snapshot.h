#pragma once

#include <string>

#include "engine/time.h"

namespace Pipwick {

/// Where a game snapshot is kept.
enum class SnapshotStorageType { Local = 0, Online = 1 };

/// One named copy of the saved data.
struct GameSnapshot {
  SnapshotStorageType storage_type = SnapshotStorageType::Local;
  /// Local: the creation time of the snapshot's folder; online: the server's date.
  engine::DateTime creation_date;
  /// The folder's name, or the server's name.
  std::string name;
  /// Local: the snapshot's folder; online: the server's download address.
  std::string path;

  bool operator==(const GameSnapshot&) const = default;
};

}  // namespace Pipwick
