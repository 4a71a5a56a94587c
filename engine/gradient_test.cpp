#include "engine/gradient.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/render/material.h"

namespace engine {
namespace {

// Colours blend linearly between keys (given in any order) and hold outside them; alpha keys apart.
TEST(GradientTest, EvaluateBlendsBetweenKeysAndHoldsOutside) {
  Gradient sky;
  sky.colorKeys = {{{0, 0, 1, 1}, 1}, {{1, 0, 0, 1}, 0.5f}, {{0, 1, 0, 1}, 0.25f}};
  sky.alphaKeys = {{0, 0}, {1, 1}};
  struct Case {
    float t;
    Color expected;
  };
  for (auto [t, expected] : std::initializer_list<Case>{{0, {0, 1, 0, 0}},
                                                         {0.25f, {0, 1, 0, 0.25f}},
                                                         {0.375f, {0.5f, 0.5f, 0, 0.375f}},
                                                         {0.75f, {0.5f, 0, 0.5f, 0.75f}},
                                                         {3, {0, 0, 1, 1}},
                                                         {-2, {0, 1, 0, 0}},
                                                         {std::numeric_limits<float>::quiet_NaN(), {0, 1, 0, 0}}}) {
    Color c = sky.Evaluate(t);
    EXPECT_FLOAT_EQ(c.r, expected.r) << t;
    EXPECT_FLOAT_EQ(c.g, expected.g) << t;
    EXPECT_FLOAT_EQ(c.b, expected.b) << t;
    EXPECT_FLOAT_EQ(c.a, expected.a) << t;
  }
  EXPECT_EQ(Gradient{}.Evaluate(0.5f), Color::white());
}

// Named material values read back as set, with 0 and white for names never set; a copy carries them.
TEST(MaterialPropertiesTest, NamedFloatsAndColoursReadBackAsSet) {
  Material m;
  m.SetFloat("_windSpeed", 12.5f);
  m.SetColor("_TopColor", {0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_FLOAT_EQ(m.GetFloat("_windSpeed"), 12.5f);
  EXPECT_EQ(m.GetColor("_TopColor"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(m.GetFloat("_Curves"), 0);
  EXPECT_EQ(m.GetColor("_BottomColor"), Color::white());
  EXPECT_TRUE(m.HasProperty("_windSpeed"));
  EXPECT_FALSE(m.HasProperty("_Curves"));
  Material copy = m;
  EXPECT_FLOAT_EQ(copy.GetFloat("_windSpeed"), 12.5f);
}

}  // namespace
}  // namespace engine

namespace {

// A gradient read from content: colours with or without alpha and alpha keys; a key of the wrong form is
// skipped with a warning; a value that is no object leaves the gradient as it was.
TEST(GradientTest, ReadFromContentSkippingKeysOfTheWrongForm) {
  engine::Log::ClearHistory();
  engine::Gradient g;
  ASSERT_TRUE(engine::ReadContentValue(nlohmann::json::parse(R"({"colorKeys": [{"color": [1, 0, 0], "time": 0},
      {"color": [0, 0, 1, 0.5], "time": 1}, {"color": "blue", "time": 0.5}], "alphaKeys": [{"alpha": 0.25, "time": 0},
      {"time": 1}]})"), g));
  ASSERT_EQ(g.colorKeys.size(), 2u);
  EXPECT_EQ(g.colorKeys[1].color, (engine::Color{0, 0, 1, 0.5f}));
  ASSERT_EQ(g.alphaKeys.size(), 1u);
  EXPECT_EQ(g.Evaluate(0.5f), (engine::Color{0.5f, 0, 0.5f, 0.25f}));
  EXPECT_TRUE(engine::Log::Contains("Content: gradient colour key skipped"));
  EXPECT_TRUE(engine::Log::Contains("Content: gradient alpha key skipped"));
  EXPECT_FALSE(engine::ReadContentValue(nlohmann::json::parse("[1, 2]"), g));
  EXPECT_EQ(g.colorKeys.size(), 2u);
}

}  // namespace
