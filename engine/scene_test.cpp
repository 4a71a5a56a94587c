/*
 * Exercises scenes and their content from end to end: asynchronous loading, objects kept across
 * loads, JSON content with references and templates, folder listings, broken data, transforms and
 * the content root after a reset. Two small components are registered by name so that the JSON can
 * create them. Most tests load inline text or step the engine, then inspect the resulting objects
 * or the log.
 */
#include "engine/content.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/process_state.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class Keeper : public Component {
 public:
  // The first instance claims the singleton and is kept across loads; a later copy finds it
  // claimed and destroys itself.
  void Awake() override { Singleton<Keeper>::Claim(this, true); }
};

class Holder : public Component {
 public:
  Ref<GameObject> target;
  Ref<Holder> peer;
  Prefab prefab;
  int count = 3;  // default kept when the data is silent
  float speed = 0;
  // Each Get writes its field only when the data holds a fitting value, so the initialisers above
  // serve as the defaults.
  void Load(const Values& v) override {
    v.Get("target", target);
    v.Get("peer", peer);
    v.Get("prefab", prefab);
    v.Get("count", count);
    v.Get("speed", speed);
  }
};

class SceneTest : public testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    // These strings are what "type" in the JSON must match; an unregistered name is logged and
    // skipped.
    ComponentRegistry::Register<Keeper>("Keeper");
    ComponentRegistry::Register<Holder>("Holder");
  }
};

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  auto op = SceneManager::LoadSceneAsync("Start");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  // Three steps are enough to reach 0.9, so ten show that the load stays there while activation is
  // off.
  Step(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(SceneManager::GetActiveScene().name(), "Start");
  std::string loaded;
  SceneManager::sceneLoaded().Add([&](Scene s, LoadSceneMode) { loaded = s.name(); });
  op->allowSceneActivation = true;
  // One step is enough: progress already stands at 0.9, so the operation activates at the end of
  // this very frame.
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(loaded, "Start");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndLaterSingletonCopiesDestroyThemselves) {
  const char* scene = R"({"objects": [{"name": "Root", "components": [{"type": "Keeper"}]},
                                      {"name": "Plain"}]})";
  LoadScene(scene, "One");
  Keeper* first = Singleton<Keeper>::Instance();
  ASSERT_NE(first, nullptr);
  // The second load brings its own Keeper while the first is still alive, which sets up the
  // duplicate.
  LoadScene(scene, "Two");
  Step();
  EXPECT_EQ(Singleton<Keeper>::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Keeper>()[0], first);
  int plain = 0;
  for (auto& o : Engine::State().objects)
    if (o->name() == "Plain") plain++;
  // Both scenes contain a "Plain", so a count of one means the first was unloaded and the second
  // was loaded.
  EXPECT_EQ(plain, 1) << "the first scene's other objects went with it";
  SceneManager::LoadScene("Game");
  // LoadScene by name waits for the end of the frame, so the new scene is active only after this
  // step.
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  EXPECT_EQ(Singleton<Keeper>::Instance(), first);
}

TEST_F(SceneTest, ContentSetsValuesReferencesAndTemplates) {
  // The template sets count to 7, which differs from both the class default of 3 and the placed
  // object's 9, so each check below shows where its value came from.
  Prefab::FromText("Coin", R"({"objects": [{"name": "Coin", "components": [{"type": "Holder", "count": 7}]}]})");
  LoadScene(R"({"objects": [
    {"id": "a", "name": "A", "position": [1, 2, 3], "components": [
      {"type": "Holder", "target": {"ref": "b"}, "peer": {"ref": "b"}, "prefab": {"template": "Coin"},
       "speed": 2.5}]},
    {"id": "b", "name": "B", "components": [{"type": "Holder", "speed": "fast"}],
     "children": [{"name": "Child", "position": [1, 0, 0]}]},
    {"template": "Coin", "name": "PlacedCoin", "position": [5, 0, 0],
     "components": [{"type": "Holder", "count": 9}]}]})");
  auto* a = GameObject::Find("A")->GetComponent<Holder>();
  auto* b = GameObject::Find("B")->GetComponent<Holder>();
  // "b" is defined after "a" in the data, so forward references must resolve. The same id yields
  // the object for one field and its Holder for the other, by the field's type.
  EXPECT_EQ(a->target.get(), b->gameObject());
  EXPECT_EQ(a->peer.get(), b);
  EXPECT_EQ(a->count, 3);
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(b->speed, 0) << "a value of the wrong shape keeps the default";
  EXPECT_TRUE(LogContains("Holder.speed has an unexpected value"));
  // The placed object's own component data overrides the template's 7.
  EXPECT_EQ(GameObject::Find("PlacedCoin")->GetComponent<Holder>()->count, 9);

  GameObject* coin = Content::Instantiate(a->prefab, Vector3(4, 0, 0), b->transform());
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->GetComponent<Holder>()->count, 7);
  // The position passed in is checked as a world position, with the parent given in the same call.
  EXPECT_EQ(coin->transform()->position(), Vector3(4, 0, 0));
  EXPECT_EQ(coin->transform()->parent(), b->transform());
  EXPECT_EQ(b->transform()->Find("Child")->position(), Vector3(1, 0, 0));
  // Instantiate keeps the template's name, unlike InstantiateCopy below.
  EXPECT_EQ(coin->name(), "Coin");
  // A copy's root carries the 7-character copy suffix; its children keep their names.
  GameObject* copy = Content::InstantiateCopy(Prefab::Load("Coin"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Coin(Clone)");
  EXPECT_EQ(copy->GetComponent<Holder>()->count, 7);
}

// The templates of one folder, by name, as `Prefab::Load` takes them; other files are left out, and a folder
// outside the templates lists nothing.
TEST_F(SceneTest, TheTemplatesOfAFolderAreListedInNameOrder) {
  std::string root = DataFolder() + "/content";
  ASSERT_TRUE(Files::CreateDirectory(root + "/templates/Pitches"));
  // Written out of order and with a text file among them, so the result must come from sorting and
  // filtering. The zero padding matters when sorting as text: "Level2" would come after "Level10".
  for (const char* file : {"Level02.json", "Level01.json", "notes.txt", "Level10.json"})
    ASSERT_TRUE(Files::WriteText(root + "/templates/Pitches/" + file, R"({"objects": [{"name": "L"}]})"));
  Content::SetRoot(root);
  EXPECT_EQ(Content::ListTemplates("Pitches"),
            (std::vector<std::string>{"Pitches/Level01", "Pitches/Level02", "Pitches/Level10"}));
  EXPECT_TRUE(Content::ListTemplates("../../etc").empty());
  EXPECT_TRUE(Content::ListTemplates("Missing").empty());
  EXPECT_TRUE(LogContains("Content: no template folder Missing"));
}

TEST_F(SceneTest, BrokenContentLogsAndLoadsWhatItCan) {
  // The unknown component type and the bare 42 are both bad entries, yet the object "Ok" must
  // still be created.
  LoadScene(R"({"objects": [{"name": "Ok", "components": [{"type": "NoSuchType"}]}, 42]})");
  EXPECT_NE(GameObject::Find("Ok"), nullptr);
  EXPECT_TRUE(LogContains("unknown component type NoSuchType"));
  LoadScene("{not json", "Broken");
  EXPECT_TRUE(LogContains("is not a valid content file"));
}

TEST_F(SceneTest, TransformHierarchyKeepsWorldValues) {
  auto* parent = GameObject::Create("P");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("C");
  child->transform()->SetPosition({12, 2, 0});
  child->transform()->SetParent(parent->transform(), true);
  // The world position is kept on reparenting, so the local one is derived: (12 - 10) / 2 = 1 and
  // (2 - 0) / 2 = 1.
  EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 1, 0));
  EXPECT_EQ(child->transform()->position(), Vector3(12, 2, 0));
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  Vector3 p = child->transform()->position();
  // The local (1, 1) scaled by 2 is (2, 2); turned 90 degrees about z it is (-2, 2), and adding
  // the parent's (10, 0) gives (8, 2).
  EXPECT_NEAR(p.x, 8, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3);
  // Turned 90 degrees about z, the child's up points along -x and its right along +y.
  Vector3 up = child->transform()->up();
  Vector3 right = child->transform()->right();
  EXPECT_NEAR(up.x, -1, 1e-5);
  EXPECT_NEAR(up.y, 0, 1e-5);
  EXPECT_NEAR(right.x, 0, 1e-5);
  EXPECT_NEAR(right.y, 1, 1e-5);
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // Find passes over objects that are inactive in the hierarchy, even when only a parent was
  // switched off.
  EXPECT_EQ(GameObject::Find("C"), nullptr);
}

// A content folder chosen in one run (the host's --content) is not the folder of the next fresh process.
TEST_F(SceneTest, AFreshProcessReadsTheDefaultContentFolderAgain) {
  // Read before the change, to have the default to compare with after the reset.
  std::string packaged = Content::Root();
  Content::SetRoot("/tmp/elsewhere");
  ProcessState::ResetAll();
  EXPECT_EQ(Content::Root(), packaged);
}

}  // namespace
}  // namespace engine
