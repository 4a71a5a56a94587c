#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/host.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input_feed.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "tests/scenario_support.h"
#include "toys/christmas/toy_snowman.h"

namespace {

class WinterToysScenarioTest : public engine::testing::EngineFixture {};

/// Drops the saved cat on the snowman `wanted` times: each time the snowman is free and the cat's last visit
/// ended 3.5 s ago (its cooldown is over), a finger picks the cat up, carries it over the snowman and lets go.
struct Dropper {
  enum Step { Waiting, Carrying } step = Waiting;
  int wanted = 0;
  int taken = 0;     // visits begun
  int finished = 0;  // visits ended
  double freeSince = -1;
  int frames = 0;
  engine::Vector2 finger, target;
  ToyState last = ToyState::Empty;

  void Frame() {
    World* world = World::Instance();
    engine::GameObject* go = engine::GameObject::Find("ToySnowman");
    ToySnowman* toy = go ? go->GetComponentInChildren<ToySnowman>() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    AnimalBehaviour* cat = nullptr;
    if (world)
      for (auto& c : world->animals)
        if (auto* pet = dynamic_cast<AnimalBehaviour*>(c.get()); pet && pet->animalData.type == AnimalTypes::cat) cat = pet;
    if (!world || !world->loadingCompleted || !toy || !camera || !cat) return;
    // Only the drops bring the cat: a cat landing back beside the snowman does not walk in on its own.
    if (toy->myCollider && toy->myCollider->enabled()) toy->myCollider->SetEnabled(false);
    double now = engine::Time::time();
    if (toy->state != last) {
      if (toy->state == ToyState::Equipping) ++taken;
      if (toy->state == ToyState::Empty) {
        ++finished;
        freeSince = now;
      }
      last = toy->state;
    }
    if (freeSince < 0) freeSince = now;
    switch (step) {
      case Waiting:
        if (taken >= wanted || toy->state != ToyState::Empty || now - freeSince < 3.5 || cat->State == AnimalState::InToy) break;
        {
          engine::Vector3 p = cat->transform()->position();
          engine::Vector3 s = camera->WorldToScreenPoint({p.x, p.y + 0.6f, p.z});
          engine::Vector3 foot = toy->transform()->position();
          engine::Vector3 t = camera->WorldToScreenPoint({foot.x, foot.y + 1.3f, foot.z});
          finger = {s.x, s.y};
          target = {t.x, t.y};
          engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 3, finger});
          frames = 0;
          step = Carrying;
        }
        break;
      case Carrying:
        if (++frames <= 30) {
          float k = frames / 30.0f;
          engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 3,
                                   {finger.x + (target.x - finger.x) * k, finger.y + (target.y - finger.y) * k}});
        } else if (frames > 40) {
          engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 3, target});
          step = Waiting;
          freeSince = now;
        }
        break;
    }
  }
};

std::string SavedSnowman(const std::string& dataFolder) {
  std::string text, error;
  EXPECT_TRUE(engine::Files::ReadText(dataFolder + "/files/saved_data.json", text));
  Pipwick::SavedDataParserPairs record;
  EXPECT_TRUE(Pipwick::SavedDataParserPairs::FromJson(text, record, error)) << error;
  auto pairs = record.ToDictionary();
  const std::string* v = pairs.Find(ToySnowman::SAVEDATA_KEY);
  return v ? *v : "(none)";
}

// `pawlings --seconds 45` twice with Play tapped, on a copy of the packaged content whose house shows the
// snowman near the door and a save with one grown cat: the first run drops the cat on the snowman three
// times and the snowman stands complete in the save; the second run finds it so and the fourth drop knocks
// it down.
TEST_F(WinterToysScenarioTest, ThreeDropsBuildTheSnowmanAndAFourthInTheNextRunKnocksItDown) {
  std::string content = DataFolder() + "-content";
  std::filesystem::remove_all(content);
  std::filesystem::create_directories(content);
  std::filesystem::copy(engine::Content::Root(), content, std::filesystem::copy_options::recursive);
  {
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(content + "/scenes/Game.json", text));
    nlohmann::json scene = nlohmann::json::parse(text);
    bool found = false;
    for (auto& o : scene["objects"])
      if (o.value("template", "") == "ToySnowman") {
        o["active"] = true;
        o["position"] = {4, 0.36396724, 1};
        found = true;
      }
    ASSERT_TRUE(found) << "the scene holds the snowman";
    ASSERT_TRUE(engine::Files::WriteText(content + "/scenes/Game.json", scene.dump(1)));
  }
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 45);
  o.contentFolder = content;
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    seed.Set(PetKeys::LifeStage(AnimalTypes::cat), "3");
    seed.Set(PetKeys::Number(AnimalTypes::cat), "0");
    seed.Set(PetKeys::X(AnimalTypes::cat), "-1.00");
    seed.Set(PetKeys::Z(AnimalTypes::cat), "1.00");
    seed.Set(PetKeys::FirstTimeAppear(0), "1");
    seed.Set(PetKeys::ANIMAL_ID, "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    auto dropper = std::make_shared<Dropper>();
    dropper->wanted = run == 0 ? 3 : 1;
    engine::Subscription hook = engine::Engine::postFrame().Subscribe([dropper] { dropper->Frame(); });
    EXPECT_EQ(app::Run(o, script), 0);
    engine::TaskPool::WaitIdle();
    hook.Reset();
    EXPECT_EQ(dropper->taken, dropper->wanted);
    EXPECT_EQ(dropper->finished, dropper->wanted) << "every visit ended within the run";
    std::string saved = SavedSnowman(o.dataFolder);
    if (run == 0)
      EXPECT_TRUE(std::regex_match(saved, std::regex("[0-2]\\|[0-2]\\|[0-3]"))) << saved;
    else
      EXPECT_EQ(saved, "-1|-1|-1");
  }
  std::filesystem::remove_all(o.dataFolder);
  std::filesystem::remove_all(content);
}

}  // namespace
