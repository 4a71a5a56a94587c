/*
 * Decodes, escapes and measures JSON string text in a single pass over its bytes. SequenceLength
 * is the shared judge of UTF-8: the public methods step forward by its result, and 0 marks a byte
 * that starts no well-formed sequence. Decode and IsValidUtf8 then return false, while Escape and
 * Utf16Length deal with that one byte and go on, so they accept any input.
 */
#include "foundation/json_string.h"

namespace Pipwick {
namespace {

// Length of the well-formed UTF-8 sequence at `i`, or 0.
size_t SequenceLength(std::string_view s, size_t i) {
  // Compared as unsigned, since a plain char may be signed and bytes from 0x80 up would then be
  // negative.
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t n;
  // Bounds for the second byte only. Some lead bytes narrow them to shut out overlong forms,
  // surrogates and values above U+10FFFF; later bytes are always 0x80 to 0xBF.
  unsigned lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // E0 A0 80 is U+0800, the first value that needs three bytes; a smaller second byte would be
    // an overlong form.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Tested before the following bytes are read, so a sequence cut off by the end of the text
  // counts as ill-formed.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

// Expects a value up to 0x10FFFF that is no surrogate, which Decode ensures. U+20AC becomes E2 82
// AC.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Reads exactly four digits of either case: "00e9" gives 14 * 16 + 9 = 233. After a bad digit
// `out` holds a partial value.
bool Hex4(std::string_view s, size_t i, unsigned& out) {
  if (i + 4 > s.size()) return false;
  out = 0;
  for (size_t k = i; k < i + 4; ++k) {
    char c = s[k];
    unsigned d;
    if (c >= '0' && c <= '9') {
      d = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      d = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      d = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
    out = out * 16 + d;
  }
  return true;
}

}  // namespace

bool JsonString::Decode(std::string_view s, std::string& out) {
  // On failure `out` keeps what was decoded before the fault, so callers must look at the result
  // first. `s` must not view the text of `out`, which is cleared here.
  out.clear();
  // Enough for the whole result, because no escape decodes to more bytes than it takes up.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c < 0x20) return false;
    if (c != '\\') {
      size_t n = SequenceLength(s, i);
      if (n == 0) return false;
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    if (i + 1 >= s.size()) return false;
    char e = s[i + 1];
    i += 2;
    switch (e) {
      case '"': out.push_back('"'); break;
      case '\\': out.push_back('\\'); break;
      case '/': out.push_back('/'); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'u': {
        unsigned cp;
        if (!Hex4(s, i, cp)) return false;
        i += 4;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          unsigned lo;
          // The length is tested first, so the reads after it stay inside the text. A high
          // surrogate is accepted only with a low one directly behind it.
          if (i + 6 > s.size() || s[i] != '\\' || s[i + 1] != 'u' || !Hex4(s, i + 2, lo) || lo < 0xDC00 || lo > 0xDFFF)
            return false;
          i += 6;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          return false;
        }
        AppendUtf8(out, cp);
        break;
      }
      default: return false;
    }
  }
  return true;
}

std::string JsonString::Escape(std::string_view s) {
  static const char* HEX = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() + 8);
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
          } else {
            out.push_back(static_cast<char>(c));
          }
      }
      ++i;
      continue;
    }
    size_t n = SequenceLength(s, i);
    if (n == 0) {
      // U+FFFD in UTF-8. Only one byte is skipped, so the cut-off sequence E2 82 gives two
      // replacement characters.
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool JsonString::IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

size_t JsonString::Utf16Length(std::string_view s) {
  size_t units = 0;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++units;
      ++i;
      continue;
    }
    size_t n = SequenceLength(s, i);
    if (n == 0) {
      ++units;
      ++i;
    } else {
      // Four bytes are used exactly from U+10000 up, where UTF-16 needs a surrogate pair: "a"
      // followed by U+1F600 counts 3.
      units += n == 4 ? 2 : 1;
      i += n;
    }
  }
  return units;
}

}  // namespace Pipwick
