#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/color32.h"

namespace engine {

/// How a texture is sampled outside 0..1: tiled, or its edge pixels stretched.
enum class TextureWrapMode { Repeat, Clamp };

/// The channel layout a texture reports. Pixels are held as 8-bit RGBA in memory whatever the format; the
/// format is kept so that copies (`TextureExtension.ScaleTexture`) and tools see what the texture was made as.
enum class TextureFormat { RGBA32, ARGB32 };

/// A picture in memory, 32-bit RGBA, rows from the bottom up (row 0 is the picture's lowest row). A new
/// texture holds transparent black pixels. Once `Apply` has released the pixel copy
/// (`makeNoLongerReadable`), the size stays but the pixels cannot be read or written any more. `Destroy`
/// ends the texture: its pixels are released and whatever shows it shows nothing from then on.
class Texture2D {
 public:
  /// The largest width or height `LoadImage` accepts unless told otherwise: a PNG header that declares
  /// more is refused before any pixel memory is taken.
  static constexpr int MAX_DIMENSION = 16384;

  /// A texture of that size; a size below 1 counts as 1.
  Texture2D(int width, int height);
  /// The same, made as `format`, with a mipmap chain when `mipChain` (the chain's count is reported; the
  /// headless engine keeps only the top level's pixels).
  Texture2D(int width, int height, TextureFormat format, bool mipChain);

  /// Shown in logs and tools, e.g. "(runtime) Loaded hat cat".
  std::string name;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  /// Sampling settings kept for the renderer.
  float mipMapBias = 0;
  int requestedMipmapLevel = 0;
  /// 1 without a mipmap chain; with one, 1 + ⌊log2(max(width, height))⌋ (down to a 1 × 1 level).
  int mipmapCount() const;
  TextureFormat format() const { return format_; }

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
  /// Every pixel, row by row from the bottom left (index = y × width + x); empty when not readable.
  std::vector<Color32> GetPixels32() const;
  /// Sets every pixel from a list in `GetPixels32`'s order. False, with one log line, when the list's
  /// length is not width × height or the texture is not readable; the pixels are then unchanged.
  bool SetPixels32(const std::vector<Color32>& pixels);
  /// Fills every pixel with one colour (ignored when not readable).
  void Fill(Color32 color);

  /// The filtered colour at texture coordinates (u, v), (0, 0) being the lower left corner of the picture
  /// and (1, 1) its upper right. Pixel centres lie at ((x + 0.5) ÷ width, (y + 0.5) ÷ height); a point
  /// between centres mixes the four nearest pixels linearly (channel values ÷ 255). Neighbours beyond an
  /// edge come from `wrapMode`: the opposite edge for Repeat, the edge pixel itself for Clamp. Transparent
  /// black when not readable.
  Color GetPixelBilinear(float u, float v) const;

  /// Copies the pixels of `source` (a rectangle in whole pixels of the active render texture,
  /// `RenderTexture::active`) to this texture with its lower left corner at (destX, destY); parts outside
  /// either picture are left out. False, with one log line, when no render texture is active (or it has
  /// no pixels yet) or this texture is not readable.
  bool ReadPixels(Rect source, int destX, int destY);

  /// Resizes to `width` × `height` (each at least 1) with point sampling: the new pixel (x, y) takes the
  /// old pixel (⌊(x + 0.5) × old width ÷ width⌋, ⌊(y + 0.5) × old height ÷ height⌋), the old pixel whose
  /// area holds the new pixel's centre. False, unchanged, when not readable.
  bool ResizePointSampled(int width, int height);
  /// Finishes the texture for drawing. Mipmaps are not kept (the argument is accepted for callers that
  /// pass it); `makeNoLongerReadable` releases the pixel copy.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  /// Ends the texture at once: pixels released, no longer readable, `isDestroyed` true. A second call does
  /// nothing.
  void Destroy();

 private:
  int width_;
  int height_;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipChain_ = false;
  bool readable_ = true;
  bool destroyed_ = false;
  std::vector<uint8_t> pixels_;  // width × height × 4, bottom row first
};

}  // namespace engine
