/*
 * Checks the hat file's life against real files in the persistent data folder: absent, written,
 * loaded, deleted, and present but undecodable. The tests write the files themselves, and the
 * broken-file test counts log lines to pin down how often a failure is reported.
 */
#include "house/pets/pet_hat.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/log.h"
#include "house/testing/house_fixture.h"

namespace {

class PetHatTest : public house::testing::HouseFixture {
 protected:
  static std::vector<uint8_t> Png(int w, int h) {
    engine::Texture2D picture(w, h);
    picture.SetPixel(0, 0, {10, 20, 30, 255});
    return picture.EncodeToPNG();
  }
  // Counts log entries containing `fragment`, so a test can leave out the decoder's own error text
  // that follows in brackets.
  static int Lines(const std::string& fragment) {
    int n = 0;
    for (auto& e : engine::Log::History())
      if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(PetHatTest, HatFileBecomesANamedTextureAndGoesWhenDeleted) {
  const std::string path = engine::Files::PersistentDataPath() + "/Hatcat.png";
  EXPECT_EQ(PetHat::FilePath(AnimalTypes::cat), path);
  EXPECT_FALSE(PetHat::Exists(AnimalTypes::cat));
  EXPECT_EQ(PetHat::Load(AnimalTypes::cat), nullptr);

  // Unequal sides make swapped width and height show up, and both differ from the 2 × 2 texture
  // that `Load` starts with.
  ASSERT_TRUE(engine::Files::WriteBytes(path, Png(64, 32)));
  EXPECT_TRUE(PetHat::Exists(AnimalTypes::cat));
  auto texture = PetHat::Load(AnimalTypes::cat);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->name, "(runtime) Loaded hat cat");
  EXPECT_EQ(texture->width(), 64);
  EXPECT_EQ(texture->height(), 32);
  EXPECT_FALSE(texture->isReadable()) << "the pixel copy is released";

  PetHat::Delete(AnimalTypes::cat);
  EXPECT_FALSE(engine::Files::Exists(path));
  PetHat::Delete(AnimalTypes::cat);  // a missing file is skipped
  EXPECT_EQ(PetHat::FilePath(AnimalTypes::None), "");
}

TEST_F(PetHatTest, BrokenHatFileShowsNoHatWarnsOnceAndStays) {
  const std::string path = engine::Files::PersistentDataPath() + "/Hatcow.png";
  // The file exists and can be read, so `Load` gets past its first two exits and fails at the
  // decoding.
  ASSERT_TRUE(engine::Files::WriteText(path, "this is no picture"));
  EXPECT_EQ(PetHat::Load(AnimalTypes::cow), nullptr);
  EXPECT_EQ(Lines("PetHat::Load: the hat of cow is no PNG picture"), 1);
  EXPECT_EQ(Lines("Texture2D::LoadImage"), 0) << "one warning only";
  EXPECT_TRUE(engine::Files::Exists(path));
}

}  // namespace
