#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One decoration placed on the tree popup's picture, as saved: its kind's template name and its world
/// position in the popup.
struct SavedTreeDecoration {
  std::string name;
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const SavedTreeDecoration&) const = default;
};

/// The saved text of the placed decorations: "[" name ";" x ";" y ";" z "]" per decoration, one after the
/// other with nothing between them, "" when none is placed.
class TreeDecorationsText {
 public:
  /// Each number is its float's shortest text in the invariant culture ("-0.01", "1.5", "4"), whatever the
  /// device culture.
  static std::string Format(const std::vector<SavedTreeDecoration>& decorations);
  /// Never fails: the text is split at "[" with empty entries skipped; an entry's closing "]" is dropped and
  /// the rest split at ";" into name, x, y and z. A number that is missing or does not parse reads as 0
  /// (an unparsable one logs a line). Names are returned as written, "" included; the caller decides what
  /// a name that matches no decoration means.
  static std::vector<SavedTreeDecoration> Parse(std::string_view text);
  /// The shortest invariant text of a float, as written in the saved text.
  static std::string FormatNumber(float value);
};
