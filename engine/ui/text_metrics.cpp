#include "engine/ui/text_metrics.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Code points of one line.
int CodePoints(std::string_view s) {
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
  int lines = 1, used = 0;
  size_t i = 0;
  while (i < paragraph.size()) {
    size_t end = paragraph.find(' ', i);
    if (end == std::string_view::npos) end = paragraph.size();
    int word = CodePoints(paragraph.substr(i, end - i));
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

}  // namespace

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
