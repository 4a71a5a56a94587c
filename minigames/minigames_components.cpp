/*
 * Gives the engine's component registry a name for each mini-game component class, one Register
 * call per class, grouped by game. The class is a template argument and the name a string literal,
 * so the compiler checks the first but not the second: renaming a class leaves its registered name
 * as it was, and a typing slip in a name still compiles. The names are all different, and each
 * equals its class name apart from the namespace of the bubble shooter classes.
 */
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
#include "minigames/bubble_shooter/bubble.h"
#include "minigames/bubble_shooter/bubble_generator.h"
#include "minigames/bubble_shooter/bubble_supply.h"
#include "minigames/bubble_shooter/cannon.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/bubble_shooter/progress_bar.h"
#include "minigames/bubble_shooter/spinning_wheel.h"
#include "minigames/coloring/coloring_controller.h"
#include "minigames/coloring/coloring_part.h"
#include "minigames/coloring/coloring_pieces.h"
#include "minigames/coloring/coloring_save.h"
#include "minigames/coloring/painting.h"
#include "minigames/football/football_camera.h"
#include "minigames/football/football_coin.h"
#include "minigames/football/football_controller.h"
#include "minigames/football/football_enemy.h"
#include "minigames/football/football_music_handler.h"
#include "minigames/football/football_obstacles.h"
#include "minigames/football/football_pitch.h"
#include "minigames/football/level_buttons_generator.h"
#include "minigames/hats/panel_selector.h"
#include "minigames/hats/postcard_controller.h"
#include "minigames/hats/postcard_save.h"
#include "minigames/hats/postcard_stamp.h"
#include "minigames/hats/postcard_sticker.h"
#include "minigames/hats/scroll_rect_fix.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/jumper/jumper_animal.h"
#include "minigames/jumper/jumper_background.h"
#include "minigames/jumper/jumper_effect_v2.h"
#include "minigames/jumper/jumper_game_over_v2.h"
#include "minigames/jumper/jumper_camera.h"
#include "minigames/jumper/jumper_coin_v2.h"
#include "minigames/jumper/jumper_flying_ball.h"
#include "minigames/jumper/jumper_obstacle.h"
#include "minigames/jumper/jumper_obstacle_pool.h"
#include "minigames/jumper/jumper_platform_pool.h"
#include "minigames/jumper/jumper_platform_v2.h"
#include "minigames/jumper/jumper_rocket.h"
#include "minigames/jumper/parallax.h"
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

// A new component needs a Register line in its game's group and, unless a header above already
// declares it, an include. The test fixture calls this after registering the ads, house and toys
// components.
void RegisterMinigamesComponents() {
  // The V2 suffix is part of the registered name for the classes that carry it, so it cannot be
  // dropped from the string as mere decoration; JumperCamera and others in the group are
  // registered without one.
  engine::ComponentRegistry::Register<JumperControllerV2>("JumperControllerV2");
  engine::ComponentRegistry::Register<JumperPlatformV2>("JumperPlatformV2");
  engine::ComponentRegistry::Register<JumperRocket>("JumperRocket");
  engine::ComponentRegistry::Register<JumperCoinV2>("JumperCoinV2");
  engine::ComponentRegistry::Register<JumperCamera>("JumperCamera");
  engine::ComponentRegistry::Register<JumperObstacle>("JumperObstacle");
  engine::ComponentRegistry::Register<JumperPlatformPool>("JumperPlatformPool");
  engine::ComponentRegistry::Register<JumperObstaclePool>("JumperObstaclePool");
  engine::ComponentRegistry::Register<JumperAnimal>("JumperAnimal");
  engine::ComponentRegistry::Register<JumperEffectV2>("JumperEffectV2");
  // The two background classes have no header named after them; like several classes below, they
  // come in through a header with another name, so search for the class rather than the file.
  engine::ComponentRegistry::Register<BackgroundChunk>("BackgroundChunk");
  engine::ComponentRegistry::Register<BackgroundUI>("BackgroundUI");
  engine::ComponentRegistry::Register<JumperGameOverV2>("JumperGameOverV2");
  engine::ComponentRegistry::Register<JumperFlyingBall>("JumperFlyingBall");
  engine::ComponentRegistry::Register<Parallax>("Parallax");
  // The coloring group. ColoringPalette, ColoringBackground and PictureDrawArea are further
  // classes without a header of their own name.
  engine::ComponentRegistry::Register<ColoringController>("ColoringController");
  engine::ComponentRegistry::Register<ColoringPart>("ColoringPart");
  engine::ComponentRegistry::Register<ColoringSave>("ColoringSave");
  engine::ComponentRegistry::Register<ColoringPalette>("ColoringPalette");
  engine::ComponentRegistry::Register<ColoringBackground>("ColoringBackground");
  engine::ComponentRegistry::Register<PictureDrawArea>("PictureDrawArea");
  engine::ComponentRegistry::Register<Painting>("Painting");
  // The basketball group. Its cannon is registered as "BasketballCannon", which keeps it apart
  // from the bubble shooter's plain "Cannon" further down.
  engine::ComponentRegistry::Register<BasketballGameController>("BasketballGameController");
  engine::ComponentRegistry::Register<BasketballAnimal>("BasketballAnimal");
  engine::ComponentRegistry::Register<BasketNetAnimControl>("BasketNetAnimControl");
  engine::ComponentRegistry::Register<BasketballCoinReward>("BasketballCoinReward");
  engine::ComponentRegistry::Register<BasketballProgress>("BasketballProgress");
  engine::ComponentRegistry::Register<BasketballReward>("BasketballReward");
  engine::ComponentRegistry::Register<BasketballCannon>("BasketballCannon");
  engine::ComponentRegistry::Register<BasketballAnimalShadow>("BasketballAnimalShadow");
  engine::ComponentRegistry::Register<BasketballAnimalAnimationList>("BasketballAnimalAnimationList");
  // The postcard classes belong to the game whose headers lie under minigames/hats, as do
  // PanelSelector and ScrollRectFix, whose names do not show it.
  engine::ComponentRegistry::Register<PostcardController>("PostcardController");
  engine::ComponentRegistry::Register<PostcardSave>("PostcardSave");
  engine::ComponentRegistry::Register<PostcardSticker>("PostcardSticker");
  engine::ComponentRegistry::Register<PostcardStamp>("PostcardStamp");
  engine::ComponentRegistry::Register<PanelSelector>("PanelSelector");
  engine::ComponentRegistry::Register<PostcardRecipient>("PostcardRecipient");
  engine::ComponentRegistry::Register<ScrollRectFix>("ScrollRectFix");
  engine::ComponentRegistry::Register<FootballController>("FootballController");
  // "Barier" is spelled with one r in both the class and the string. Correcting the string alone
  // would still compile but would register the class under a different name.
  engine::ComponentRegistry::Register<StaticBarier>("StaticBarier");
  engine::ComponentRegistry::Register<MovingBarier>("MovingBarier");
  engine::ComponentRegistry::Register<RotatingObstacle>("RotatingObstacle");
  engine::ComponentRegistry::Register<FootballCamera>("FootballCamera");
  engine::ComponentRegistry::Register<FootballCoin>("FootballCoin");
  engine::ComponentRegistry::Register<FootballMusicHandler>("FootballMusicHandler");
  // Ball, Player, Goal and, below, Enemy are football classes with general names outside any
  // namespace. The registry gets no game prefix with them, so a similar class of another game
  // needs a different string to be told apart.
  engine::ComponentRegistry::Register<Ball>("Ball");
  engine::ComponentRegistry::Register<Player>("Player");
  engine::ComponentRegistry::Register<Goal>("Goal");
  engine::ComponentRegistry::Register<FootballLevel>("FootballLevel");
  engine::ComponentRegistry::Register<Enemy>("Enemy");
  engine::ComponentRegistry::Register<LevelButtonsGenerator>("LevelButtonsGenerator");
  // The bubble shooter classes live in a namespace, which their registered names leave out:
  // BubbleShooter::GameManager becomes plain "GameManager". The short names therefore have to be
  // unique across all games, not just within this one.
  engine::ComponentRegistry::Register<BubbleShooter::GameManager>("GameManager");
  engine::ComponentRegistry::Register<BubbleShooter::Bubble>("Bubble");
  engine::ComponentRegistry::Register<BubbleShooter::BubbleGenerator>("BubbleGenerator");
  engine::ComponentRegistry::Register<BubbleShooter::Cannon>("Cannon");
  engine::ComponentRegistry::Register<BubbleShooter::BubbleSupply>("BubbleSupply");
  // The one name here that keeps its namespace, joined with a dot instead of the C++ double colon.
  // Shortening it to match its neighbours would change the name the class is registered under.
  engine::ComponentRegistry::Register<BubbleShooter::ProgressBar>("BubbleShooter.ProgressBar");
  engine::ComponentRegistry::Register<BubbleShooter::SpinningWheel>("SpinningWheel");
  engine::ComponentRegistry::Register<BubbleShooter::SpinningWheelPart>("SpinningWheelPart");
  engine::ComponentRegistry::Register<BubbleShooter::BoosterRewardUI>("BoosterRewardUI");
  // The merging group. MatchingScheme is not among these classes: it is no component but a holder
  // of one static lookup, called without an instance.
  engine::ComponentRegistry::Register<Machine>("Machine");
  // This class points to a MatchingHintObject through its hintObject field, so the two go
  // together. When that reference is empty the hint still runs through its states but sets no
  // pictures.
  engine::ComponentRegistry::Register<PopupMatchingHint>("PopupMatchingHint");
  engine::ComponentRegistry::Register<MatchingHintObject>("MatchingHintObject");
  // The popup's items field refers to DisplayMatchingSchemeListItem objects in the same way, and
  // its Init reaches each of them.
  engine::ComponentRegistry::Register<PopupMatchingScheme>("PopupMatchingScheme");
  engine::ComponentRegistry::Register<DisplayMatchingSchemeListItem>("DisplayMatchingSchemeListItem");
  engine::ComponentRegistry::Register<ButtonMachineStart>("ButtonMachineStart");
  engine::ComponentRegistry::Register<ButtonMachineScheme>("ButtonMachineScheme");
  // The trophy group closes the list. FootballTrophies is declared under minigames/trophies, not
  // with the football game.
  engine::ComponentRegistry::Register<Trophies>("Trophies");
  engine::ComponentRegistry::Register<TrophyForPopUp>("TrophyForPopUp");
  engine::ComponentRegistry::Register<FootballTrophies>("FootballTrophies");
  engine::ComponentRegistry::Register<SignatureHolder>("SignatureHolder");
  engine::ComponentRegistry::Register<SignatureData>("SignatureData");
}
