/*
 * Checks that the saved date form survives writing and reading back, and that other texts are
 * refused.
 */
#include "engine/time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DateTimeIsoText, WritesAndReadsBackTheSavedForm) {
  DateTime t = DateTime::FromParts(2026, 3, 14, 10, 0, 5, 0, DateTime::Kind::Local);
  EXPECT_EQ(t.ToIsoText(), "2026-03-14T10:00:05");
  DateTime back;
  ASSERT_TRUE(DateTime::TryParseIsoText(t.ToIsoText(), DateTime::Kind::Local, back));
  // Equality compares ticks only, so this does not check the kind.
  EXPECT_EQ(back, t);
}

TEST(DateTimeIsoText, RefusesEveryOtherText) {
  const DateTime untouched = DateTime::FromParts(2000, 1, 1, 0, 0, 0, 0, DateTime::Kind::Local);
  for (const char* text : {"", "2026-03-14 10:00:05", "2026-02-30T10:00:00", "2026-03-14T10:00:05Z",
                           "14/03/2026 10:00:05", "2026-03-14T25:00:00", "abcd-ef-ghTij:kl:mn"}) {
    // Starting from a known date makes any write by a failed parse visible in the comparison
    // below.
    DateTime out = untouched;
    EXPECT_FALSE(DateTime::TryParseIsoText(text, DateTime::Kind::Local, out)) << text;
    EXPECT_EQ(out, untouched) << text;
  }
}

}  // namespace
}  // namespace engine
