#pragma once

#include <string>

namespace engine {

/// Random identifiers for names that must not collide (temporary folders and files).
class Guid {
 public:
  /// A new random GUID as text: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12 joined by
  /// hyphens, with the version 4 and variant bits of a random GUID. Drawn from the game's seeded random
  /// source (`Random`), so a test that fixes the seed gets the same sequence.
  static std::string NewGuidText();
};

}  // namespace engine
