#include "app/host.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(HostTest, ParsesOptions) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--data", "d", "--seconds", "2.5", "--realtime", "--input", "s.txt"}, o, error)) << error;
  EXPECT_EQ(o.dataFolder, "d");
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.inputScript, "s.txt");
  EXPECT_FALSE(o.audioLog);
  ASSERT_TRUE(ParseOptions({"--audio-log"}, o, error)) << error;
  EXPECT_TRUE(o.audioLog);
  for (auto bad : std::vector<std::vector<std::string>>{{"--seconds", "x"}, {"--data"}, {"--what"}, {"--seconds", "-1"}}) {
    HostOptions other;
    EXPECT_FALSE(ParseOptions(bad, other, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(HostTest, ParsesInputScriptsInTimeOrder) {
  std::vector<ScriptCommand> script;
  std::string error;
  ASSERT_TRUE(ParseScript("# taps\n1.5 up 0 10 20\n1 down 0 10 20\n\n2 focus 0\n3 pause\n4 resume\n5 quit\n", script, error))
      << error;
  ASSERT_EQ(script.size(), 6u);
  EXPECT_EQ(script[0].verb, "down");
  EXPECT_FLOAT_EQ(script[0].y, 20);
  EXPECT_EQ(script[1].verb, "up");
  EXPECT_FALSE(script[2].flag);
  for (const char* bad : {"1 jump", "x down 0 1 1", "1 down 0", "1 focus"}) {
    std::vector<ScriptCommand> s;
    EXPECT_FALSE(ParseScript(bad, s, error)) << bad;
  }
}

}  // namespace
}  // namespace app
