#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include <png.h>

#include "engine/log.h"

namespace engine {

Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes, std::string* error, bool markNonReadable,
                          int maxDimension) {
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
  if (maxDimension <= 0 || maxDimension > MAX_DIMENSION) maxDimension = MAX_DIMENSION;
  if (!readable_) return fail(name + (destroyed_ ? " is destroyed" : " is no longer readable"), false);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    std::string reason = std::string("not a PNG picture") + (bytes.empty() ? "" : std::string(" (") + image.message + ")");
    png_image_free(&image);
    return fail(reason, true);
  }
  if (image.width > static_cast<png_uint_32>(maxDimension) || image.height > static_cast<png_uint_32>(maxDimension)) {
    std::string reason = "the picture is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                         " pixels, more than " + std::to_string(maxDimension) + " on a side";
    png_image_free(&image);
    return fail(reason, true);
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> decoded(PNG_IMAGE_SIZE(image));
  // A negative row stride stores the file's top row last, so row 0 of the texture is the picture's bottom.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.data(), stride, nullptr)) {
    std::string reason = std::string("the PNG picture could not be decoded (") + image.message + ")";
    png_image_free(&image);
    return fail(reason, true);
  }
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
  if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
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

void Texture2D::Destroy() {
  destroyed_ = true;
  readable_ = false;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  if (!makeNoLongerReadable) return;
  readable_ = false;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

}  // namespace engine
