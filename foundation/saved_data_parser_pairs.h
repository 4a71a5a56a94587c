#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/string_dictionary.h"

namespace Pipwick {

/// One saved pair as the save file holds it.
struct SavedDataParserPair {
  std::string k;
  std::string v;
};

/// The record of the save file: {"pairs": [{"k": ..., "v": ...}, ...]}. A record without a list has no pairs.
struct SavedDataParserPairs {
  std::vector<SavedDataParserPair> pairs;

  /// Reads the record from JSON text with a standard JSON reader: white space (the file's filler) and
  /// other members are ignored, escapes are undone. A pair whose key or value is not a string keeps
  /// that member's JSON text; a missing one is "". False with the reader's message when the text is not
  /// JSON, not an object, or "pairs" is not a list of objects.
  static bool FromJson(const std::string& text, SavedDataParserPairs& out, std::string& error);
  /// True exactly when `FromJson` would read the text, judged by one scan that keeps nothing (no tree, no
  /// pairs); otherwise false with the same message.
  static bool Validate(std::string_view text, std::string& error);

  /// The pairs in file order; a later pair with the same key replaces the value of the first.
  StringDictionary ToDictionary() const;
};

}  // namespace Pipwick
