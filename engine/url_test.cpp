/*
 * Checks the three escaping functions against tables of input and exact output, which differ
 * mainly in how they treat reserved characters, commas and existing percent signs.
 */
#include "engine/url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlTest, EscapeDataStringKeepsOnlyUnreservedCharacters) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The fourth row runs reserved characters and "%" through the strict form, where none may
  // survive. The non-ASCII row expects one escape per UTF-8 byte, so "ü" turns into two.
  for (auto [text, expected] : std::initializer_list<Case>{
           {"abcXYZ019-._~", "abcXYZ019-._~"},
           {"a b&c=d", "a%20b%26c%3Dd"},
           {"1,50", "1%2C50"},
           {"/?#[]@!$'()*+;%", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2B%3B%25"},
           {"Grüße", "Gr%C3%BC%C3%9Fe"},
           {"line\nbreak", "line%0Abreak"},
           {"", ""},
       })
    EXPECT_EQ(Url::EscapeDataString(text), expected) << text;
}

TEST(UrlTest, EscapeDataStringCanKeepCommas) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // keepCommas applies to a literal comma only: an already escaped "%2C" is still data, and its
  // percent sign becomes "%25".
  for (auto [text, expected] : std::initializer_list<Case>{
           {"1,50", "1,50"},
           {"a, b&c=d", "a,%20b%26c%3Dd"},
           {"%2C", "%252C"},
           {"Grüße,", "Gr%C3%BC%C3%9Fe,"},
       })
    EXPECT_EQ(Url::EscapeDataString(text, {.keepCommas = true}), expected) << text;
}

TEST(UrlTest, EscapeUriStringKeepsReservedCharacters) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (auto [text, expected] : std::initializer_list<Case>{
           {"https://h.example/p?a=1&b=2#x", "https://h.example/p?a=1&b=2#x"},
           {"1,50", "1,50"},
           {"a b", "a%20b"},
           {"say \"hi\" <now>", "say%20%22hi%22%20%3Cnow%3E"},
           {"100%", "100%25"},
           {"{a|b}^`\\", "%7Ba%7Cb%7D%5E%60%5C"},
           {"é", "%C3%A9"},
       })
    EXPECT_EQ(Url::EscapeUriString(text), expected) << text;
}

// The first address mixes an existing escape with a raw space, and only the space changes. The
// other two have a percent sign that starts no valid escape, at the end of the text and before
// non-hexadecimal letters, so it is escaped itself.
TEST(UrlTest, NormalizeForRequestDoesNotEscapeTwice) {
  EXPECT_EQ(Url::NormalizeForRequest("http://h/p?q=a%20b c"), "http://h/p?q=a%20b%20c");
  EXPECT_EQ(Url::NormalizeForRequest("http://h/?v=50%"), "http://h/?v=50%25");
  EXPECT_EQ(Url::NormalizeForRequest("http://h/?v=%zz"), "http://h/?v=%25zz");
}

}  // namespace
}  // namespace engine
