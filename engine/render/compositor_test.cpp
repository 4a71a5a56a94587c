/*
 * Checks the compositor on a tiny 4 × 2 target whose pixels are one world unit wide, so the
 * expected rows can be worked out by hand. The fixture's helpers build a camera over a blue
 * background and single-colour quads; the tests draw either directly with Render or through engine
 * frames with Step, then compare target pixels. Tests that loop over cases destroy their scene
 * after each one, since a leftover renderer would show in the next picture.
 */
#include "engine/render/compositor.h"

#include <filesystem>
#include <initializer_list>

#include "engine/camera/camera.h"
#include "engine/color32.h"
#include "engine/content.h"
#include "engine/files.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_table.h"
#include "engine/render/texture.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 HALF_GREEN{0, 255, 0, 128};
// Red keeps 255 × 127/255 = 127 and green adds 255 × 128/255 = 128.
constexpr Color32 GREEN_OVER_RED{127, 128, 0, 255};  // 128/255 green over opaque red

// Counts the draws of the camera it sits beside.
class DrawCounter : public Component, public ICameraRenderHandler {
 public:
  int pre = 0, post = 0;
  void OnPreRender() override { ++pre; }
  void OnPostRender() override { ++post; }
};

class CompositorTest : public testing::EngineFixture {
 protected:
  // A camera 10 units in front of the z = 0 plane, looking at it, with a 4 × 2 target filled blue: one
  // pixel per world unit, the view running from (−2, −1) to (2, 1).
  Camera* MakeCamera(bool enabled = false) {
    // The camera is disabled by default, so only an explicit Render draws it and frames add
    // nothing.
    auto* go = GameObject::Create("Cam");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    // This is half the view height: 2 units high, and 4 wide by the target's 4:2 aspect.
    cam->orthographicSize = 1;
    cam->SetEnabled(enabled);
    cam->targetTexture = std::make_shared<RenderTexture>(4, 2, 0, RenderTextureFormat::ARGB32);
    cam->targetTexture->Clear(Color{0, 0, 1, 1});
    return cam;
  }
  // A quad of `size` world units at `pos` showing a one-pixel picture of `color`.
  MeshRenderer* MakeQuad(Vector3 pos, Vector2 size, Color32 color, int order = 0) {
    auto* go = GameObject::Create("Quad");
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale({size.x, size.y, 1});
    auto* r = go->AddComponent<MeshRenderer>();
    r->sortingOrder = order;
    auto picture = std::make_shared<Texture2D>(1, 1);
    picture->SetPixel(0, 0, color);
    r->sharedMaterial = std::make_shared<Material>();
    r->sharedMaterial->SetTexture("_MainTex", std::shared_ptr<const Texture2D>(picture));
    return r;
  }
  // Row 0 is the bottom one, with pixel centres at world y = -0.5.
  static std::vector<Color32> Row(Camera* cam, int y) {
    std::vector<Color32> row;
    for (int x = 0; x < 4; ++x) row.push_back(cam->targetTexture->pixels()->GetPixel(x, y));
    return row;
  }
};

TEST_F(CompositorTest, AQuadCoversThePixelsWhoseCentresItHoldsWithoutClearingTheRest) {
  Camera* cam = MakeCamera();
  MakeQuad({0, 0, 0}, {2, 2}, RED);
  cam->Render();
  // Pixel centres lie at x = -1.5, -0.5, 0.5 and 1.5; the quad spans -1 to 1 and so holds the
  // middle two. The outer pixels keep the blue fill, as drawing clears nothing.
  for (int y : {0, 1}) EXPECT_EQ(Row(cam, y), (std::vector<Color32>{BLUE, RED, RED, BLUE})) << y;
}

TEST_F(CompositorTest, OrderIsSortingOrderThenNearerOnTopAndBlendsByAlpha) {
  struct Case {
    const char* name;
    float greenZ, redZ;
    int greenOrder, redOrder;
    Color32 expected;
  };
  // The camera looks along +z from z = -10, so z = -1 is nearer than 0. In the last case red is
  // nearer, but green's higher sortingOrder still puts it on top.
  for (auto [name, greenZ, redZ, greenOrder, redOrder, expected] : std::initializer_list<Case>{
           {"green nearer", -1, 0, 0, 0, GREEN_OVER_RED},
           {"red nearer", 0, -1, 0, 0, RED},
           {"green ordered higher though farther", 0, -1, 1, 0, GREEN_OVER_RED},
       }) {
    Camera* cam = MakeCamera();
    auto* green = MakeQuad({0, 0, greenZ}, {4, 2}, HALF_GREEN, greenOrder);
    auto* red = MakeQuad({0, 0, redZ}, {4, 2}, RED, redOrder);
    cam->Render();
    // Both quads cover the whole target, so one pixel is enough to judge the order.
    EXPECT_EQ(cam->targetTexture->pixels()->GetPixel(0, 0), expected) << name;
    for (auto* go : {cam->gameObject(), green->gameObject(), red->gameObject()}) DestroyImmediate(go);
  }
}

TEST_F(CompositorTest, EnabledCamerasDrawEveryFrameAndStrokesAccumulate) {
  Camera* cam = MakeCamera(true);
  auto* counter = cam->gameObject()->AddComponent<DrawCounter>();
  // Covers just the bottom left pixel, whose centre is (-1.5, -0.5).
  auto* stamp = MakeQuad({-1.5f, -0.5f, 0}, {1, 1}, RED);
  Step();
  stamp->transform()->SetPosition({1.5f, -0.5f, 0});
  Step();
  // The first stamp survives the second frame because the target is not cleared between draws.
  EXPECT_EQ(Row(cam, 0), (std::vector<Color32>{RED, BLUE, BLUE, RED}));
  EXPECT_EQ(counter->pre, 2);
  EXPECT_EQ(counter->post, 2);

  cam->SetEnabled(false);
  // Three frames with the camera disabled must leave the counters alone, while the direct Render
  // below still draws and calls both handlers.
  Step(3);
  EXPECT_EQ(counter->pre, 2);
  cam->Render();
  EXPECT_EQ(counter->pre, 3);
  EXPECT_EQ(counter->post, 3);
}

TEST_F(CompositorTest, TheCullingMaskLeavesOtherLayersOutAndHiddenRenderersDrawNothing) {
  Camera* cam = MakeCamera();
  cam->cullingMask = 1 << 5;
  // The three quads fill columns 0, 1 and 2. The second fails only by its layer and the third only
  // by being disabled, so each rule is tested by itself.
  auto* seen = MakeQuad({-1.5f, 0, 0}, {1, 2}, RED);
  seen->gameObject()->SetLayer(5);
  MakeQuad({-0.5f, 0, 0}, {1, 2}, RED);  // layer 0
  auto* hidden = MakeQuad({0.5f, 0, 0}, {1, 2}, RED);
  hidden->gameObject()->SetLayer(5);
  hidden->SetEnabled(false);
  cam->Render();
  EXPECT_EQ(Row(cam, 1), (std::vector<Color32>{RED, BLUE, BLUE, BLUE}));
}

TEST_F(CompositorTest, ColourTextureLiesUnderTheMainTextureAndRenderTexturesShowTheirPixels) {
  Camera* cam = MakeCamera();
  // The 2-pixel-wide colour texture is stretched over 4 pixels, so each of its texels covers two
  // columns. Half green over white gives 127, 128 + 127 = 255 and 127.
  auto* region = MakeQuad({0, 0, 0}, {4, 2}, HALF_GREEN);
  auto colours = std::make_shared<RenderTexture>(2, 1, 0, RenderTextureFormat::ARGB32);
  colours->Clear(Color{1, 0, 0, 1});
  colours->pixels()->SetPixel(1, 0, {255, 255, 255, 255});
  region->sharedMaterial->SetTexture("_ColorTex", colours);
  cam->Render();
  EXPECT_EQ(Row(cam, 0), (std::vector<Color32>{GREEN_OVER_RED, GREEN_OVER_RED, {127, 255, 127, 255}, {127, 255, 127, 255}}));

  // Reading back what the camera drew.
  RenderTexture::SetActive(cam->targetTexture);
  Texture2D copy(3, 1);
  // Asks for three columns from x = 2, but the target ends after column 3, so two pixels arrive,
  // written from x = 1 on. Pixel 0 of the copy stays as it was created.
  ASSERT_TRUE(copy.ReadPixels({2, 0, 3, 1}, 1, 0));
  EXPECT_EQ(copy.GetPixels32(), (std::vector<Color32>{{}, {127, 255, 127, 255}, {127, 255, 127, 255}}));
  RenderTexture::SetActive(nullptr);
  EXPECT_FALSE(copy.ReadPixels({0, 0, 1, 1}, 0, 0));
  EXPECT_TRUE(LogContains("Texture2D::ReadPixels: no render texture is active"));
}

TEST_F(CompositorTest, SpritesDrawTheirPackagedPictureAtTheirTableSizeTintedAndMirrored) {
  // The content root is shared by the whole process, so it is put back at the end for later tests.
  std::string saved = Content::Root();
  std::string root = DataFolder() + "/content";
  std::filesystem::create_directories(root + "/sprites");
  // Pair's table size (4 × 4) differs on purpose from its 2 × 1 picture: the quad must take its
  // size from the table, 4 / 2 = 2 units, and stretch the picture over it.
  ASSERT_TRUE(Files::WriteText(root + "/sprites.json",
                               R"({"sprites": [{"name": "Pair", "width": 4, "height": 4, "pixelsPerUnit": 2},
                                               {"name": "Broken", "width": 1, "height": 1}]})"));
  Texture2D pair(2, 1);
  pair.SetPixel(0, 0, RED);
  pair.SetPixel(1, 0, {255, 255, 255, 255});
  ASSERT_TRUE(Files::WriteBytes(root + "/sprites/Pair.png", pair.EncodeToPNG()));
  // Three bytes are not a PNG, so decoding fails; the sprite must be skipped with a log entry and
  // the rest still drawn.
  ASSERT_TRUE(Files::WriteBytes(root + "/sprites/Broken.png", {1, 2, 3}));
  Content::SetRoot(root);

  struct Case {
    bool flipX;
    Color tint;
    std::vector<Color32> expected;
  };
  // In the second case mirroring puts the white texel on the left, where the green tint turns it
  // green; the red texel, with no green in it, becomes black.
  for (const auto& [flipX, tint, expected] : std::initializer_list<Case>{
           {false, Color::white(), {BLUE, RED, {255, 255, 255, 255}, BLUE}},
           {true, Color{0, 1, 0, 1}, {BLUE, {0, 255, 0, 255}, {0, 0, 0, 255}, BLUE}},
       }) {
    Camera* cam = MakeCamera();
    auto* go = GameObject::Create("Sprite");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = "Pair";  // 2 × 2 world units
    sprite->flipX = flipX;
    sprite->color = tint;
    // Sits at the origin like the good sprite, so anything it drew would spoil the expected rows.
    auto* broken = GameObject::Create("Broken")->AddComponent<SpriteRenderer>();
    broken->sprite = "Broken";
    cam->Render();
    EXPECT_EQ(Row(cam, 0), expected) << flipX;
    EXPECT_EQ(Row(cam, 1), Row(cam, 0)) << flipX;
    for (auto* o : {cam->gameObject(), go, broken->gameObject()}) DestroyImmediate(o);
  }
  EXPECT_TRUE(LogContains("SpriteTable: no picture for Broken at sprites/Broken.png"));
  Content::SetRoot(saved);
}

}  // namespace
}  // namespace engine
