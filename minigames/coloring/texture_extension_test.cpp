/*
 * Checks the scaling on sources of two pixels, small enough to work out each expected colour by
 * hand. The cases cover the sample positions along a row, the choice of row, and the sources that
 * are refused.
 */
#include "minigames/coloring/texture_extension.h"

#include <initializer_list>

#include "engine/testing/engine_fixture.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;
using engine::TextureWrapMode;

class TextureExtensionTest : public engine::testing::EngineFixture {};

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 PURPLE{128, 0, 128, 255};  // red and blue half each, 127.5 rounded up

TEST_F(TextureExtensionTest, ScalingSamplesFromTheLowerLeftCornerWithTheSourcesWrapMode) {
  struct Case {
    TextureWrapMode wrap;
    std::vector<Color32> expected;
  };
  // The wrap mode matters only for the first sample: at −0.5 it lies halfway between red and
  // whatever is left of it, which is red again under Clamp and the wrapped blue under Repeat.
  for (const auto& [wrap, expected] : std::initializer_list<Case>{
           // Sample points u = 0, 0.25, 0.5, 0.75 fall at −0.5, 0, 0.5 and 1 source pixels from the first centre.
           {TextureWrapMode::Clamp, {RED, RED, PURPLE, BLUE}},
           {TextureWrapMode::Repeat, {PURPLE, RED, PURPLE, BLUE}},
       }) {
    Texture2D source(2, 1, TextureFormat::ARGB32, false);
    source.SetPixel(0, 0, RED);
    source.SetPixel(1, 0, BLUE);
    source.wrapMode = wrap;
    auto scaled = TextureExtension::ScaleTexture(&source, 4, 1);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->width(), 4);
    EXPECT_EQ(scaled->height(), 1);
    EXPECT_EQ(scaled->format(), TextureFormat::ARGB32);
    // The chain halves 4×1 to 2×1 and then 1×1, three levels, although the source has none beyond
    // its base.
    EXPECT_EQ(scaled->mipmapCount(), 3);
    EXPECT_TRUE(scaled->isReadable());
    EXPECT_EQ(scaled->GetPixels32(), expected);
  }
}

TEST_F(TextureExtensionTest, RowsRunFromTheBottomAndTheSourceStaysAsItWas) {
  // One column of two rows becomes one row of two columns, so mixing up the axes would bring blue
  // into the result.
  Texture2D source(1, 2);
  source.wrapMode = TextureWrapMode::Clamp;
  source.SetPixel(0, 0, RED);
  source.SetPixel(0, 1, BLUE);
  auto scaled = TextureExtension::ScaleTexture(&source, 2, 1);
  ASSERT_NE(scaled, nullptr);
  // v = 0 for the only row: the bottom pixel stretched.
  EXPECT_EQ(scaled->GetPixels32(), (std::vector<Color32>{RED, RED}));
  EXPECT_EQ(source.width(), 1);
  EXPECT_EQ(source.GetPixel(0, 1), BLUE);
}

TEST_F(TextureExtensionTest, NoOrUnreadableSourceGivesNothing) {
  EXPECT_EQ(TextureExtension::ScaleTexture(nullptr, 4, 4), nullptr);
  Texture2D gone(2, 2);
  // The second argument makes the texture unreadable, so this reaches the other half of the guard.
  gone.Apply(false, true);
  EXPECT_EQ(TextureExtension::ScaleTexture(&gone, 4, 4), nullptr);
}

}  // namespace
