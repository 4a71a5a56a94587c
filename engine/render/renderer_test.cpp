/*
 * Tests mesh derivation, renderer visibility, material sharing and line points. The mesh tests
 * build a quad in code; the others write a small scene as JSON, let the fixture instantiate it and
 * look at the resulting components. Materials are looked up by name in process-wide state, so a
 * test can compare pointers from `Material::Shared` with what content loading stored. Tests that
 * count warnings clear the log history before they load.
 */
#include "engine/render/renderer.h"

#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"

#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

// Reads a list of materials to pick from, as a component of the game would.
class MaterialChoice : public Component {
 public:
  // Starts with one known material, so a test can tell a list that was left alone from one that
  // was cleared.
  std::vector<std::shared_ptr<Material>> mats{Material::Shared("Kept")};
  bool read = false;
  void Load(const Values& v) override { read = ReadMaterials(v, "mats", mats); }
};

class RendererTest : public testing::EngineFixture {
 protected:
  // Adds the test component to the fixture's own registrations, so that a scene can name it as a
  // type.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    ComponentRegistry::Register<MaterialChoice>("MaterialChoice");
  }
};

// A unit quad in the x-y plane facing the camera (-z), texture coordinates along x and y.
Mesh Quad() {
  Mesh m;
  m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  m.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // The order gives the facing: for 0, 1, 2 the edges are (0, 1, 0) and (1, 1, 0), and their cross
  // product is (0, 0, -1).
  m.triangles = {0, 1, 2, 2, 3, 0};
  return m;
}

TEST_F(RendererTest, MeshDerivesBoundsNormalsAndTangents) {
  Mesh m = Quad();
  m.RecalculateBounds();
  EXPECT_EQ(m.bounds.center, Vector3(0.5f, 0.5f, 0));
  EXPECT_EQ(m.bounds.size, Vector3(1, 1, 0));
  m.RecalculateNormals();
  ASSERT_EQ(m.normals.size(), 4u);
  // Vertices 0 and 2 belong to both triangles and sum to (0, 0, -2) before normalising; the other
  // two sum to (0, 0, -1). All four must end at length 1.
  for (auto n : m.normals) EXPECT_EQ(n, Vector3(0, 0, -1));
  m.RecalculateTangents();
  ASSERT_EQ(m.tangents.size(), 4u);
  for (auto t : m.tangents) EXPECT_EQ(t.direction, Vector3(1, 0, 0));
}

TEST_F(RendererTest, AMeshWithABadIndexDerivesNothing) {
  Mesh m = Quad();
  // The count is still a multiple of three, so only the index 7, beyond the four vertices, makes
  // the mesh invalid.
  m.triangles = {0, 1, 7};
  EXPECT_FALSE(m.IsValid());
  m.RecalculateNormals();
  for (auto n : m.normals) EXPECT_EQ(n, Vector3::zero());
}

TEST_F(RendererTest, ARendererDrawsWhileEnabledOnAnActiveObject) {
  GameObject* go = Instantiate(R"({"objects": [{"name": "Shadow", "components": [
      {"type": "SpriteRenderer", "sprite": "shadow", "sortingOrder": 3}]}]})");
  auto* sprite = go->GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite, "shadow");
  EXPECT_EQ(sprite->sortingOrder, 3);
  EXPECT_TRUE(sprite->isVisible());
  sprite->SetEnabled(false);
  EXPECT_FALSE(sprite->isVisible());
  // Enabled again first, so that the next false can come only from the inactive object.
  sprite->SetEnabled(true);
  go->SetActive(false);
  EXPECT_FALSE(sprite->isVisible());
}

// Two renderers configured with one material share it; `material()` gives one its own copy, after which
// changes to either no longer reach the other.
TEST_F(RendererTest, RenderersShareAMaterialByNameUntilOneTakesItsOwnCopy) {
  // Floor's object form writes the texture and scale into the shared "Tiles"; Strip gives only the
  // name and must see the same values.
  GameObject* go = Instantiate(R"({"objects": [{"name": "Room", "children": [
      {"name": "Floor", "components": [{"type": "MeshRenderer",
          "material": {"name": "Tiles", "mainTexture": "floor_tiles", "mainTextureScale": [2, 1]}}]},
      {"name": "Strip", "components": [{"type": "MeshRenderer", "material": "Tiles"}]}]}]})");
  auto* floor = go->transform()->Find("Floor")->gameObject()->GetComponent<MeshRenderer>();
  auto* strip = go->transform()->Find("Strip")->gameObject()->GetComponent<MeshRenderer>();
  ASSERT_TRUE(floor && strip && floor->sharedMaterial);
  EXPECT_EQ(floor->sharedMaterial, strip->sharedMaterial);
  EXPECT_EQ(strip->sharedMaterial->mainTextureName, "floor_tiles");
  EXPECT_EQ(strip->sharedMaterial->mainTextureScale, Vector2(2, 1));

  floor->sharedMaterial->mainTextureScale = {6, 1};
  EXPECT_EQ(strip->sharedMaterial->mainTextureScale, Vector2(6, 1)) << "a shared change shows on both";

  // The first call splits Strip off while the shared scale is (6, 1), and the write then lands on
  // the copy.
  strip->material().mainTextureScale = {3, 3};
  EXPECT_EQ(strip->material().mainTextureScale, Vector2(3, 3));
  EXPECT_EQ(floor->sharedMaterial->mainTextureScale, Vector2(6, 1)) << "the copy's change stays on its renderer";
  EXPECT_EQ(strip->material().mainTextureName, "floor_tiles") << "the copy starts from the shared values";
  // The split replaced Strip's pointer only; the name still leads to the instance that Floor
  // holds.
  EXPECT_EQ(Material::Shared("Tiles"), floor->sharedMaterial);

  // Added from code, so no content has set a material on it.
  auto* bare = go->AddComponent<SpriteRenderer>();
  EXPECT_EQ(bare->sharedMaterial, nullptr);
  EXPECT_EQ(bare->material().mainTextureScale, Vector2(1, 1)) << "no material: a fresh one";
}

TEST_F(RendererTest, AListOfMaterialsInContentSharesThemWithTheRenderersThatNameThem) {
  // The history must hold only this scene's lines, since the test expects exactly one below.
  Log::ClearHistory();
  GameObject* go = Instantiate(R"({"objects": [{"name": "Ball", "components": [{"type": "MeshRenderer", "material": "BallRed"},
      {"type": "MaterialChoice", "mats": ["BallRed", {"name": "BallBlue", "mainTexture": "ball_blue"}, 7]}]}]})");
  auto* choice = go->GetComponent<MaterialChoice>();
  EXPECT_TRUE(choice->read);
  ASSERT_EQ(choice->mats.size(), 2u) << "the entry 7 is left out";
  // Pointer equality: the list entry and the renderer's material are one object, not two with
  // equal values.
  EXPECT_EQ(choice->mats[0], go->GetComponent<MeshRenderer>()->sharedMaterial);
  EXPECT_EQ(choice->mats[1], Material::Shared("BallBlue"));
  EXPECT_EQ(choice->mats[1]->mainTextureName, "ball_blue");
  ASSERT_EQ(Log::History().size(), 1u);
  EXPECT_EQ(Log::History()[0].text, "Content: mats entry has an unexpected value: 7");

  // Handing one to a renderer: it draws with the shared one.
  auto* renderer = go->GetComponent<MeshRenderer>();
  renderer->sharedMaterial = choice->mats[1];
  // The renderer has not called `material()` before, so this copies the material just assigned,
  // not the "BallRed" it was loaded with.
  EXPECT_EQ(renderer->material().mainTextureName, "ball_blue");

  // Content that must leave the list as it was; an empty `warning` means that nothing is logged.
  struct Case {
    const char* content;
    const char* warning;
  };
  for (auto [content, warning] : std::initializer_list<Case>{
           {R"({"type": "MaterialChoice"})", ""},
           {R"({"type": "MaterialChoice", "mats": "BallRed"})", "Content: mats is not a list of materials: \"BallRed\""}}) {
    Log::ClearHistory();
    GameObject* other = Instantiate(std::string(R"({"objects": [{"name": "Other", "components": [)") + content + "]}]}");
    auto* kept = other->GetComponent<MaterialChoice>();
    EXPECT_FALSE(kept->read) << content;
    // Both failures return before the list is cleared, so the initial "Kept" entry is still there.
    EXPECT_EQ(kept->mats, std::vector<std::shared_ptr<Material>>{Material::Shared("Kept")}) << content;
    // With no log line this is an empty string, which lets one comparison serve both cases.
    std::string logged = Log::History().empty() ? "" : Log::History()[0].text;
    EXPECT_EQ(logged, warning) << content;
  }
}

TEST_F(RendererTest, ALineKeepsItsPointsInLocalSpaceAndReadsThemInTheWorldThroughItsObject) {
  // Offset and uneven scale make local and world values differ, so a mix-up of the two would show.
  LoadScene(R"({"objects": [{"name": "Band", "position": [2, 1, 0], "scale": [2, 2, 1], "components": [{"type": "LineRenderer",
      "positions": [[0, 0, 0], [1, 0.5, -1]], "startWidth": 0.35, "endWidth": 0.2}]}]})");
  auto* line = GameObject::Find("Band")->GetComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_FLOAT_EQ(line->startWidth, 0.35f);
  EXPECT_EQ(line->GetPosition(1), (Vector3{1, 0.5f, -1}));
  // Scaled, then moved: (1 * 2 + 2, 0.5 * 2 + 1, -1 * 1 + 0) = (4, 2, -1).
  EXPECT_EQ(line->GetWorldPosition(1), (Vector3{4, 2, -1}));
  line->SetPosition(1, {0, -1, 0});
  line->SetPosition(2, {9, 9, 9});  // outside the list: ignored
  EXPECT_EQ(line->positions(), (std::vector<Vector3>{{0, 0, 0}, {0, -1, 0}}));
  EXPECT_EQ(line->GetPosition(5), Vector3{});
  line->useWorldSpace = true;
  // In world space the point is returned as stored; through the object it would have been (2, -1,
  // 0).
  EXPECT_EQ(line->GetWorldPosition(1), (Vector3{0, -1, 0}));
  line->SetPositionCount(3);
  // The added point is zero, which also shows that the ignored write to index 2 was not kept for
  // later.
  EXPECT_EQ(line->GetPosition(2), Vector3{});
}

}  // namespace
}  // namespace engine
