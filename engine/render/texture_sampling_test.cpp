/*
 * Checks the arithmetic that turns pixels into sampled colours, new sizes and mipmap counts, on
 * cases that can be worked out by hand. The sampling and resize tests walk tables of cases and
 * build a new texture for each, so nothing carries over between cases. The last test takes one
 * texture through its release instead, and there the order of the steps matters.
 */
#include <initializer_list>

#include "engine/render/texture.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class TextureSamplingTest : public testing::EngineFixture {};

// Each channel is 0 or 255, which becomes exactly 0 or 1 as a float, so the expected mixes are
// plain halves.
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 WHITE{255, 255, 255, 255};

// Red, blue on the bottom row; green, white above.
Texture2D TwoByTwo(TextureWrapMode wrap) {
  Texture2D t(2, 2);
  t.SetPixel(0, 0, RED);
  t.SetPixel(1, 0, BLUE);
  t.SetPixel(0, 1, GREEN);
  t.SetPixel(1, 1, WHITE);
  t.wrapMode = wrap;
  return t;
}

TEST_F(TextureSamplingTest, BilinearSamplesHitPixelCentresMixNeighboursAndWrapByTheMode) {
  struct Case {
    TextureWrapMode wrap;
    float u, v;
    Color expected;
  };
  // In pixel columns a point lies at u × 2 − 0.5. For u = 0 that is −0.5, halfway between columns
  // −1 and 0: Repeat reads −1 as column 1 (blue), Clamp as column 0 (red). For u = 1.25 it is 2,
  // which wraps to column 0.
  for (auto [wrap, u, v, expected] : std::initializer_list<Case>{
           {TextureWrapMode::Clamp, 0.25f, 0.25f, {1, 0, 0, 1}},           // the red pixel's centre
           {TextureWrapMode::Clamp, 0.75f, 0.75f, {1, 1, 1, 1}},           // the white pixel's centre
           {TextureWrapMode::Clamp, 0.5f, 0.25f, {0.5f, 0, 0.5f, 1}},      // red and blue, half each
           {TextureWrapMode::Clamp, 0.5f, 0.5f, {0.5f, 0.5f, 0.5f, 1}},    // all four, a quarter each
           {TextureWrapMode::Clamp, 0.0f, 0.25f, {1, 0, 0, 1}},            // the edge pixel stretched
           {TextureWrapMode::Clamp, 1.0f, 0.25f, {0, 0, 1, 1}},
           {TextureWrapMode::Repeat, 0.0f, 0.25f, {0.5f, 0, 0.5f, 1}},     // the opposite edge mixed in
           {TextureWrapMode::Repeat, 1.0f, 0.25f, {0.5f, 0, 0.5f, 1}},
           {TextureWrapMode::Repeat, 1.25f, 0.25f, {1, 0, 0, 1}},          // one whole tile further
       }) {
    Texture2D t = TwoByTwo(wrap);
    Color c = t.GetPixelBilinear(u, v);
    EXPECT_FLOAT_EQ(c.r, expected.r) << u << "," << v;
    EXPECT_FLOAT_EQ(c.g, expected.g) << u << "," << v;
    EXPECT_FLOAT_EQ(c.b, expected.b) << u << "," << v;
    EXPECT_FLOAT_EQ(c.a, expected.a) << u << "," << v;
  }
}

TEST_F(TextureSamplingTest, PointSampledResizeKeepsThePixelUnderEachNewCentre) {
  struct Case {
    std::vector<Color32> row;
    int width;
    std::vector<Color32> expected;
  };
  // New column x reads old column ⌊(x + 0.5) × old width ÷ new width⌋: from 4 to 2 columns 1 and
  // 3, from 3 to 2 columns 0 and 2.
  for (const auto& [row, width, expected] : std::initializer_list<Case>{
           {{RED, BLUE, GREEN, WHITE}, 2, {BLUE, WHITE}},
           {{RED, BLUE, GREEN}, 2, {RED, GREEN}},
           {{RED, BLUE}, 4, {RED, RED, BLUE, BLUE}},
       }) {
    Texture2D t(static_cast<int>(row.size()), 1);
    ASSERT_TRUE(t.SetPixels32(row));
    ASSERT_TRUE(t.ResizePointSampled(width, 1));
    EXPECT_EQ(t.width(), width);
    EXPECT_EQ(t.height(), 1);
    EXPECT_EQ(t.GetPixels32(), expected) << row.size() << " -> " << width;
  }
}

TEST_F(TextureSamplingTest, PointSampledResizeToAQuarterTakesWholePixels) {
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  };
  for (auto [w, h, ew, eh] : std::initializer_list<Case>{{1024, 768, 256, 192}, {1023, 767, 255, 191}}) {
    Texture2D t(w, h);
    // Marks the old corner, which the resize must pass over: from 1023 to 255 columns the last one
    // reads ⌊254.5 × 1023 ÷ 255⌋ = 1020, not 1022.
    t.SetPixel(w - 1, h - 1, RED);
    ASSERT_TRUE(t.ResizePointSampled(w / 4, h / 4));
    EXPECT_EQ(t.width(), ew);
    EXPECT_EQ(t.height(), eh);
    EXPECT_EQ(t.GetPixel(ew - 1, eh - 1), Color32{}) << "the new corner's centre lies on an old inner pixel";
  }
}

TEST_F(TextureSamplingTest, MipmapChainRunsDownToOnePixel) {
  EXPECT_EQ(Texture2D(1024, 768, TextureFormat::ARGB32, true).mipmapCount(), 11);
  // The longer side sets the count: 4, 2, 1 makes three levels.
  EXPECT_EQ(Texture2D(4, 1, TextureFormat::RGBA32, true).mipmapCount(), 3);
  EXPECT_EQ(Texture2D(1, 1, TextureFormat::RGBA32, true).mipmapCount(), 1);
  EXPECT_EQ(Texture2D(1024, 768, TextureFormat::ARGB32, false).mipmapCount(), 1);
  EXPECT_EQ(Texture2D(8, 8).mipmapCount(), 1);
  EXPECT_EQ(Texture2D(8, 8, TextureFormat::ARGB32, false).format(), TextureFormat::ARGB32);
}

TEST_F(TextureSamplingTest, PixelListsOfTheWrongLengthOrOnAnUnreadableTextureAreRefused) {
  Texture2D t(2, 1);
  t.Fill(GREEN);
  EXPECT_FALSE(t.SetPixels32({RED}));
  EXPECT_EQ(t.GetPixels32(), (std::vector<Color32>{GREEN, GREEN}));
  t.Apply(false, true);
  // Two colours fit the 2 × 1 picture, so this refusal comes from the released pixels, not the
  // length.
  EXPECT_FALSE(t.SetPixels32({RED, RED}));
  EXPECT_TRUE(t.GetPixels32().empty());
  EXPECT_FALSE(t.ResizePointSampled(1, 1));
  EXPECT_EQ(t.width(), 2);
}

}  // namespace
}  // namespace engine
