#pragma once

#include "platform/android/java_interop.h"

namespace Pipwick::IABrowser {

/// How the in-app browser shows a page: its navigation controls, and whether input HTML tags work.
struct DisplayOptions {
  static constexpr const char* ANDROID_CLASS = "com.pipwick.inappbrowser.data.DisplayOptions";

  bool navigation_enabled = false;
  bool input_html_tags_enabled = false;

  /// Both off.
  static DisplayOptions GetDefaultOptions() { return {}; }
  /// A new Java options object with the two boolean fields set (throws a Java exception without the library).
  platform::android::AndroidJavaObject ToAndroidJavaObject() const;
};

}  // namespace Pipwick::IABrowser
