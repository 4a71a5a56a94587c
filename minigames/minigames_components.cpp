#include "minigames/minigames_components.h"

#include "engine/content.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/coloring/coloring_controller.h"
#include "minigames/coloring/coloring_part.h"
#include "minigames/coloring/coloring_pieces.h"
#include "minigames/coloring/coloring_save.h"
#include "minigames/coloring/painting.h"
#include "minigames/football/football_controller.h"
#include "minigames/hats/panel_selector.h"
#include "minigames/hats/postcard_controller.h"
#include "minigames/hats/postcard_save.h"
#include "minigames/hats/postcard_stamp.h"
#include "minigames/hats/postcard_sticker.h"
#include "minigames/hats/scroll_rect_fix.h"
#include "minigames/jumper/jumper_controller_v2.h"

void RegisterMinigamesComponents() {
  engine::ComponentRegistry::Register<JumperControllerV2>("JumperControllerV2");
  engine::ComponentRegistry::Register<ColoringController>("ColoringController");
  engine::ComponentRegistry::Register<ColoringPart>("ColoringPart");
  engine::ComponentRegistry::Register<ColoringSave>("ColoringSave");
  engine::ComponentRegistry::Register<ColoringPalette>("ColoringPalette");
  engine::ComponentRegistry::Register<ColoringBackground>("ColoringBackground");
  engine::ComponentRegistry::Register<PictureDrawArea>("PictureDrawArea");
  engine::ComponentRegistry::Register<Painting>("Painting");
  engine::ComponentRegistry::Register<BasketballGameController>("BasketballGameController");
  engine::ComponentRegistry::Register<PostcardController>("PostcardController");
  engine::ComponentRegistry::Register<PostcardSave>("PostcardSave");
  engine::ComponentRegistry::Register<PostcardSticker>("PostcardSticker");
  engine::ComponentRegistry::Register<PostcardStamp>("PostcardStamp");
  engine::ComponentRegistry::Register<PanelSelector>("PanelSelector");
  engine::ComponentRegistry::Register<PostcardRecipient>("PostcardRecipient");
  engine::ComponentRegistry::Register<ScrollRectFix>("ScrollRectFix");
  engine::ComponentRegistry::Register<FootballController>("FootballController");
  engine::ComponentRegistry::Register<BubbleShooter::GameManager>("GameManager");
}
