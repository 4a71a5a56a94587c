#pragma once

#include <memory>
#include <string>

namespace engine {

class Texture2D;

/// What the engine knows of a packaged picture: its size in pixels and how many pixels make one world unit.
/// Sprites are named by text everywhere else; their sizes come from one table of the packaged content,
/// `sprites.json`:
///
///   {"sprites": [{"name": "Bubble_Food", "width": 180, "height": 90, "pixelsPerUnit": 100}, ...]}
///
/// "pixelsPerUnit" defaults to 100.
struct SpriteInfo {
  std::string name;
  float width = 0;
  float height = 0;
  float pixelsPerUnit = 100;
  /// The packaged picture, relative to the content folder ("file"; "sprites/<name>.png" when left out).
  std::string file;
};

/// The packaged sprite table, read once per process on first use.
class SpriteTable {
 public:
  /// The entry of that name. False, `out` unchanged, with one log line naming the sprite, when the table
  /// has none.
  static bool Find(const std::string& name, SpriteInfo& out);
  /// Whether the table lists that name (no log line).
  static bool Exists(const std::string& name);
  /// The sprite's pixels, decoded once per process from the packaged file "sprites/<name>.png" (or the
  /// entry's "file", relative to the content folder) and shared from then on. Null, with one log line the
  /// first time, when the table has no such sprite or its file is missing or no valid PNG.
  static std::shared_ptr<const Texture2D> Pixels(const std::string& name);
};

}  // namespace engine
