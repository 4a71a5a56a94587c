#include "minigames/minigames_components.h"

#include "engine/content.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/bubble_shooter/bubble.h"
#include "minigames/bubble_shooter/bubble_generator.h"
#include "minigames/bubble_shooter/bubble_supply.h"
#include "minigames/bubble_shooter/cannon.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/bubble_shooter/progress_bar.h"
#include "minigames/bubble_shooter/spinning_wheel.h"
#include "minigames/coloring/coloring_controller.h"
#include "minigames/football/football_controller.h"
#include "minigames/hats/postcard_controller.h"
#include "minigames/jumper/jumper_controller_v2.h"

void RegisterMinigamesComponents() {
  engine::ComponentRegistry::Register<JumperControllerV2>("JumperControllerV2");
  engine::ComponentRegistry::Register<ColoringController>("ColoringController");
  engine::ComponentRegistry::Register<BasketballGameController>("BasketballGameController");
  engine::ComponentRegistry::Register<PostcardController>("PostcardController");
  engine::ComponentRegistry::Register<FootballController>("FootballController");
  engine::ComponentRegistry::Register<BubbleShooter::GameManager>("GameManager");
  engine::ComponentRegistry::Register<BubbleShooter::Bubble>("Bubble");
  engine::ComponentRegistry::Register<BubbleShooter::BubbleGenerator>("BubbleGenerator");
  engine::ComponentRegistry::Register<BubbleShooter::Cannon>("Cannon");
  engine::ComponentRegistry::Register<BubbleShooter::BubbleSupply>("BubbleSupply");
  engine::ComponentRegistry::Register<BubbleShooter::ProgressBar>("BubbleShooter.ProgressBar");
  engine::ComponentRegistry::Register<BubbleShooter::SpinningWheel>("SpinningWheel");
  engine::ComponentRegistry::Register<BubbleShooter::SpinningWheelPart>("SpinningWheelPart");
  engine::ComponentRegistry::Register<BubbleShooter::BoosterRewardUI>("BoosterRewardUI");
}
