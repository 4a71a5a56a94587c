/*
 * Holds a picture as one array of 8-bit RGBA pixels, rows from the bottom up, and loads, encodes,
 * samples, copies and resizes it. PNG stores its top row first, so both directions flip rows
 * through a negative stride. `readable_` guards the pixel data: `Apply` and `Destroy` free the
 * array but leave width and height as they were, so pixel access tests the flag before it indexes.
 * `ReadPixels` copies from the active `RenderTexture`, which needs to be created and made active
 * before.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <png.h>

#include "engine/log.h"
#include "engine/render/render_texture.h"

namespace engine {

// Sizes below 1 become 1, so a new texture has at least one pixel. The array is sized from the
// members, which therefore have to be declared before it.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : Texture2D(width, height) {
  format_ = format;
  mipChain_ = mipChain;
}

int Texture2D::mipmapCount() const {
  if (!mipChain_) return 1;
  int levels = 1;
  // Counts how often the longer side can be halved down to 1: 256 x 64 gives eight halvings and so
  // 9 levels.
  for (int side = std::max(width_, height_); side > 1; side /= 2) ++levels;
  return levels;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes, std::string* error, bool markNonReadable,
                          int maxDimension) {
  // A caller that passes `error` gets the reason there and nothing is logged; otherwise `warning`
  // picks the log level.
  auto fail = [error](const std::string& reason, bool warning) {
    if (error) {
      *error = reason;
    } else if (warning) {
      Log::Warning("Texture2D::LoadImage: " + reason);
    } else {
      Log::Error("Texture2D::LoadImage: " + reason);
    }
    return false;
  };
  // A caller can lower the limit but not raise it; 0 or less means the full `MAX_DIMENSION`.
  if (maxDimension <= 0 || maxDimension > MAX_DIMENSION) maxDimension = MAX_DIMENSION;
  if (!readable_) return fail(name + (destroyed_ ? " is destroyed" : " is no longer readable"), false);
  png_image image;
  // libpng's simplified interface wants a zeroed structure with the version set before the first
  // call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    std::string reason = std::string("not a PNG picture") + (bytes.empty() ? "" : std::string(" (") + image.message + ")");
    png_image_free(&image);
    return fail(reason, true);
  }
  // The size is known from the header alone, so an oversized picture is turned away before its
  // pixel buffer is allocated.
  if (image.width > static_cast<png_uint_32>(maxDimension) || image.height > static_cast<png_uint_32>(maxDimension)) {
    std::string reason = "the picture is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                         " pixels, more than " + std::to_string(maxDimension) + " on a side";
    png_image_free(&image);
    return fail(reason, true);
  }
  // Asks libpng to convert whatever the file holds to four 8-bit channels, the layout the rest of
  // the class indexes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> decoded(PNG_IMAGE_SIZE(image));
  // A negative row stride stores the file's top row last, so row 0 of the texture is the picture's bottom.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.data(), stride, nullptr)) {
    std::string reason = std::string("the PNG picture could not be decoded (") + image.message + ")";
    png_image_free(&image);
    return fail(reason, true);
  }
  // Size and pixels change together and only after decoding worked; a failed load leaves the old
  // picture as it was.
  width_ = static_cast<int>(image.width);
  height_ = static_cast<int>(image.height);
  pixels_ = std::move(decoded);
  png_image_free(&image);
  if (markNonReadable) Apply(false, true);
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  if (!readable_) {
    Log::Error("Texture2D::EncodeToPNG: " + name + " is no longer readable");
    return {};
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = PNG_FORMAT_RGBA;
  const png_int_32 stride = -static_cast<png_int_32>(width_ * 4);
  png_alloc_size_t size = 0;
  // With a null buffer this call only works out the size; the second call writes into a buffer of
  // that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels_.data(), stride, nullptr)) {
    Log::Error(std::string("Texture2D::EncodeToPNG: ") + image.message);
    return {};
  }
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), stride, nullptr)) {
    Log::Error(std::string("Texture2D::EncodeToPNG: ") + image.message);
    return {};
  }
  out.resize(size);
  return out;
}

Color32 Texture2D::GetPixel(int x, int y) const {
  // The readable test matters even for coordinates in range, because the array is empty once the
  // texture is unreadable.
  if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // Four bytes per pixel, row by row: in a texture 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2)
  // * 4 = 24.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out;
  if (!readable_) return out;
  out.resize(static_cast<size_t>(width_) * height_);
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t* p = &pixels_[i * 4];
    out[i] = {p[0], p[1], p[2], p[3]};
  }
  return out;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (!readable_) {
    Log::Error("Texture2D::SetPixels32: " + name + " is not readable");
    return false;
  }
  // The count must match exactly, since the loop below writes by the input's size without a
  // further bounds check.
  if (pixels.size() != static_cast<size_t>(width_) * height_) {
    Log::Error("Texture2D::SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " +
               std::to_string(width_) + " x " + std::to_string(height_) + " texture " + name);
    return false;
  }
  for (size_t i = 0; i < pixels.size(); ++i) {
    uint8_t* p = &pixels_[i * 4];
    p[0] = pixels[i].r;
    p[1] = pixels[i].g;
    p[2] = pixels[i].b;
    p[3] = pixels[i].a;
  }
  return true;
}

void Texture2D::Fill(Color32 c) {
  if (!readable_) return;
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (!readable_) return Color::clear();
  auto wrap = [this](int i, int size) {
    if (wrapMode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
    // `%` keeps the sign of a negative index, so the size is added back: with size 4, index -1
    // becomes 3 when repeating, while clamping gives 0.
    int m = i % size;
    return m < 0 ? m + size : m;
  };
  // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5: an even
  // blend of columns 1 and 2.
  const float fx = u * width_ - 0.5f;
  const float fy = v * height_ - 0.5f;
  const float x0f = std::floor(fx);
  const float y0f = std::floor(fy);
  const float tx = fx - x0f;
  const float ty = fy - y0f;
  const int x0 = wrap(static_cast<int>(x0f), width_), x1 = wrap(static_cast<int>(x0f) + 1, width_);
  const int y0 = wrap(static_cast<int>(y0f), height_), y1 = wrap(static_cast<int>(y0f) + 1, height_);
  auto at = [this](int x, int y, int channel) {
    return pixels_[(static_cast<size_t>(y) * width_ + x) * 4 + channel] / 255.0f;
  };
  float out[4];
  for (int c = 0; c < 4; ++c) {
    // Blends along x in both rows first, then between the rows along y.
    const float bottom = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * tx;
    const float top = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * tx;
    out[c] = bottom + (top - bottom) * ty;
  }
  return {out[0], out[1], out[2], out[3]};
}

bool Texture2D::ReadPixels(Rect source, int destX, int destY) {
  auto active = RenderTexture::active();
  if (!active || !active->pixels()) {
    Log::Error("Texture2D::ReadPixels: no render texture is active to read into " + name);
    return false;
  }
  if (!readable_) {
    Log::Error("Texture2D::ReadPixels: " + name + " is not readable");
    return false;
  }
  const Texture2D& from = *active->pixels();
  // The source rectangle is rounded to whole pixels, so nothing is filtered or scaled.
  const int sx = static_cast<int>(std::lround(source.x)), sy = static_cast<int>(std::lround(source.y));
  const int w = static_cast<int>(std::lround(source.width)), h = static_cast<int>(std::lround(source.height));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int fx = sx + x, fy = sy + y, tx = destX + x, ty = destY + y;
      // Pixels outside either texture are skipped one by one. The overlapping part is still copied
      // to its proper place, and the result is true even when nothing overlaps.
      if (fx < 0 || fy < 0 || fx >= from.width_ || fy >= from.height_) continue;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      std::memcpy(&pixels_[(static_cast<size_t>(ty) * width_ + tx) * 4],
                  &from.pixels_[(static_cast<size_t>(fy) * from.width_ + fx) * 4], 4);
    }
  return true;
}

bool Texture2D::ResizePointSampled(int width, int height) {
  if (!readable_) {
    Log::Error("Texture2D::ResizePointSampled: " + name + " is not readable");
    return false;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::vector<uint8_t> resized(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // Picks the source row under the new row's centre, in 64-bit integers to avoid overflow in the
    // product. From 4 rows to 2, rows 0 and 1 read 4 / 4 = 1 and 12 / 4 = 3; the result stays
    // below `height_`.
    const int sy = static_cast<int>((static_cast<int64_t>(2 * y + 1) * height_) / (2 * static_cast<int64_t>(height)));
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>((static_cast<int64_t>(2 * x + 1) * width_) / (2 * static_cast<int64_t>(width)));
      std::memcpy(&resized[(static_cast<size_t>(y) * width + x) * 4], &pixels_[(static_cast<size_t>(sy) * width_ + sx) * 4], 4);
    }
  }
  // The old size is needed for indexing until the loops are done, so it changes only here.
  width_ = width;
  height_ = height;
  pixels_ = std::move(resized);
  return true;
}

void Texture2D::Destroy() {
  // Changes the reason `LoadImage` gives; access itself is stopped by `readable_`.
  destroyed_ = true;
  readable_ = false;
  pixels_.clear();
  // `clear` alone keeps the capacity; this asks for the memory back.
  pixels_.shrink_to_fit();
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  // Pixel writes go straight to the array, so without the flag there is nothing to do.
  if (!makeNoLongerReadable) return;
  readable_ = false;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

}  // namespace engine
