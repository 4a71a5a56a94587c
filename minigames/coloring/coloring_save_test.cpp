/*
 * Checks regions and the save camera together, from line art to the PNG on disk. Each test builds
 * a region and, for saves, a camera, steps the engine so that start code runs, then sets the size,
 * arms the save and steps past the delay. Results are read back from the file and the log.
 */
#include "minigames/coloring/coloring_save.h"

#include <initializer_list>

#include "engine/color32.h"
#include "engine/files.h"
#include "engine/render/renderer.h"
#include "engine/testing/engine_fixture.h"
#include "minigames/coloring/coloring_part.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Files;
using engine::GameObject;
using engine::Texture2D;

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLACK{0, 0, 0, 255};
constexpr Color32 WHITE{255, 255, 255, 255};

// Builds the scene pieces the tests share. Regions and cameras are wired by setting fields
// directly, so no content values are loaded.
class ColoringSaveTest : public engine::testing::EngineFixture {
 protected:
  // A region of a `width` × `height` line art, transparent but for one black pixel at `line`, under a
  // picture object at `at`.
  ColoringPart* MakeRegion(const char* name, int width, int height, engine::Vector2 line = {-1, -1},
                           engine::Vector3 at = {}) {
    auto* picture = GameObject::Create(std::string(name) + " picture");
    picture->transform()->SetPosition(at);
    auto* go = GameObject::Create(name);
    // Each region is the first child of its own picture object, so its z offset is 0 and its world
    // position is `at`.
    go->transform()->SetParent(picture->transform(), false);
    go->AddComponent<engine::MeshRenderer>();
    auto art = std::make_shared<Texture2D>(width, height);
    art->name = std::string(name) + " art";
    art->SetPixel(static_cast<int>(line.x), static_cast<int>(line.y), BLACK);
    auto* part = go->AddComponent<ColoringPart>();
    // Must be set before the first step, because start makes the colour texture only when line art
    // is present.
    part->texture = art;
    return part;
  }
  ColoringSave* MakeSaveCamera(ColoringPart* region) {
    auto* go = GameObject::Create("SaveCamera");
    // The camera goes on first: `ColoringSave` looks for one on its own object when it awakes.
    go->AddComponent<engine::Camera>();
    auto* save = go->AddComponent<ColoringSave>();
    save->drawCanvas = region;
    save->imageName = "Picture";
    return save;
  }
  std::string PicturePath(int index) const {
    return Files::PersistentDataPath() + "/Picture" + std::to_string(index) + ".png";
  }
  // False when the file is missing or cannot be decoded; `out` takes the size of the picture in
  // the file.
  bool ReadPicture(int index, Texture2D& out) const {
    std::vector<uint8_t> bytes;
    return Files::ReadBytes(PicturePath(index), bytes) && out.LoadImage(bytes);
  }
};

TEST_F(ColoringSaveTest, RegionsLayTheirSiblingsInFrontAndStartWhiteAtTheLineArtsSize) {
  ColoringPart* first = MakeRegion("Sky", 300, 200);
  auto* second = GameObject::Create("Sun");
  // Sun becomes the second child beside Sky, index 1, hence the expected z of −0.1.
  second->transform()->SetParent(first->transform()->parent(), false);
  second->AddComponent<engine::MeshRenderer>();
  auto* sun = second->AddComponent<ColoringPart>();
  sun->texture = std::make_shared<Texture2D>(50, 40);
  sun->customScale = true;
  // Differs from the (0.5, 0.4, 1) that a 50 × 40 line art would give, so an overwritten scale
  // would show.
  second->transform()->SetLocalScale({2, 2, 2});
  Step();

  EXPECT_FLOAT_EQ(first->transform()->localPosition().z, 0);
  EXPECT_FLOAT_EQ(second->transform()->localPosition().z, -0.1f);
  EXPECT_EQ(first->transform()->localScale(), engine::Vector3(3, 2, 1));
  EXPECT_EQ(second->transform()->localScale(), engine::Vector3(2, 2, 2)) << "a custom scale is kept";
  ASSERT_NE(first->rt, nullptr);
  EXPECT_EQ(first->rt->name, "Sky Render Texture");
  EXPECT_EQ(first->rt->width(), 300);
  EXPECT_EQ(first->rt->height(), 200);
  EXPECT_EQ(first->rt->depth(), 0);
  EXPECT_EQ(first->rt->pixels()->GetPixel(150, 100), WHITE);
  const auto* material = first->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial.get();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->textures.at("_ColorTex").renderTexture, first->rt);
  EXPECT_EQ(material->mainTexture, first->texture);
}

TEST_F(ColoringSaveTest, TheSaveWritesAQuarterSizePictureOfWhatTheCameraSeesAfterATenthOfASecond) {
  // Line art over the colours: point sampling keeps source pixels (2, 2) and (6, 2) of the 8 × 4 picture.
  ColoringPart* region = MakeRegion("Region", 8, 4, {6, 2}, {3, 1, 0});
  ColoringSave* save = MakeSaveCamera(region);
  int saved = 0;
  save->onSaved = [&] { ++saved; };
  Step();
  // Filled after the step, since start creates the colour texture and clears it to white.
  region->Fill(Color{1, 0, 0, 1});
  save->pictureIndex = 4;
  // Height 4 gives 4 ÷ 100 × 0.5 = 0.02, and the region's z of 0 puts the camera at −20.
  save->SetCameraSize(8, 4);
  EXPECT_EQ(save->cam->transform()->position(), engine::Vector3(3, 1, -20));
  EXPECT_FLOAT_EQ(save->cam->orthographicSize, 0.02f);
  save->CameraSetupRender();
  EXPECT_EQ(save->cam->targetTexture->name, "Coloring Save Render Texture");

  // The first wait, 0.0625 s, ends before the 0.1 s delay; the second brings the total to 0.125 s,
  // just past it.
  StepSeconds(0.0625);
  EXPECT_FALSE(Files::Exists(PicturePath(4)));
  StepSeconds(0.0625);
  EXPECT_EQ(saved, 1);
  Texture2D file(1, 1);
  ASSERT_TRUE(ReadPicture(4, file));
  EXPECT_EQ(file.width(), 2);
  EXPECT_EQ(file.height(), 1);
  // The line art is transparent at (2, 2), so the red fill shows through, and black at (6, 2),
  // where the line covers it.
  EXPECT_EQ(file.GetPixels32(), (std::vector<Color32>{RED, BLACK}));
  EXPECT_TRUE(LogContains("Saved image Picture"));
  // The camera goes on drawing in these frames, but the save is no longer armed.
  Step(5);
  EXPECT_EQ(saved, 1) << "one save per arming";
}

TEST_F(ColoringSaveTest, SavedSizesAreAQuarterInWholePixelsAndReplaceTheEarlierFile) {
  // The earlier file is 5 × 5, unlike either expected size, so a picture left unreplaced would
  // fail the checks. Index 0 is the save's default.
  Texture2D old(5, 5);
  ASSERT_TRUE(Files::WriteBytes(PicturePath(0), old.EncodeToPNG()));
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  };
  // Division drops the remainder: 1023 ÷ 4 is 255.75 and gives 255, 767 ÷ 4 is 191.75 and gives
  // 191.
  for (auto [w, h, ew, eh] : std::initializer_list<Case>{{1024, 768, 256, 192}, {1023, 767, 255, 191}}) {
    ColoringPart* region = MakeRegion("Big", w, h);
    ColoringSave* save = MakeSaveCamera(region);
    Step();
    save->SetCameraSize(w, h);
    save->CameraSetupRender();
    StepSeconds(0.125);
    Texture2D file(1, 1);
    ASSERT_TRUE(ReadPicture(0, file));
    EXPECT_EQ(file.width(), ew);
    EXPECT_EQ(file.height(), eh);
    EXPECT_EQ(file.GetPixel(ew / 2, eh / 2), WHITE);
    // Both objects go before the next round, so the next camera doesn't also see this region.
    // Destroying the parent takes the region with it.
    engine::DestroyImmediate(region->transform()->parent()->gameObject());
    engine::DestroyImmediate(save->gameObject());
  }
}

TEST_F(ColoringSaveTest, AFailedWriteKeepsTheEarlierPictureWhole) {
  Texture2D old(3, 3);
  old.Fill(RED);
  std::vector<uint8_t> earlier = old.EncodeToPNG();
  ASSERT_TRUE(Files::WriteBytes(PicturePath(2), earlier));
  ColoringPart* region = MakeRegion("Region", 8, 8);
  ColoringSave* save = MakeSaveCamera(region);
  Step();
  save->pictureIndex = 2;
  save->SetCameraSize(8, 8);
  save->CameraSetupRender();
  // The match is on part of the path, so it also catches "Picture2.png.part", the file written
  // first. The fault is set after the earlier picture is stored and lifted before the checks.
  Files::SetWriteFault([](const std::string& path) { return path.find("Picture2.png") != std::string::npos; });
  StepSeconds(0.125);
  Files::SetWriteFault(nullptr);

  std::vector<uint8_t> now;
  ASSERT_TRUE(Files::ReadBytes(PicturePath(2), now));
  // Compared byte for byte, so even a rewrite with other contents would be noticed.
  EXPECT_EQ(now, earlier);
  EXPECT_FALSE(Files::Exists(PicturePath(2) + ".part"));
  EXPECT_TRUE(LogContains("ColoringSave::ConvertToImage: could not write"));
  EXPECT_FALSE(LogContains("Saved image"));
}

}  // namespace
