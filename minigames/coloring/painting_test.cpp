/*
 * Runs the house scene against real picture files in the persistent data folder and checks which
 * paintings survive, what texture they carry and how far right the room reaches. A test first
 * writes or deletes its files and then calls Launch, because the paintings look for them while the
 * house starts. Files stay on disk between launches, so a test that launches repeatedly has to
 * reset them itself.
 */
#include "minigames/coloring/painting.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/testing/house_fixture.h"
#include "house/world.h"

namespace {

using engine::Files;

// The house with two paintings: picture 0 at x −3 and picture 5 far right at x 30.
std::string House() {
  // The orthographic size of 5 is half the view's height, the same 5 from which the second test
  // works out the room's unwidened right side.
  return R"({"objects": [
    {"template": "SceneTransitionManager"},
    {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"id": "world", "name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"},
        "paintings": [{"ref": "p0"}, {"ref": "p5"}]}]},
    {"id": "p0", "name": "Painting0", "position": [-3, 3, 5],
     "components": [{"type": "MeshRenderer"}, {"type": "Painting", "pictureIndex": 0}]},
    {"id": "p5", "name": "Painting5", "position": [30, 3, 5],
     "components": [{"type": "MeshRenderer"}, {"type": "Painting", "pictureIndex": 5}]}
  ]})";
}

class PaintingTest : public house::testing::HouseFixture {
 protected:
  // The scene names its components by type string, so "Painting" has to be registered before
  // LoadScene meets it.
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    engine::ComponentRegistry::Register<Painting>("Painting");
  }
  void SetUp() override {
    HouseFixture::SetUp();
    Pipwick::SavedData::Init();
    Pipwick::GoogleAnalytics::Init();
    // This field is static and outlives a scene, so it is set anew before each test.
    World::newPainting = -1;
  }
  // Has to build the same path as the painting does, or the test would write files that no
  // painting looks for.
  static std::string PicturePath(int index) {
    return Files::PersistentDataPath() + "/Picture" + std::to_string(index) + ".png";
  }
  static std::vector<uint8_t> Png(int w, int h) { return engine::Texture2D(w, h).EncodeToPNG(); }
  // Counts log entries, not occurrences: an entry holding the fragment twice still counts once.
  static int LogCount(const std::string& fragment) {
    int n = 0;
    for (auto& entry : engine::Log::History())
      if (entry.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
  // Steps two frames before asking for the world. The result may be null, so callers assert it
  // before use.
  World* Launch() {
    LoadScene(House(), "Game");
    Step(2);
    return World::Instance();
  }
};

TEST_F(PaintingTest, APictureFileShowsOnItsPaintingAndWidensTheRoomToIt) {
  ASSERT_TRUE(Files::WriteBytes(PicturePath(0), Png(4, 3)));
  // The two pictures differ in size, so a painting showing the other one's file would fail the
  // width and height checks below.
  ASSERT_TRUE(Files::WriteBytes(PicturePath(5), Png(8, 6)));
  World* world = Launch();
  ASSERT_NE(world, nullptr);
  auto* far = engine::GameObject::Find("Painting5");
  ASSERT_NE(far, nullptr);
  EXPECT_FALSE(far->GetComponent<Painting>()->willDestroy());
  // Painting 5 stands at x 30, so the expected side is 30 + 4 = 34.
  EXPECT_FLOAT_EQ(world->roomWidthRight(), 34) << "the room reaches 4 past its farthest painting";
  const auto& material = far->GetComponent<engine::MeshRenderer>()->material();
  ASSERT_NE(material.mainTexture, nullptr);
  EXPECT_EQ(material.mainTexture->name, "(runtime) Loaded painting5");
  EXPECT_EQ(material.mainTexture->width(), 8);
  EXPECT_EQ(material.mainTexture->height(), 6);
  EXPECT_FALSE(material.mainTexture->isReadable());
  EXPECT_EQ(material.mainTexture->mipmapCount(), 1);
}

TEST_F(PaintingTest, AMissingBrokenOrTruncatedFileRemovesOnlyThatPainting) {
  std::vector<uint8_t> good = Png(16, 16);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file
    bool logged;
  };
  for (const auto& [name, bytes, logged] : std::initializer_list<Case>{
           {"missing", {}, false},
           {"broken", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, true},
           {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), true},
       }) {
    // The history is cleared in each round, so the count at the end covers this launch alone.
    engine::Log::ClearHistory();
    // Removes what an earlier round left; otherwise the missing case could find a file.
    Files::Delete(PicturePath(5));
    // Picture 0 is valid in every round, which shows that a failure of picture 5 leaves its
    // neighbour alone.
    ASSERT_TRUE(Files::WriteBytes(PicturePath(0), Png(4, 3)));
    if (!bytes.empty()) {
      ASSERT_TRUE(Files::WriteBytes(PicturePath(5), bytes));
    }
    World* world = Launch();
    ASSERT_NE(world, nullptr) << name;
    EXPECT_EQ(engine::GameObject::Find("Painting5"), nullptr) << name;
    auto* kept = engine::GameObject::Find("Painting0");
    ASSERT_NE(kept, nullptr) << name;
    EXPECT_NE(kept->GetComponent<engine::MeshRenderer>()->material().mainTexture, nullptr) << name;
    // The room's right side is the view's alone (half the view's width − 3, then 4 more), not widened to x 30.
    const float halfView = 5.0f * static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // On a screen twice as wide as high, halfView is 10 and the expected side is 10 − 3 + 4 = 11,
    // far short of the 34 that a kept painting gives.
    EXPECT_FLOAT_EQ(world->roomWidthRight(), halfView - 3 + 4) << name;
    // A missing file is an ordinary state and stays silent, while unreadable bytes are logged
    // exactly once.
    EXPECT_EQ(LogCount("Painting::InitPainting: /Picture5.png is no readable picture"), logged ? 1 : 0) << name;
  }
}

}  // namespace
