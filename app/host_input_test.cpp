#include <filesystem>
#include <fstream>

#include "app/host.h"
#include "engine/content.h"
#include "engine/testing/engine_fixture.h"
#include "shell/input/button.h"
#include "shell/input/input_manager.h"

namespace app {
namespace {

// A scene of our own as scene 0: the house camera with its pan, a touch dispatcher and a touch button.
const char* SCENE = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"name": "Input", "components": [{"type": "InputManager", "gameType": "MainMap", "gameCamera": {"ref": "cam"}}]},
  {"id": "play", "name": "PlayButton", "position": [5, 3, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]},
     {"type": "Button"}, {"type": "Touchable", "touchableType": "Button", "button": {"ref": "play"}}]}]})";

class HostInputTest : public engine::testing::EngineFixture {};

TEST_F(HostInputTest, TheInputScriptDrivesTouchesThroughTheDispatcher) {
  std::string content = DataFolder() + "-content";
  std::filesystem::create_directories(content + "/scenes");
  std::ofstream(content + "/scenes/PipwickIntro.json") << SCENE;
  std::string saved = engine::Content::Root();

  std::vector<ScriptCommand> script;
  std::string error;
  // A drag of 216 pixels (two world units) to the left on the empty floor, then a tap on the button where
  // it now shows (216 pixels left of its place at the start).
  ASSERT_TRUE(ParseScript("0.1 down 0 960 540\n0.2 move 0 852 540\n0.3 move 0 744 540\n0.4 up 0 744 540\n"
                          "0.6 down 1 1284 864\n0.7 up 1 1294 860\n",
                          script, error))
      << error;
  HostOptions o;
  o.dataFolder = DataFolder() + "-host";
  o.contentFolder = content;
  o.seconds = 1;
  o.quiet = true;
  EXPECT_EQ(app::Run(o, script), 0);

  auto* cam = engine::GameObject::Find("Main Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->transform()->position().x, 2, 1e-4) << "the view moved opposite to the finger";
  auto* button = engine::GameObject::Find("PlayButton")->GetComponent<Button>();
  EXPECT_TRUE(button->clicked());
  EXPECT_TRUE(InputManager::instance()->touches.empty());

  engine::Content::SetRoot(saved);
  std::filesystem::remove_all(content);
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
}  // namespace app
