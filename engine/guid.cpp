/*
 * Builds a random GUID text from sixteen random bytes, two of them partly fixed.
 */
#include "engine/guid.h"

#include "engine/random.h"

namespace engine {

std::string Guid::NewGuidText() {
  unsigned char bytes[16];
  for (auto& b : bytes) b = static_cast<unsigned char>(Random::Range(0, 256));
  // Sets the upper digit to 4: 0xAB becomes 0x4B.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  // Sets the top bits to 10, so this digit is 8, 9, a or b.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static const char* const HEX = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(HEX[bytes[i] >> 4]);
    out.push_back(HEX[bytes[i] & 0x0F]);
  }
  return out;
}

}  // namespace engine
