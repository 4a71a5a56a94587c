#pragma once

#include <string>

#include "house/catalogue/animal_types.h"

/// The merge table of the pet catalogue: which kind two kinds make.
class MatchingScheme {
 public:
  /// The kind of the first catalogue entry, in catalogue order, that can be merged and whose pair of
  /// parents holds `key1` and `key2` (catalogue keys) in either order; `None` (0) when there is none or no
  /// catalogue is registered.
  static AnimalTypes TryMatch(const std::string& key1, const std::string& key2);
};
