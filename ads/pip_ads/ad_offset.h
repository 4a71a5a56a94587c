#pragma once

#include <cstdint>

#include "platform/android/java_interop.h"

namespace Pipwick {

/// The position offset of the own network's panel ad, in the ad library's units.
struct AdOffset {
  static constexpr const char* ANDROID_CLASS = "com.pipwick.ads.models.AdOffset";

  int32_t x = 0;
  int32_t y = 0;

  /// x 0, y 0.
  static AdOffset GetDefault() { return {}; }
  /// A new Java object of the library's offset class (its no-argument constructor, then its int fields
  /// "x" and "y"); made afresh for each call. Throws the Java failure when the class is missing.
  platform::android::AndroidJavaObject ToAndroidJavaObject() const {
    platform::android::AndroidJavaObject offset(ANDROID_CLASS);
    offset.Set("x", x);
    offset.Set("y", y);
    return offset;
  }
};

}  // namespace Pipwick
