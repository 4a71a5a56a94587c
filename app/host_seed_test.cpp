/*
 * Checks the seed option from its text form to its effect: first which texts the parser takes,
 * then that a host booted with a seed hands out a repeatable series of random numbers.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/random.h"
#include "engine/testing/engine_fixture.h"

namespace app {
namespace {

class HostSeedTest : public engine::testing::EngineFixture {};

TEST_F(HostSeedTest, TheSeedOptionTakesAWholeNumberOnly) {
  struct Case {
    const char* text;
    bool ok;
    uint64_t seed;
  };
  // 18446744073709551615 is the largest value 64 bits hold. One more must be refused, not wrapped
  // round to 0, and a number followed by other characters, such as 7x, is no number.
  for (auto [text, ok, seed] : std::initializer_list<Case>{{"42", true, 42},
                                                           {"0", true, 0},
                                                           {"18446744073709551615", true, 18446744073709551615ull},
                                                           {"18446744073709551616", false, 0},
                                                           {"-1", false, 0},
                                                           {"4.2", false, 0},
                                                           {"7x", false, 0},
                                                           {"", false, 0}}) {
    HostOptions o;
    std::string error;
    EXPECT_EQ(ParseOptions({"--seed", text}, o, error), ok) << text;
    if (ok) {
      ASSERT_TRUE(o.seed.has_value()) << text;
      EXPECT_EQ(*o.seed, seed) << text;
    } else {
      // A refused text leaves the seed unset, so it can't be mistaken for a seed of 0, which is
      // valid.
      EXPECT_FALSE(o.seed.has_value()) << text;
      EXPECT_FALSE(error.empty()) << text;
    }
  }
  HostOptions none;
  std::string error;
  EXPECT_FALSE(ParseOptions({"--seed"}, none, error));
}

// Two starts with one seed draw the same numbers; another seed draws others.
TEST_F(HostSeedTest, ASeededStartReplaysTheSameDraws) {
  auto draws = [this](uint64_t seed) {
    HostOptions o;
    o.dataFolder = DataFolder() + "-seed";
    o.quiet = true;
    o.seed = seed;
    Boot(o);
    std::vector<int> out;
    // Drawn after the boot, so anything the start itself takes from the generator has to repeat as
    // well for the series to match.
    for (int i = 0; i < 8; ++i) out.push_back(engine::Random::Range(0, 1000000));
    return out;
  };
  std::vector<int> first = draws(42);
  EXPECT_EQ(draws(42), first);
  // Eight draws from a range of a million make an accidental match practically impossible.
  EXPECT_NE(draws(43), first);
  std::filesystem::remove_all(DataFolder() + "-seed");
}

}  // namespace
}  // namespace app
