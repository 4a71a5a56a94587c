/*
 * Copies the two display flags into a new Java object, by field names that must match the Java
 * class.
 */
#include "foundation/iab/display_options.h"

namespace Pipwick::IABrowser {

platform::android::AndroidJavaObject DisplayOptions::ToAndroidJavaObject() const {
  platform::android::AndroidJavaObject options(ANDROID_CLASS);
  options.Set("navigation_enabled", navigation_enabled);
  options.Set("input_html_tags_enabled", input_html_tags_enabled);
  return options;
}

}  // namespace Pipwick::IABrowser
