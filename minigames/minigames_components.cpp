#include "minigames/minigames_components.h"

#include "engine/content.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/coloring/coloring_controller.h"
#include "minigames/football/football_controller.h"
#include "minigames/hats/postcard_controller.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/merging/button_machine_scheme.h"
#include "minigames/merging/button_machine_start.h"
#include "minigames/merging/display_matching_scheme_list_item.h"
#include "minigames/merging/machine.h"
#include "minigames/merging/matching_hint_object.h"
#include "minigames/merging/popup_matching_hint.h"
#include "minigames/merging/popup_matching_scheme.h"
#include "minigames/trophies/football_trophies.h"
#include "minigames/trophies/signature_data.h"
#include "minigames/trophies/signature_holder.h"
#include "minigames/trophies/trophies.h"
#include "minigames/trophies/trophy_for_pop_up.h"

void RegisterMinigamesComponents() {
  engine::ComponentRegistry::Register<JumperControllerV2>("JumperControllerV2");
  engine::ComponentRegistry::Register<ColoringController>("ColoringController");
  engine::ComponentRegistry::Register<BasketballGameController>("BasketballGameController");
  engine::ComponentRegistry::Register<PostcardController>("PostcardController");
  engine::ComponentRegistry::Register<FootballController>("FootballController");
  engine::ComponentRegistry::Register<BubbleShooter::GameManager>("GameManager");
  engine::ComponentRegistry::Register<Machine>("Machine");
  engine::ComponentRegistry::Register<PopupMatchingHint>("PopupMatchingHint");
  engine::ComponentRegistry::Register<MatchingHintObject>("MatchingHintObject");
  engine::ComponentRegistry::Register<PopupMatchingScheme>("PopupMatchingScheme");
  engine::ComponentRegistry::Register<DisplayMatchingSchemeListItem>("DisplayMatchingSchemeListItem");
  engine::ComponentRegistry::Register<ButtonMachineStart>("ButtonMachineStart");
  engine::ComponentRegistry::Register<ButtonMachineScheme>("ButtonMachineScheme");
  engine::ComponentRegistry::Register<Trophies>("Trophies");
  engine::ComponentRegistry::Register<TrophyForPopUp>("TrophyForPopUp");
  engine::ComponentRegistry::Register<FootballTrophies>("FootballTrophies");
  engine::ComponentRegistry::Register<SignatureHolder>("SignatureHolder");
  engine::ComponentRegistry::Register<SignatureData>("SignatureData");
}
