/*
 * Checks both text parsers with tables of input and expected result, so a new case is one more
 * row. Each failure message carries the input text, which identifies the row that broke.
 */
#include "engine/text_parsing.h"

#include <initializer_list>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextParsingTest, HtmlColours) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // 0x80 is 128, so the same value serves for the hexadecimal rows with 80 and for the named
  // "grey".
  const float h = 0x80 / 255.0f;
  // The refused rows sit next to valid forms: 2, 5, 7 and 9 digits, a missing "#", a leading
  // space, and "reddish", which would pass if names were matched by prefix.
  for (const auto& [text, expected] : std::initializer_list<Case>{
           {"#FF0000", Color{1, 0, 0, 1}},
           {"#ff000080", Color{1, 0, 0, h}},
           {"#0f0", Color{0, 1, 0, 1}},
           {"#00F8", Color{0, 0, 1, 0x88 / 255.0f}},
           {"#808080", Color{h, h, h, 1}},
           {"red", Color{1, 0, 0, 1}},
           {"Lime", Color{0, 1, 0, 1}},
           {"grey", Color{h, h, h, 1}},
           {"", std::nullopt},
           {"#", std::nullopt},
           {"#12", std::nullopt},
           {"#12345", std::nullopt},
           {"#1234567", std::nullopt},
           {"#123456789", std::nullopt},
           {"#GG0000", std::nullopt},
           {"FF0000", std::nullopt},
           {" #FF0000", std::nullopt},
           {"reddish", std::nullopt},
       }) {
    auto got = TextParsing::ParseHtmlColor(text);
    // The assertion ends the test when only one side holds a value, so the channel checks below
    // dereference both optionals only when both are filled.
    ASSERT_EQ(got.has_value(), expected.has_value()) << text;
    if (!got) continue;
    EXPECT_FLOAT_EQ(got->r, expected->r) << text;
    EXPECT_FLOAT_EQ(got->g, expected->g) << text;
    EXPECT_FLOAT_EQ(got->b, expected->b) << text;
    EXPECT_FLOAT_EQ(got->a, expected->a) << text;
  }
}

// Known sequences become characters; anything else stays exactly as written and the rest still reads.
TEST(TextParsingTest, BackslashSequences) {
  struct Case {
    const char* text;
    std::string expected;
  };
  // The inputs are escaped for C++ as well: "\\\\n" is the text of two backslashes and an n, which
  // must give a backslash and a plain n, not a line break. The surrogate rows cover a full pair, a
  // high half alone and a low half alone.
  for (const auto& [text, expected] : std::initializer_list<Case>{
           {"a\\nb\\tc", "a\nb\tc"},
           {"\\\\n", "\\n"},
           {"say \\\"hi\\\" \\'x\\' \\/", "say \"hi\" 'x' /"},
           {"\\u00e9t\\u00E9", "\xC3\xA9t\xC3\xA9"},
           {"\\u20AC", "\xE2\x82\xAC"},
           {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
           {"\\q stays", "\\q stays"},
           {"\\u12 short", "\\u12 short"},
           {"\\uZZZZ", "\\uZZZZ"},
           {"\\uD83D alone", "\\uD83D alone"},
           {"\\uDE00", "\\uDE00"},
           {"ends with \\", "ends with \\"},
           {"\\x41", "\\x41"},
           {"plain", "plain"},
       })
    EXPECT_EQ(TextParsing::UnescapeBackslashes(text), expected) << text;
}

}  // namespace
}  // namespace engine
