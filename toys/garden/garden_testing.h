#pragma once

#include <string>

#include "engine/content.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "foundation/saved_data.h"
#include "house/ui/canvas_references.h"
#include "house/ui/popup_controller.h"
#include "shell/input/input_manager.h"
#include "toys/garden/garden_toy.h"
#include "toys/garden/seed_window.h"
#include "toys/garden/vegetables_controller.h"
#include "toys/testing/toy_fixture.h"

namespace toys::testing {

/// The toys' house with the garden's parts: the house canvas with the packaged garden popup (its seed
/// window) and the packaged speed-up popup template, the packaged vegetable stock, and the packaged bed
/// made on demand at x 4 (after the test has seeded the save store). Frames of 1/8 s step long growth fast.
class GardenFixture : public ToyFixture {
 protected:
  static constexpr double COARSE = 0.125;
  static constexpr float BED_X = 4;

  void SetUp() override {
    ToyFixture::SetUp();
    Instantiate(R"({"objects": [{"id": "canvas", "name": "HouseCanvas", "components": [{"type": "UI.Canvas"},
        {"type": "UI.GraphicRaycaster"}, {"type": "UI.RectTransform"},
        {"type": "CanvasReferences", "gardenPopup": {"ref": "gardenPopup"},
         "templatesPopup": [{"template": "HousePopups/MatchingMachinePopup"}, {"template": "HousePopups/AdToSkipMatchingPopup"},
                            {"template": "HousePopups/AdSkipEggHatchingPopup"}, {"template": "HousePopups/BonusCoinsPopup"},
                            {"template": "HousePopups/WatchAdGetCoinsPopup"}, {"template": "HousePopups/AdSkipPlantGrowingPopup"}]}],
      "children": [{"template": "HousePopups/GardenPopup", "id": "gardenPopup", "active": false}]}]})",
                "HouseCanvas");
    engine::Content::Instantiate(engine::Prefab::Load("VegetablesController"));
    canvas = CanvasReferences::Instance();
    // Touches reach the interface (the vegetable bar) through the house canvas's raycaster.
    Instantiate(R"({"objects": [{"name": "EventSystem", "components": [{"type": "UI.EventSystem"}]}]})", "EventSystem");
    if (auto* input = engine::FindObjectOfType<InputManager>()) {
      input->canvas = canvas->gameObject();
      input->Start();
    }
    window = canvas->gardenPopup->gameObject()->GetComponentInChildren<GardenSeedWindow>(true);
    stock = VegetablesController::Instance();
  }

  /// The packaged bed at x `BED_X`, loaded from the save store as it stands.
  ToyGarden* MakeBed() {
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("ToyGarden"), engine::Vector3{BED_X, 0, 0});
    bed = go ? go->GetComponent<ToyGarden>() : nullptr;
    return bed;
  }
  /// A tap on the bed's touch area.
  void TapBed() { Tap({BED_X, 0.8f, 0}); }
  bool PopupOpen() const { return canvas->gardenPopup->gameObject()->activeSelf(); }
  GardenSeedPack* Pack(GardenPlantType plant) const {
    return window->seedPacks[static_cast<size_t>(plant)].get();
  }
  /// Presses the pack's button as a finger would.
  void Choose(GardenPlantType plant) { Pack(plant)->button->Press(); }
  static std::string Saved(const std::string& key) { return Pipwick::SavedData::GetString(key, "<none>"); }
  static bool Showing(const engine::Ref<MindBubble>& bubble) { return bubble && bubble->IsShowing(); }
  float Alpha(int group, int index) const { return bed->renderers[static_cast<size_t>(group)][index]->color.a; }

  CanvasReferences* canvas = nullptr;
  GardenSeedWindow* window = nullptr;
  VegetablesController* stock = nullptr;
  ToyGarden* bed = nullptr;
};

}  // namespace toys::testing
