#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The headless engine's text measure: a fixed metric that stands in for a font, so layouts that size
/// themselves after their texts come out the same on every machine. Every character (a UTF-8 code point,
/// the blank included) advances `ADVANCE` × the font size; a line is `LINE_HEIGHT` × the font size high.
/// With rich text, markup tags (`<b>`, `<color=#fff>`, `<sprite index=0/>`, ...) take no room.
///
/// Wrapping is by words: a line breaks at the last blank that keeps it within the wrap width; a word wider
/// than the wrap width breaks between characters. A new-line character always breaks.
class TextMetrics {
 public:
  static constexpr float ADVANCE = 0.5f;
  static constexpr float LINE_HEIGHT = 1.25f;

  /// The text with its markup tags taken out (the text itself when `richText` is false).
  static std::string VisibleText(std::string_view text, bool richText);
  /// Width of the widest line, unwrapped.
  static float PreferredWidth(std::string_view text, float fontSize, bool richText);
  /// Lines when wrapped at `wrapWidth` (0 or less: no wrapping); an empty text is one line.
  static int LineCount(std::string_view text, float fontSize, bool richText, float wrapWidth);
  /// Height of the text wrapped at `wrapWidth`.
  static float PreferredHeight(std::string_view text, float fontSize, bool richText, float wrapWidth);
  /// The id of the `<link="id">` span (also `<link=id>`) under a point of a rich text laid out left-aligned
  /// from the top-left corner of its rectangle and wrapped at `wrapWidth` as `LineCount` wraps it. `x` runs
  /// right and `y` down from that corner, in the text's units. Empty when the point lies on no character of
  /// a link.
  static std::string LinkAt(std::string_view text, float fontSize, float wrapWidth, float x, float y);
};

}  // namespace engine
