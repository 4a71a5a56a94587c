/*
 * Measures text on a fixed character grid and finds the link under a point on the same grid.
 * Measuring strips the tags, splits at new-lines and counts wrapped lines per paragraph, while
 * LinkAt keeps each character's link and places the characters one word at a time. The wrapping
 * rule is therefore written twice, in WrappedLines and in LinkAt, and the tag rule twice, in
 * Glyphs and in VisibleText; each pair must change together or links drift away from the measured
 * layout.
 */
#include "engine/ui/text_metrics.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Code points of one line.
int CodePoints(std::string_view s) {
  // Counts the bytes that do not have the form 10xxxxxx, since UTF-8 uses that form only for
  // continuation bytes: a two-byte letter counts once.
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::vector<std::string_view> SplitLines(std::string_view s) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    size_t nl = s.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(s.substr(start));
      return lines;
    }
    lines.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
}

// Lines one paragraph takes at `maxChars` characters a line.
int WrappedLines(std::string_view paragraph, int maxChars) {
  // An empty paragraph skips the loop and still takes one line.
  int lines = 1, used = 0;
  size_t i = 0;
  while (i < paragraph.size()) {
    size_t end = paragraph.find(' ', i);
    if (end == std::string_view::npos) end = paragraph.size();
    int word = CodePoints(paragraph.substr(i, end - i));
    // The blank before a word costs a column except at a line's start. With 7 columns "one two
    // three" needs 3, then 3+1+3 = 7, which fits, then 7+1+5 = 13, which opens line two.
    int need = used == 0 ? word : used + 1 + word;
    if (need <= maxChars) {
      used = need;
    } else if (used > 0 && word <= maxChars) {
      ++lines;
      used = word;
    } else {
      // A word wider than a line starts a line of its own and fills lines character by character.
      if (used > 0) ++lines;
      int rest = word;
      // Ten characters at 4 a line leave 6, then 2, adding two lines. The strict comparison lets a
      // word of 8 end on a full second line instead of opening an empty third.
      while (rest > maxChars) {
        ++lines;
        rest -= maxChars;
      }
      used = rest;
    }
    i = end + 1;
  }
  return lines;
}

// One visible character of a rich text with the link it belongs to.
struct Glyph {
  // Both views point into the caller's text, so a glyph is valid only as long as that text.
  std::string_view text;
  std::string_view link;
};

// The visible characters, with the tags taken out and each character given its `<link>` span's id.
std::vector<Glyph> Glyphs(std::string_view text) {
  std::vector<Glyph> glyphs;
  std::string_view link;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos && close > i + 1 && text[i + 1] != ' ') {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        // Other tags vanish without ending the span, so a link runs on through bold or colour
        // changes.
        if (tag.substr(0, 5) == "link=") {
          link = tag.substr(5);
          if (link.size() >= 2 && (link.front() == '"' || link.front() == '\'') && link.back() == link.front())
            link = link.substr(1, link.size() - 2);
        } else if (tag == "/link") {
          link = {};
        }
        i = close + 1;
        continue;
      }
    }
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    glyphs.push_back({text.substr(i, n), link});
    i += n;
  }
  return glyphs;
}

}  // namespace

std::string TextMetrics::LinkAt(std::string_view text, float fontSize, float wrapWidth, float x, float y) {
  const float advance = ADVANCE * fontSize, lineHeight = LINE_HEIGHT * fontSize;
  // Negative points must be turned away before the casts, which round toward zero and would put x
  // = -1 in column 0.
  if (advance <= 0 || x < 0 || y < 0) return {};
  const int line = static_cast<int>(y / lineHeight), column = static_cast<int>(x / advance);
  // The small addition keeps a quotient that rounding left just under a whole number from losing a
  // column. Without wrapping, the huge limit keeps each paragraph on one line.
  const int maxChars = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth / advance + 1e-4f)) : 1 << 30;
  std::vector<Glyph> glyphs = Glyphs(text);
  // Places the characters line by line with the wrapping rule of `WrappedLines`.
  int atLine = 0, used = 0;
  size_t i = 0;
  auto hit = [&](const Glyph& g, int l, int c) { return l == line && c == column && !g.link.empty(); };
  while (i < glyphs.size()) {
    if (glyphs[i].text == "\n") {
      ++atLine;
      used = 0;
      ++i;
      continue;
    }
    size_t end = i;
    while (end < glyphs.size() && glyphs[end].text != " " && glyphs[end].text != "\n") ++end;
    const int word = static_cast<int>(end - i);
    int start;
    if (used == 0 && word <= maxChars) {
      start = 0;
    } else if (used + 1 + word <= maxChars) {
      start = used + 1;
    } else {
      if (used > 0) ++atLine;
      start = 0;
    }
    for (size_t k = i; k < end; ++k) {
      int col = start + static_cast<int>(k - i);
      int l = atLine + col / maxChars;
      if (hit(glyphs[k], l, col % maxChars)) return std::string(glyphs[k].link);
    }
    const int last = start + word;
    // Counting from the last occupied cell keeps a full line current: a word of 10 at 4 columns
    // adds 9 / 4 = 2 lines and leaves 9 % 4 + 1 = 2 used, while a word of 8 adds one line and
    // leaves 4.
    atLine += word > 0 ? (last - 1) / maxChars : 0;
    used = word > 0 ? (last - 1) % maxChars + 1 : start;
    i = end;
    if (i < glyphs.size() && glyphs[i].text == " ") {
      // The blank after a word stays on its line.
      if (hit(glyphs[i], atLine, used)) return std::string(glyphs[i].link);
      ++i;
    }
    // Lines only grow, so no later character can lie on the wanted one.
    if (atLine > line) return {};
  }
  return {};
}

std::string TextMetrics::VisibleText(std::string_view text, bool richText) {
  if (!richText) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      // A tag is '<' and a name or '/' up to the next '>'; a lone '<' is text.
      if (close != std::string_view::npos && close > i + 1 && text[i + 1] != ' ') {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

float TextMetrics::PreferredWidth(std::string_view text, float fontSize, bool richText) {
  std::string visible = VisibleText(text, richText);
  int widest = 0;
  for (auto line : SplitLines(visible)) widest = std::max(widest, CodePoints(line));
  return static_cast<float>(widest) * ADVANCE * fontSize;
}

int TextMetrics::LineCount(std::string_view text, float fontSize, bool richText, float wrapWidth) {
  std::string visible = VisibleText(text, richText);
  auto lines = SplitLines(visible);
  float advance = ADVANCE * fontSize;
  if (wrapWidth <= 0 || advance <= 0) return static_cast<int>(lines.size());
  int maxChars = std::max(1, static_cast<int>(wrapWidth / advance + 1e-4f));
  int count = 0;
  for (auto line : lines) count += WrappedLines(line, maxChars);
  return count;
}

float TextMetrics::PreferredHeight(std::string_view text, float fontSize, bool richText, float wrapWidth) {
  return static_cast<float>(LineCount(text, fontSize, richText, wrapWidth)) * LINE_HEIGHT * fontSize;
}

}  // namespace engine
