#include "minigames/merging/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/catalogue/animal_manager_data.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/pets/animal_behaviour.h"
#include "house/testing/house_fixture.h"
#include "house/world.h"
#include "minigames/merging/button_machine_scheme.h"
#include "minigames/merging/matching_scheme.h"
#include "minigames/merging/popup_matching_hint.h"
#include "minigames/merging/popup_matching_scheme.h"
#include "minigames/minigames_components.h"
#include "shell/input/pip_touch.h"

namespace {

using engine::GameObject;
using Pipwick::SavedData;
using State = PopupBase::PopupState;

// A catalogue of three plain kinds and four merge entries: a pair listed twice (the first wins), and a pair
// whose first entry cannot be merged.
constexpr const char* SMALL_CATALOGUE = R"({"animals": [
  {"key": "cat", "animalType": "cat"}, {"key": "unicorn", "animalType": "unicorn"}, {"key": "yak", "animalType": "yak"},
  {"key": "unicat", "animalType": "unicat", "canBeMerged": true, "animalCombination": {"type1": "cat", "type2": "unicorn"}},
  {"key": "chimera", "animalType": "chimera", "canBeMerged": true, "animalCombination": {"type1": "unicorn", "type2": "cat"}},
  {"key": "owlfox", "animalType": "owlfox", "canBeMerged": false, "animalCombination": {"type1": "cat", "type2": "yak"}},
  {"key": "mammoth", "animalType": "mammoth", "canBeMerged": true, "animalCombination": {"type1": "yak", "type2": "cat"}}]})";

using MatchingSchemeTest = house::testing::HouseFixture;

TEST_F(MatchingSchemeTest, TheFirstMergeableEntryOfThePairInEitherOrder) {
  auto catalogue = AnimalManagerData::FromJson(SMALL_CATALOGUE, "small");
  ASSERT_TRUE(catalogue && catalogue->Register());
  struct Case {
    const char* a;
    const char* b;
    AnimalTypes expected;
  };
  for (auto [a, b, expected] : std::initializer_list<Case>{{"cat", "unicorn", AnimalTypes::unicat},
                                                           {"unicorn", "cat", AnimalTypes::unicat},
                                                           {"cat", "yak", AnimalTypes::mammoth},
                                                           {"yak", "cat", AnimalTypes::mammoth},
                                                           {"unicorn", "yak", AnimalTypes::None},
                                                           {"cat", "dog", AnimalTypes::None}})
    EXPECT_EQ(MatchingScheme::TryMatch(a, b), expected) << a << " + " << b;
}

// The packaged catalogue (cat + unicorn make a unicat, unicorn + yak a magical goat, elephant + yak a
// mammoth), the packaged pets, eggs and machine, the merge scheme popup with one row (cat + unicorn), and a
// floor, in a house whose saved state the test writes first.
constexpr const char* HOUSE = R"({"objects": [
  {"template": "AnimalManager"},
  {"template": "SoundController"},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
     "gameParent": {"ref": "parent"}, "templateAnimalBaby": {"template": "AnimalBaby"}, "templateAnimal": {"template": "Animal"},
     "templateMatchingMachine": {"template": "MatchingMachine"}, "machineSchemePopup": {"ref": "scheme"}}],
   "children": [{"id": "parent", "name": "GameParent"}]},
  {"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}], "children": [
    {"id": "scheme", "name": "SchemePopup", "active": false,
     "components": [{"type": "UI.RectTransform"}, {"type": "PopupMatchingScheme", "items": [{"ref": "row"}]}],
     "children": [{"id": "row", "name": "Row", "components": [{"type": "UI.RectTransform"},
        {"type": "DisplayMatchingSchemeListItem", "spineObject1": {"ref": "s1"}, "spineObject2": {"ref": "s2"},
         "spineResult": {"ref": "s3"}, "type1": "cat", "type2": "unicorn", "result": "unicat"}],
       "children": [
        {"id": "s1", "name": "Parent1", "components": [{"type": "UI.RectTransform"}, {"type": "UI.SkeletonGraphic", "skeletonDataAsset": "Pet"}]},
        {"id": "s2", "name": "Parent2", "components": [{"type": "UI.RectTransform"}, {"type": "UI.SkeletonGraphic", "skeletonDataAsset": "Pet"}]},
        {"id": "s3", "name": "Result", "components": [{"type": "UI.RectTransform"}, {"type": "UI.SkeletonGraphic", "skeletonDataAsset": "Pet"}]}]}]}]},
  {"name": "Floor", "tag": "Bottom", "layer": "Ground",
   "components": [{"type": "BoxCollider", "size": [200, 20, 20], "center": [0, -10, 0]}]}]})";

class MachineTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    RegisterMinigamesComponents();
  }
  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
    Pipwick::GoogleAnalytics::Init();
    SavedData::SetInt("MatchingMachine", 1);
  }
  /// Saves the pets: each kind at its life stage (3 grown, 2 baby, 0 egg), numbered from 0 in order, at
  /// x −8, −6, ... and depth 1.
  static void SavePets(const std::vector<std::pair<const char*, int>>& pets) {
    int number = 0;
    for (auto [kind, stage] : pets) {
      SavedData::SetInt(kind, stage);
      SavedData::SetInt(std::string(kind) + "Number", number);
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", -8.0f + 2.0f * static_cast<float>(number));
      SavedData::SetString(std::string(kind) + "x", text);
      SavedData::SetString(std::string(kind) + "z", "1.00");
      ++number;
    }
    SavedData::SetInt("AnimalId", number);
  }
  /// Loads the house; its first frame rebuilds the room and makes the machine, the next ones start it.
  void Launch() {
    LoadScene(HOUSE, "Game");
    engine::Camera::main()->SetAspect(1.6f);
    Step(3);
    world = World::Instance();
    machine = world ? dynamic_cast<Machine*>(world->machine.get()) : nullptr;
    ASSERT_NE(machine, nullptr);
    hint = machine->matchingHintPopup.get();
    ASSERT_NE(hint, nullptr);
  }
  AnimalBehaviour* Pet(AnimalTypes kind) const {
    for (auto& pet : world->animals)
      if (auto* p = dynamic_cast<AnimalBehaviour*>(pet.get()); p && p->animalData.type == kind) return p;
    return nullptr;
  }
  /// The egg or newborn of that kind, or null.
  AnimalBabyBehaviour* Egg(AnimalTypes kind) const {
    for (auto& baby : world->newborns)
      if (auto* b = dynamic_cast<AnimalBabyBehaviour*>(baby.get()); b && b->animalData && b->animalData->type == kind) return b;
    return nullptr;
  }
  /// The pet is carried over the pod and let go there.
  void DropOnPod(AnimalBehaviour* pet, GameObject* pod) {
    ASSERT_NE(pet, nullptr);
    auto touch = std::make_shared<PipTouch>(0.0f, 0.0f, engine::Camera::main());
    engine::Vector3 at = pod->transform()->position();
    touch->pos = {at.x, at.y, 0};
    World::OnAnimalRelease(pet, touch);
  }
  /// No pet of that kind in the save.
  static void Forget(const std::string& kind) {
    for (const char* suffix : {"", "Number", "x", "z"}) SavedData::DeleteKey(kind + suffix);
  }
  static int Played(const std::string& clipPrefix) {
    const auto& h = engine::Audio::History();
    return static_cast<int>(
        std::count_if(h.begin(), h.end(), [&](const engine::PlayedSound& s) { return s.clip.rfind(clipPrefix, 0) == 0; }));
  }
  static size_t Hits(const std::string& fragment) {
    size_t n = 0;
    if (Pipwick::GoogleAnalytics::url_stack)
      for (auto& hit : *Pipwick::GoogleAnalytics::url_stack)
        if (hit.url.find(fragment) != std::string::npos) ++n;
    return n;
  }
  static bool PodTakesDrops(GameObject* pod) { return pod->GetComponent<engine::Collider2D>()->enabled(); }
  std::string MachineAnimation() const { return machine->machineSpineObj->AnimationName(); }

  World* world = nullptr;
  Machine* machine = nullptr;
  PopupMatchingHint* hint = nullptr;
};

// Only a grown pet goes into a free pod; the pair is judged once both pods hold one.
TEST_F(MachineTest, PodsTakeGrownPetsIntoFreePodsAndJudgeThePair) {
  SavePets({{"cat", 3}, {"unicorn", 3}, {"yak", 2}});
  Launch();
  engine::Audio::ClearHistory();
  DropOnPod(Pet(AnimalTypes::yak), machine->pod1Snap.get());
  EXPECT_FALSE(machine->isPod1Ocupied()) << "a baby is refused";
  DropOnPod(Pet(AnimalTypes::cat), machine->pod1Snap.get());
  ASSERT_TRUE(machine->isPod1Ocupied());
  EXPECT_EQ(machine->animal1.get(), Pet(AnimalTypes::cat));
  EXPECT_EQ(Pet(AnimalTypes::cat)->State, AnimalState::InPod);
  EXPECT_EQ(Pet(AnimalTypes::cat)->machinePod.get(), machine->pod1Snap.get());
  EXPECT_FALSE(PodTakesDrops(machine->pod1Snap.get()));
  EXPECT_EQ(machine->result, MachineResults::Waiting);
  EXPECT_EQ(Played("AnimalDrop"), 1);
  DropOnPod(Pet(AnimalTypes::unicorn), machine->pod1Snap.get());
  EXPECT_EQ(machine->animal1.get(), Pet(AnimalTypes::cat)) << "a taken pod is refused";
  DropOnPod(Pet(AnimalTypes::unicorn), machine->pod2Snap.get());
  EXPECT_EQ(machine->animal2.get(), Pet(AnimalTypes::unicorn));
  EXPECT_EQ(machine->result, MachineResults::Correct);
  EXPECT_EQ(machine->matchingResult, AnimalTypes::unicat);
  EXPECT_TRUE(machine->monitorEgg->isVisible());
  EXPECT_EQ(machine->monitorEgg->sprite, "unicat");
  EXPECT_EQ(Played("MachineApprove"), 1);
  EXPECT_EQ(MachineAnimation(), "Correct");

  // Dragged out before the start, the pet frees its pod and the monitor goes dark.
  Pet(AnimalTypes::unicorn)->SetState(AnimalState::Walking);
  Step();
  EXPECT_FALSE(machine->isPod2Ocupied());
  EXPECT_TRUE(PodTakesDrops(machine->pod2Snap.get()));
  EXPECT_FALSE(machine->monitorEgg->isVisible());
}

// A pair whose kind already lives in the house is wrong, and the start button then shows the hint instead.
TEST_F(MachineTest, APairWhoseKindLivesInTheHouseIsWrongAndDoesNotStart) {
  SavePets({{"cat", 3}, {"unicorn", 3}, {"unicat", 0}});
  Launch();
  engine::Audio::ClearHistory();
  DropOnPod(Pet(AnimalTypes::cat), machine->pod1Snap.get());
  DropOnPod(Pet(AnimalTypes::unicorn), machine->pod2Snap.get());
  EXPECT_EQ(machine->result, MachineResults::Wrong);
  EXPECT_EQ(Played("MachineNegative"), 1);
  EXPECT_EQ(Played("MachineApprove"), 0);
  EXPECT_FALSE(machine->monitorEgg->isVisible());
  EXPECT_EQ(MachineAnimation(), "Wrong");
  // The start button then brings the hint back even from its rest: the unicat is there, so it suggests the
  // magical goat of the grown unicorn.
  hint->BeginCoolDown();
  machine->BeginMatching();
  EXPECT_FALSE(machine->working());
  EXPECT_FALSE(SavedData::HasKey("MatchingMachineActive"));
  EXPECT_EQ(hint->state, State::BeginShow);
  EXPECT_EQ(hint->popupType, PopupType::OptionalHint);
  EXPECT_EQ(hint->hintObject->result->sprite, "magicalGoat");
  StepSeconds(3);
  EXPECT_EQ(Egg(AnimalTypes::unicat)->animalData->id, 2) << "only the saved egg";
  EXPECT_EQ(world->newborns.size(), 1u);
}

// A run: its saved keys while it lasts, the egg 2 s later with the next pet number, the parents out again,
// the events, and the hint resting 10 s before it suggests the next pair.
TEST_F(MachineTest, ARunSavesItsPairAndLaysTheEggTwoSecondsLater) {
  SavePets({{"cat", 3}, {"unicorn", 3}});
  Launch();
  AnimalBehaviour* cat = Pet(AnimalTypes::cat);
  AnimalBehaviour* unicorn = Pet(AnimalTypes::unicorn);
  DropOnPod(unicorn, machine->pod1Snap.get());
  DropOnPod(cat, machine->pod2Snap.get());
  ASSERT_EQ(machine->result, MachineResults::Correct);
  engine::Audio::ClearHistory();
  machine->BeginMatching();
  EXPECT_TRUE(machine->working());
  EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", -1), 1);
  EXPECT_EQ(SavedData::GetInt("MatchingAnimal1", -1), 1);
  EXPECT_EQ(SavedData::GetInt("MatchingAnimal2", -1), 0);
  EXPECT_FALSE(cat->touchableCollider->enabled());
  EXPECT_FALSE(unicorn->touchableCollider->enabled());
  EXPECT_EQ(Played("MachineClick"), 1);
  EXPECT_EQ(Played("MachineWorking"), 1);
  EXPECT_EQ(MachineAnimation(), "Processing");
  EXPECT_EQ(hint->state, State::BeginHide);

  StepSeconds(2 - FRAME);
  EXPECT_EQ(Egg(AnimalTypes::unicat), nullptr);
  Step();
  AnimalBabyBehaviour* egg = Egg(AnimalTypes::unicat);
  ASSERT_NE(egg, nullptr);
  EXPECT_EQ(egg->animalData->id, 2);
  EXPECT_EQ(egg->animalData->lifeType, AnimalLifeTypes::Egg);
  EXPECT_EQ(egg->transform()->parent(), world->gameParent());
  engine::Vector3 at = egg->transform()->position();
  EXPECT_FLOAT_EQ(at.x, -2);
  EXPECT_FLOAT_EQ(at.z, -0.5f);
  EXPECT_FLOAT_EQ(at.y, -0.5f / World::FLOOR_SLOPE);
  EXPECT_EQ(SavedData::GetInt("unicatNumber", -1), 2);
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 3);
  EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", -1), 0);
  EXPECT_EQ(SavedData::GetInt("MatchingCount", -1), 1);
  EXPECT_EQ(SavedData::GetInt("tracked UsedMatchingMachine", 0), 1);
  EXPECT_EQ(Hits("ea=Used%20Matching%20Machine&el=3"), 1u);
  EXPECT_EQ(Hits("ec=Used%20Matching%20Machine"), 1u);
  EXPECT_FALSE(machine->working());
  EXPECT_FALSE(machine->isPod1Ocupied());
  EXPECT_FALSE(machine->isPod2Ocupied());
  EXPECT_TRUE(PodTakesDrops(machine->pod1Snap.get()));
  EXPECT_TRUE(PodTakesDrops(machine->pod2Snap.get()));
  for (AnimalBehaviour* parent : {cat, unicorn}) {
    EXPECT_EQ(parent->State, AnimalState::Walking);
    EXPECT_TRUE(parent->touchableCollider->enabled());
    EXPECT_EQ(parent->machinePod.get(), nullptr);
  }
  EXPECT_FALSE(machine->monitorEgg->isVisible());

  // The hint rests for 10 s, then suggests a pair for a kind the house still lacks: the unicorn is grown,
  // the yak of the magical goat is not there at all.
  EXPECT_EQ(hint->state, State::CoolDown);
  StepSeconds(10 - 2 * FRAME);
  EXPECT_EQ(hint->state, State::CoolDown);
  StepSeconds(2 * FRAME);
  EXPECT_EQ(hint->state, State::BeginShow);
  EXPECT_EQ(hint->popupType, PopupType::OptionalHint);
  EXPECT_EQ(hint->hintObject->animal1->sprite, "unicorn_adult");
  EXPECT_EQ(hint->hintObject->animal2->sprite, "yak");
  EXPECT_EQ(hint->hintObject->result->sprite, "magicalGoat");
}

// Quitting during a run: at the next start the pets are back in the pods and the egg comes 2 s later.
TEST_F(MachineTest, ARunSavedAtQuitEndsTwoSecondsAfterTheHouseStarts) {
  SavePets({{"cat", 3}, {"unicorn", 3}});
  SavedData::SetInt("MatchingMachineActive", 1);
  SavedData::SetInt("MatchingAnimal1", 0);
  SavedData::SetInt("MatchingAnimal2", 1);
  LoadScene(HOUSE, "Game");
  engine::Camera::main()->SetAspect(1.6f);
  int frames = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        ++frames;
        World* w = World::Instance();
        for (auto& baby : w->newborns)
          if (auto* b = dynamic_cast<AnimalBabyBehaviour*>(baby.get()); b && b->animalData) return true;
        return false;
      },
      1000));
  // The room is rebuilt in the first frame and the machine starts and counts from the second: 2 s of
  // 1/64-s frames later the run ends.
  EXPECT_EQ(frames, 1 + 128);
  world = World::Instance();
  machine = dynamic_cast<Machine*>(world->machine.get());
  EXPECT_EQ(Egg(AnimalTypes::unicat)->animalData->id, 2);
  EXPECT_EQ(SavedData::GetInt("MatchingCount", -1), 1);
  EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", -1), 0);
  EXPECT_EQ(Pet(AnimalTypes::cat)->State, AnimalState::Walking);
}

TEST_F(MachineTest, ARestartedRunIsInThePodsAndLocked) {
  SavePets({{"cat", 3}, {"unicorn", 3}});
  SavedData::SetInt("MatchingMachineActive", 1);
  SavedData::SetInt("MatchingAnimal1", 0);
  SavedData::SetInt("MatchingAnimal2", 1);
  Launch();
  EXPECT_TRUE(machine->working());
  EXPECT_EQ(machine->animal1.get(), Pet(AnimalTypes::cat));
  EXPECT_EQ(machine->animal2.get(), Pet(AnimalTypes::unicorn));
  EXPECT_EQ(Pet(AnimalTypes::cat)->State, AnimalState::InPod);
  EXPECT_FALSE(Pet(AnimalTypes::cat)->touchableCollider->enabled()) << "not to be dragged out mid-run";
  EXPECT_FALSE(machine->timer->gameObject()->activeSelf()) << "no countdown to skip";
}

// A saved run that cannot end (a pet the room lacks, the same pet twice) is cleared at start, and the pet
// found walks out of its pod.
TEST_F(MachineTest, ASavedRunThatCannotEndIsClearedAtStart) {
  struct Case {
    const char* name;
    int id1, id2;
  };
  for (auto [name, id1, id2] : std::initializer_list<Case>{{"missing pet", 0, 7}, {"same pet twice", 0, 0}}) {
    SavePets({{"cat", 3}, {"unicorn", 3}});
    SavedData::SetInt("MatchingMachineActive", 1);
    SavedData::SetInt("MatchingAnimal1", id1);
    SavedData::SetInt("MatchingAnimal2", id2);
    Launch();
    EXPECT_FALSE(machine->working()) << name;
    EXPECT_FALSE(machine->isPod1Ocupied()) << name;
    EXPECT_FALSE(machine->isPod2Ocupied()) << name;
    EXPECT_TRUE(PodTakesDrops(machine->pod1Snap.get())) << name;
    EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", -1), 0) << name;
    EXPECT_NE(Pet(AnimalTypes::cat)->State, AnimalState::InPod) << name;
    EXPECT_TRUE(Pet(AnimalTypes::cat)->touchableCollider->enabled()) << name;
    EXPECT_TRUE(LogContains("Machine: the saved run (pets 0 and " + std::to_string(id2) + ") cannot be resumed; cleared"))
        << name;
  }
}

// The hint: the first full pair of grown pets stays up; otherwise a partial pair (the first kind with a
// parent owned, or a later one with both owned), each parent pictured by its stage, gone after 10 s.
TEST_F(MachineTest, TheHintShowsAFullPairOrAPartialOneForTenSeconds) {
  SavePets({{"cat", 3}, {"unicorn", 3}});
  Launch();
  StepSeconds(1);
  EXPECT_EQ(hint->state, State::Active);
  EXPECT_EQ(hint->popupType, PopupType::Hint);
  EXPECT_EQ(hint->hintObject->animal1->sprite, "cat_adult");
  EXPECT_FLOAT_EQ(hint->hintObject->animal1->transform()->localScale().x, 0.4f);
  EXPECT_EQ(hint->hintObject->animal2->sprite, "unicorn_adult");
  EXPECT_EQ(hint->hintObject->result->sprite, "unicat");
  EXPECT_EQ(MachineAnimation(), "Idle");
  StepSeconds(20);
  EXPECT_EQ(hint->state, State::Active) << "a full hint stays";

  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> pets;
    const char* sprite1;
    float scale1;
    const char* sprite2;
    float scale2;
    const char* result;
  };
  for (const auto& c : std::vector<Case>{
           // Without a cat the house lays the starter cat egg, so the cat is always owned.
           {"a yak alone: the unicat, the first with a parent owned", {{"yak", 3}}, "cat", 0.55f, "unicorn", 0.55f, "unicat"},
           {"a yak and an elephant egg: the mammoth, both parents owned", {{"yak", 3}, {"elephant", 0}}, "elephant", 0.55f,
            "yak_adult", 0.4f, "mammoth"},
           {"a yak and an elephant baby", {{"elephant", 2}, {"yak", 3}}, "elephant_baby", 0.5f, "yak_adult", 0.4f, "mammoth"}}) {
    for (const char* kind : {"cat", "unicorn", "yak", "elephant"}) Forget(kind);
    SavePets(c.pets);
    // The catalogue owner outlives the scene, as in the game; a fresh process would rebuild its list.
    AnimalManager::Instance()->ownedAnimals.clear();
    Launch();
    StepSeconds(1);
    EXPECT_EQ(hint->state, State::Active) << c.name;
    EXPECT_EQ(hint->popupType, PopupType::OptionalHint) << c.name;
    EXPECT_EQ(hint->hintObject->animal1->sprite, c.sprite1) << c.name;
    EXPECT_FLOAT_EQ(hint->hintObject->animal1->transform()->localScale().x, c.scale1) << c.name;
    EXPECT_EQ(hint->hintObject->animal2->sprite, c.sprite2) << c.name;
    EXPECT_FLOAT_EQ(hint->hintObject->animal2->transform()->localScale().x, c.scale2) << c.name;
    EXPECT_EQ(hint->hintObject->result->sprite, c.result) << c.name;
    EXPECT_EQ(MachineAnimation(), "IdleQuestionMark") << c.name;
  }
  // Shown at the start, the partial hint is up for 10 s and then shrinks away.
  float shown = hint->activeTimer;
  StepSeconds(10 - shown - FRAME);
  EXPECT_EQ(hint->state, State::Active);
  StepSeconds(2 * FRAME);
  EXPECT_EQ(hint->state, State::BeginHide);
  StepSeconds(1);
  EXPECT_EQ(hint->state, State::Inactive);
  EXPECT_TRUE(hint->gameObject()->activeSelf());
}

// With every mergeable kind in the house there is nothing to suggest: no hint, and the machine idles plainly.
TEST_F(MachineTest, WithEveryMergedKindInTheHouseNoHintShows) {
  SavePets({{"cat", 3}, {"unicorn", 3}, {"yak", 3}, {"unicat", 0}, {"tigerfox", 0}, {"chimera", 0}, {"owlfox", 0},
            {"magicalGoat", 0}, {"mammoth", 0}});
  Launch();
  StepSeconds(1);
  EXPECT_EQ(hint->state, State::Inactive);
  EXPECT_FALSE(hint->CanMatch());
  EXPECT_FALSE(hint->CanMatchOptional());
  EXPECT_EQ(MachineAnimation(), "Idle");
}

// The scheme button opens the popup with each kind drawn in its skin: white with a grown pet of that kind
// in the house, half-transparent white without one.
TEST_F(MachineTest, TheSchemePopupTintsTheKindsThatLiveInTheHouse) {
  SavePets({{"cat", 3}, {"unicorn", 2}});
  Launch();
  auto* button = engine::FindObjectOfType<ButtonMachineScheme>();
  ASSERT_NE(button, nullptr);
  engine::Audio::ClearHistory();
  button->SetClicked();
  auto* popup = dynamic_cast<PopupMatchingScheme*>(world->machineSchemePopup.get());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(world->IsTouchBlocked());
  EXPECT_EQ(Played("ButtonClick"), 1);
  auto* row = popup->items[0].get();
  EXPECT_EQ(row->spineObject1->SkinName(), "cat");
  EXPECT_EQ(row->spineObject1->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(row->spineObject2->SkinName(), "unicorn");
  EXPECT_EQ(row->spineObject2->color, (engine::Color{1, 1, 1, 0.5f})) << "a baby is not grown";
  EXPECT_EQ(row->spineResult->SkinName(), "unicat");
  EXPECT_EQ(row->spineResult->color, (engine::Color{1, 1, 1, 0.5f}));
}

}  // namespace
