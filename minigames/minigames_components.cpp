#include "minigames/minigames_components.h"

#include "engine/content.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/coloring/coloring_controller.h"
#include "minigames/football/football_camera.h"
#include "minigames/football/football_coin.h"
#include "minigames/football/football_controller.h"
#include "minigames/football/football_enemy.h"
#include "minigames/football/football_music_handler.h"
#include "minigames/football/football_obstacles.h"
#include "minigames/football/football_pitch.h"
#include "minigames/football/level_buttons_generator.h"
#include "minigames/hats/postcard_controller.h"
#include "minigames/jumper/jumper_controller_v2.h"

void RegisterMinigamesComponents() {
  engine::ComponentRegistry::Register<JumperControllerV2>("JumperControllerV2");
  engine::ComponentRegistry::Register<ColoringController>("ColoringController");
  engine::ComponentRegistry::Register<BasketballGameController>("BasketballGameController");
  engine::ComponentRegistry::Register<PostcardController>("PostcardController");
  engine::ComponentRegistry::Register<FootballController>("FootballController");
  engine::ComponentRegistry::Register<StaticBarier>("StaticBarier");
  engine::ComponentRegistry::Register<MovingBarier>("MovingBarier");
  engine::ComponentRegistry::Register<RotatingObstacle>("RotatingObstacle");
  engine::ComponentRegistry::Register<FootballCamera>("FootballCamera");
  engine::ComponentRegistry::Register<FootballCoin>("FootballCoin");
  engine::ComponentRegistry::Register<FootballMusicHandler>("FootballMusicHandler");
  engine::ComponentRegistry::Register<Ball>("Ball");
  engine::ComponentRegistry::Register<Player>("Player");
  engine::ComponentRegistry::Register<Goal>("Goal");
  engine::ComponentRegistry::Register<FootballLevel>("FootballLevel");
  engine::ComponentRegistry::Register<Enemy>("Enemy");
  engine::ComponentRegistry::Register<LevelButtonsGenerator>("LevelButtonsGenerator");
  engine::ComponentRegistry::Register<BubbleShooter::GameManager>("GameManager");
}
