#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/text_metrics.h"

namespace engine {
namespace {

// Font size 10: characters 5 units wide, lines 12.5 high.
TEST(TextLinksTest, LinkUnderAPointFollowsTheWrappedLayout) {
  const std::string text = R"(Read the <link="privacy">Privacy Policy</link> and <link=terms>Terms</link>.)";
  struct Case {
    float wrap, x, y;
    const char* link;
  };
  for (const auto& c : std::initializer_list<Case>{
           // Unwrapped: "Read the " 0-8, "Privacy Policy" 9-22, " and " 23-27, "Terms" 28-32, "." 33.
           {0, 2, 1, ""},
           {0, 47, 1, "privacy"},
           {0, 111, 12, "privacy"},
           {0, 116, 1, ""},
           {0, 141, 1, "terms"},
           {0, 161, 1, "terms"},
           {0, 166, 1, ""},
           {0, 47, 13, ""},
           {0, -1, 1, ""},
           // Wrapped at 20 characters: "Read the Privacy" / "Policy and Terms.".
           {100, 47, 1, "privacy"},
           {100, 87, 1, ""},
           {100, 1, 13, "privacy"},
           {100, 56, 13, "terms"},
           {100, 36, 13, ""},
           {100, 1, 26, ""},
       }) {
    EXPECT_EQ(TextMetrics::LinkAt(text, 10, c.wrap, c.x, c.y), c.link) << c.wrap << " " << c.x << "," << c.y;
  }
  EXPECT_EQ(TextMetrics::LineCount(text, 10, true, 100), 2);
  // A long word breaks between characters, as the line count breaks it.
  EXPECT_EQ(TextMetrics::LinkAt("<link=a>abcdefghij</link>", 10, 20, 6, 13), "a");
  EXPECT_EQ(TextMetrics::LinkAt("<link=a>abcdefghij</link>", 10, 20, 6, 38), "");
  EXPECT_EQ(TextMetrics::LinkAt("ab\n<link=x>cd</link>", 10, 0, 6, 13), "x");
}

}  // namespace
}  // namespace engine
