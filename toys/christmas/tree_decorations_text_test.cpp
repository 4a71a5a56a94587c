/*
 * Checks the saved text of placed decorations in both directions: exact output whatever the device
 * culture, the shortest form of single numbers, and tolerant reading of damaged text. The last two
 * run as tables whose failure message shows the text of the failing row.
 */
#include "toys/christmas/tree_decorations_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/device.h"
#include "foundation/testing/foundation_fixture.h"

namespace {

class TreeDecorationsTextTest : public Pipwick::testing::FoundationFixture {};

TEST_F(TreeDecorationsTextTest, EntriesFollowEachOtherWithInvariantShortestNumbersInAnyDeviceCulture) {
  engine::Application::Facts().cultureName = "de-DE";  // a comma-decimal device
  std::vector<SavedTreeDecoration> placed{{"4", 1.5f, -2, -0.01f}, {"1", 0.25f, 3, -0.02f}};
  EXPECT_EQ(TreeDecorationsText::Format(placed), "[4;1.5;-2;-0.01][1;0.25;3;-0.02]");
  EXPECT_EQ(TreeDecorationsText::Format({}), "");
  // Equality compares the name and the three floats exactly, so the shortest text must still read
  // back as the same float, -0.01f included.
  EXPECT_EQ(TreeDecorationsText::Parse(TreeDecorationsText::Format(placed)), placed);
}

TEST_F(TreeDecorationsTextTest, NumbersKeepTheirFloatsShortestText) {
  struct Case {
    float value;
    const char* text;
  };
  // The last row pins the switch to exponent form for small values, with a capital E and a
  // two-digit exponent.
  for (auto [value, text] : std::initializer_list<Case>{
           {-0.03f, "-0.03"}, {0.1f, "0.1"}, {123.456f, "123.456"}, {-1, "-1"}, {0, "0"}, {1e-5f, "1E-05"}})
    EXPECT_EQ(TreeDecorationsText::FormatNumber(value), text) << text;
}

TEST_F(TreeDecorationsTextTest, BadTextReadsAsZerosOrNothingAndNeverFails) {
  struct Case {
    const char* text;
    std::vector<SavedTreeDecoration> read;
  };
  // `Parse` splits at "[" without requiring one at the start, so "garbage" becomes an entry of its
  // own with zeros for its missing numbers.
  for (const Case& c : std::initializer_list<Case>{
           {"", {}},
           {"[[", {}},
           {"[]", {}},
           {"[4;1]", {{"4", 1, 0, 0}}},
           {"[4;abc;1;2]", {{"4", 0, 1, 2}}},
           {"[4;1,5;2;3]", {{"4", 1.5f, 2, 3}}},  // written by an older build on a comma-decimal device
           {"[nosuch;1;2;3][2;4;5;6]", {{"nosuch", 1, 2, 3}, {"2", 4, 5, 6}}},
           {"[4;1;2;3", {{"4", 1, 2, 3}}},  // cut short: the last number survives
           {"garbage[3;;;]", {{"garbage", 0, 0, 0}, {"3", 0, 0, 0}}},
       })
    EXPECT_EQ(TreeDecorationsText::Parse(c.text), c.read) << c.text;
}

}  // namespace
