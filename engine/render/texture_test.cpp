/*
 * Follows textures from encoding and decoding through release and destruction, and checks what
 * depends on them or sits beside them: material copies, an image that shows a texture, and the
 * sprite table. Failures are checked from two sides, by what stayed unchanged and by the reason
 * given in the log or the error string. Tests that need their own sprite table point the content
 * root at a temporary folder, and the fixture puts the root back afterwards.
 */
#include "engine/render/texture.h"

#include <filesystem>

#include "engine/content.h"
#include "engine/files.h"
#include "engine/render/material.h"
#include "engine/render/sprite_table.h"
#include "engine/ui/raw_image.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class TextureTest : public testing::EngineFixture {
 protected:
  // A content folder of the test's own holding one sprite table.
  void UseSpriteTable(const std::string& text) {
    // Must come before `SetRoot`, and the helper is meant for one call per test: a second call
    // would save the test's own folder as the root to return to.
    saved_root_ = Content::Root();
    std::string root = DataFolder() + "/content";
    std::filesystem::create_directories(root);
    ASSERT_TRUE(Files::WriteText(root + "/sprites.json", text));
    Content::SetRoot(root);
  }
  void TearDown() override {
    // Empty when the test never switched the root. googletest runs `TearDown` after a failed
    // assertion too, so later tests get the packaged content back either way.
    if (!saved_root_.empty()) Content::SetRoot(saved_root_);
    EngineFixture::TearDown();
  }
  std::string saved_root_;
};

TEST_F(TextureTest, PngRoundTripKeepsSizeAndPixelsWithTheBottomRowFirst) {
  // Unequal sides and marks in opposite corners make a mix-up visible: swapped sides would give 2
  // × 3, and rows flipped on one way only would move the red pixel to (0, 1).
  Texture2D picture(3, 2);
  picture.SetPixel(0, 0, {255, 0, 0, 255});    // lower left
  picture.SetPixel(2, 1, {0, 0, 255, 128});    // upper right
  std::vector<uint8_t> png = picture.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');

  Texture2D loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(png));
  EXPECT_EQ(loaded.width(), 3);
  EXPECT_EQ(loaded.height(), 2);
  EXPECT_EQ(loaded.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(loaded.GetPixel(2, 1), (Color32{0, 0, 255, 128}));
  EXPECT_EQ(loaded.GetPixel(1, 0), (Color32{0, 0, 0, 0}));

  loaded.Apply(false, true);
  EXPECT_FALSE(loaded.isReadable());
  EXPECT_EQ(loaded.width(), 3) << "releasing the pixels keeps the size";
  EXPECT_EQ(loaded.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_TRUE(loaded.EncodeToPNG().empty());
}

TEST_F(TextureTest, BytesThatAreNoPngLeaveTheTextureAsItWasAndSaySo) {
  // No bytes, bytes without the PNG signature, and a correct signature with the picture cut off
  // after it. With no `error` string passed, the reason goes to the log, which is read after the
  // loop.
  for (std::vector<uint8_t> bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'},
                                     std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0}}) {
    Texture2D texture(2, 2);
    texture.SetPixel(1, 1, {1, 2, 3, 4});
    EXPECT_FALSE(texture.LoadImage(bytes)) << bytes.size();
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.GetPixel(1, 1), (Color32{1, 2, 3, 4}));
  }
  EXPECT_TRUE(LogContains("Texture2D::LoadImage: not a PNG picture"));
}

TEST_F(TextureTest, MaterialCopyCarriesTheTextureAndLeavesTheTemplateAlone) {
  auto postcard = Material::Shared("Postcard");
  postcard->mainTextureScale = {2, 2};
  auto texture = std::make_shared<Texture2D>(4, 4);
  texture->name = "(runtime) Loaded hat cat";
  // The copy shares the texture object instead of duplicating its pixels, and takes
  // `mainTextureName` from the texture's name while its own name stays the template's.
  auto copy = postcard->CopyWithTexture(texture);
  EXPECT_EQ(copy->mainTexture, texture);
  EXPECT_EQ(copy->mainTextureName, "(runtime) Loaded hat cat");
  EXPECT_EQ(copy->mainTextureScale, (Vector2{2, 2}));
  EXPECT_EQ(copy->name, "Postcard");
  EXPECT_EQ(postcard->mainTexture, nullptr);
  EXPECT_NE(copy.get(), Material::Shared("Postcard").get());
}

TEST_F(TextureTest, SpriteTableGivesSizesAndSkipsBadEntries) {
  // "Wide" leaves out `pixelsPerUnit` and gets 100. "Flat" has no height and the last entry no
  // name, yet the good entries around them still load.
  UseSpriteTable(R"({"sprites": [{"name": "Wide", "width": 180, "height": 90},
                                {"name": "Dense", "width": 64, "height": 32, "pixelsPerUnit": 32},
                                {"name": "Flat", "width": 10, "height": 0}, {"width": 5, "height": 5}]})");
  SpriteInfo info;
  ASSERT_TRUE(SpriteTable::Find("Wide", info));
  EXPECT_FLOAT_EQ(info.width, 180);
  EXPECT_FLOAT_EQ(info.height, 90);
  EXPECT_FLOAT_EQ(info.pixelsPerUnit, 100);
  ASSERT_TRUE(SpriteTable::Find("Dense", info));
  EXPECT_FLOAT_EQ(info.pixelsPerUnit, 32);
  EXPECT_FALSE(SpriteTable::Exists("Flat"));
  EXPECT_TRUE(LogContains("SpriteTable: skipping an entry"));
  EXPECT_FALSE(SpriteTable::Find("Missing", info));
  EXPECT_EQ(info.name, "Dense") << "a failed look-up leaves the output alone";
  EXPECT_TRUE(LogContains("SpriteTable: no sprite Missing"));
}

TEST_F(TextureTest, PackagedSpriteTableReads) {
  SpriteInfo info;
  ASSERT_TRUE(SpriteTable::Find("bubble_icon_AdultEat", info));
  EXPECT_FLOAT_EQ(info.width, 128);
  EXPECT_FALSE(LogContains("SpriteTable: skipping"));
}

TEST_F(TextureTest, BrokenSpriteTableListsNothingAndSaysSo) {
  // The text breaks off inside the first entry, so the table as a whole fails to parse and not
  // even "Wide" is listed.
  UseSpriteTable(R"({"sprites": [{"name": "Wide", "width": 180)");
  EXPECT_FALSE(SpriteTable::Exists("Wide"));
  EXPECT_TRUE(LogContains("SpriteTable: the sprite table"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

std::vector<uint8_t> Png(int w, int h) {
  Texture2D picture(w, h);
  // Marks the upper right corner, the pixel furthest from the origin, so finding it again shows
  // the full extent was decoded.
  picture.SetPixel(w - 1, h - 1, {9, 8, 7, 255});
  return picture.EncodeToPNG();
}

TEST_F(TextureTest, DecodingRefusesPicturesBeyondTheSideBoundAndCanDropThePixelsAtOnce) {
  std::string error;
  Texture2D bounded(2, 2);
  // One side over the bound is enough: 5 exceeds 4 although 3 fits. The bound itself is allowed,
  // so the same picture loads with 5.
  EXPECT_FALSE(bounded.LoadImage(Png(5, 3), &error, false, 4));
  EXPECT_EQ(error, "the picture is 5x3 pixels, more than 4 on a side");
  EXPECT_EQ(bounded.width(), 2);
  ASSERT_TRUE(bounded.LoadImage(Png(5, 3), &error, false, 5));
  EXPECT_EQ(bounded.GetPixel(4, 2), (Color32{9, 8, 7, 255}));

  Texture2D uploaded(2, 2);
  ASSERT_TRUE(uploaded.LoadImage(Png(4, 4), nullptr, true));
  EXPECT_EQ(uploaded.width(), 4);
  EXPECT_FALSE(uploaded.isReadable());
  EXPECT_EQ(uploaded.mipmapCount(), 1);
}

TEST_F(TextureTest, ADestroyedTextureShowsNothingAndTakesNoPicture) {
  auto texture = std::make_shared<Texture2D>(4, 4);
  texture->name = "icon";
  RawImage shown;
  shown.texture = texture;
  EXPECT_EQ(shown.mainTexture(), texture.get());
  // `shown` still shares ownership, so the object lives on; the image shows nothing because the
  // texture is marked destroyed, not because it was freed.
  texture->Destroy();
  EXPECT_TRUE(texture->isDestroyed());
  EXPECT_EQ(shown.mainTexture(), nullptr);
  std::string error;
  EXPECT_FALSE(texture->LoadImage(Png(2, 2), &error));
  // A destroyed texture is unreadable as well, but the reason names the destruction.
  EXPECT_EQ(error, "icon is destroyed");
}

}  // namespace
}  // namespace engine
