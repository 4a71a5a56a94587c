/*
 * Holds the banner size and position as two plain values, starting as a small banner at the top.
 */
#pragma once

namespace Pipwick {

/// Banner size and position handed to every load request.
class AdPreferences {
 public:
  // The numbers are written out, so reordering the names does not change any value.
  enum class BannerSize { SMALL = 0, LARGE = 1, SMART = 2 };
  enum class BannerPosition { TOP = 0, BOTTOM = 1 };

  BannerSize banner_size() const { return banner_size_; }
  void set_banner_size(BannerSize size) { banner_size_ = size; }
  BannerPosition banner_position() const { return banner_position_; }
  void set_banner_position(BannerPosition position) { banner_position_ = position; }

 private:
  BannerSize banner_size_ = BannerSize::SMALL;
  BannerPosition banner_position_ = BannerPosition::TOP;
};

}  // namespace Pipwick
