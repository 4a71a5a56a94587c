#include "minigames/minigames_components.h"

#include "engine/content.h"
#include "minigames/basketball/basket_net_anim_control.h"
#include "minigames/basketball/basketball_animal.h"
#include "minigames/basketball/basketball_coin_reward.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/basketball/basketball_progress.h"
#include "minigames/basketball/basketball_reward.h"
#include "minigames/basketball/basketball_cannon.h"
#include "minigames/basketball/basketball_animal_shadow.h"
#include "minigames/basketball/basketball_animal_animation_list.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/coloring/coloring_controller.h"
#include "minigames/football/football_controller.h"
#include "minigames/hats/postcard_controller.h"
#include "minigames/jumper/jumper_controller_v2.h"

void RegisterMinigamesComponents() {
  engine::ComponentRegistry::Register<JumperControllerV2>("JumperControllerV2");
  engine::ComponentRegistry::Register<ColoringController>("ColoringController");
  engine::ComponentRegistry::Register<BasketballGameController>("BasketballGameController");
  engine::ComponentRegistry::Register<BasketballAnimal>("BasketballAnimal");
  engine::ComponentRegistry::Register<BasketNetAnimControl>("BasketNetAnimControl");
  engine::ComponentRegistry::Register<BasketballCoinReward>("BasketballCoinReward");
  engine::ComponentRegistry::Register<BasketballProgress>("BasketballProgress");
  engine::ComponentRegistry::Register<BasketballReward>("BasketballReward");
  engine::ComponentRegistry::Register<BasketballCannon>("BasketballCannon");
  engine::ComponentRegistry::Register<BasketballAnimalShadow>("BasketballAnimalShadow");
  engine::ComponentRegistry::Register<BasketballAnimalAnimationList>("BasketballAnimalAnimationList");
  engine::ComponentRegistry::Register<PostcardController>("PostcardController");
  engine::ComponentRegistry::Register<FootballController>("FootballController");
  engine::ComponentRegistry::Register<BubbleShooter::GameManager>("GameManager");
}
