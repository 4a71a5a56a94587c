#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/color32.h"

namespace engine {

/// How a texture is sampled outside 0..1: tiled, or its edge pixels stretched.
enum class TextureWrapMode { Repeat, Clamp };

/// A picture in memory, 32-bit RGBA, rows from the bottom up (row 0 is the picture's lowest row), without
/// mipmaps. A new texture holds transparent black pixels. Once `Apply` has released the pixel copy
/// (`makeNoLongerReadable`), the size stays but the pixels cannot be read or written any more. `Destroy`
/// ends the texture: its pixels are released and whatever shows it shows nothing from then on.
class Texture2D {
 public:
  /// The largest width or height `LoadImage` accepts unless told otherwise: a PNG header that declares
  /// more is refused before any pixel memory is taken.
  static constexpr int MAX_DIMENSION = 16384;

  /// A texture of that size; a size below 1 counts as 1.
  Texture2D(int width, int height);

  /// Shown in logs and tools, e.g. "(runtime) Loaded hat cat".
  std::string name;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  /// Sampling settings kept for the renderer; a texture has one level (no mipmaps).
  float mipMapBias = 0;
  int requestedMipmapLevel = 0;
  int mipmapCount() const { return 1; }

  int width() const { return width_; }
  int height() const { return height_; }
  bool isReadable() const { return readable_; }
  bool isDestroyed() const { return destroyed_; }

  /// Replaces size and pixels with the decoded PNG `bytes` (libpng, whose every error is caught and
  /// reported). False when the bytes are no valid PNG, the picture is wider or higher than
  /// `maxDimension` pixels (at most, and for 0 or less, `MAX_DIMENSION`), or the texture is no longer readable; the texture is then unchanged, and the
  /// reason is written to `error` when given, else logged as one line. With `markNonReadable` the
  /// decoded picture is uploaded at once and its pixel copy released (as `Apply(false, true)`).
  bool LoadImage(const std::vector<uint8_t>& bytes, std::string* error = nullptr, bool markNonReadable = false,
                 int maxDimension = MAX_DIMENSION);
  /// The pixels as a PNG file's bytes; empty, with one log line, when the texture is not readable.
  std::vector<uint8_t> EncodeToPNG() const;

  /// The pixel at (x, y) from the lower left; transparent black outside the picture or when not readable.
  Color32 GetPixel(int x, int y) const;
  /// Sets one pixel; ignored outside the picture or when not readable.
  void SetPixel(int x, int y, Color32 color);
  /// Finishes the texture for drawing. Mipmaps are not kept (the argument is accepted for callers that
  /// pass it); `makeNoLongerReadable` releases the pixel copy.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  /// Ends the texture at once: pixels released, no longer readable, `isDestroyed` true. A second call does
  /// nothing.
  void Destroy();

 private:
  int width_;
  int height_;
  bool readable_ = true;
  bool destroyed_ = false;
  std::vector<uint8_t> pixels_;  // width × height × 4, bottom row first
};

}  // namespace engine
