#pragma once

#include <string>

// The saved keys a mini-game leaves for the house (and the few only the game itself reads back). The house
// takes them up at its next start; see the games' controllers for who writes which.
namespace HandoverKeys {

/// The balance: the coin counters save it as coins arrive or are spent.
inline constexpr const char* COINS = "Coins";
/// The room's gift boxes: {"list": [GiftData...]}; the games append room-item gifts (`AppendGiftRecord`).
inline constexpr const char* GIFT_LIST = "GiftList";

// Jumper.
inline constexpr const char* PLAYED_JUMPER_AFTER_UPDATE = "PlayedJumperAfterUpdate";
inline constexpr const char* MINIGAME_LEVEL = "MinigameLevel";
inline constexpr const char* MINIGAME_JUMPER_NOT_GIFT_LEVEL = "MinigameJumperNotGiftLevel";
inline constexpr const char* JUMPER_HIGHSCORE_V2 = "JumperHighscoreV2";
inline constexpr const char* JUMPER_PLATFORMS = "JumperPlatforms";

// Colouring.
inline constexpr const char* COINS_FROM_PAINTING = "CoinsFromPainting";
/// "PictureLocks" + picture index.
inline std::string PictureLocks(int index) { return "PictureLocks" + std::to_string(index); }
/// The coloured picture of that index in the persistent data folder.
inline std::string PictureFile(int index) { return "/Picture" + std::to_string(index) + ".png"; }

// Hat decorating.
/// "StickerLocks" + sticker index.
inline std::string StickerLocks(int index) { return "StickerLocks" + std::to_string(index); }
/// "Selected_hat_" + the hat type's member name.
inline std::string SelectedHat(const std::string& hat) { return "Selected_hat_" + hat; }
/// The decorated hat of that pet kind (its member name) in the persistent data folder.
inline std::string HatFile(const std::string& kind) { return "/Hat" + kind + ".png"; }

// Basketball.
inline constexpr const char* BASKETBALL_HIGHSCORE = "BasketballHighscore";
inline constexpr const char* TROPHIE_LEVEL = "trophieLevel";
inline constexpr const char* SCROLL_TO_TROPHY = "scrollToTrophy";
/// "trophie" + level + "owned".
inline std::string TrophieOwned(int level) { return "trophie" + std::to_string(level) + "owned"; }

// Football.
inline constexpr const char* FOOTBALL_WINS = "FootballWins";
inline constexpr const char* SCROLL_TO_FOOTBALL_TROPHY = "ScrollToFootballTrophy";
inline constexpr const char* COINS_FROM_FOOTBALL = "CoinsFromFootball";
inline constexpr const char* LAST_FOOTBALL_RANDOM_LEVEL = "LastFootballRandomLevel";

// Bubble shooter.
/// "SeedPack_" + plant number.
inline std::string SeedPack(int plant) { return "SeedPack_" + std::to_string(plant); }
/// The run-only value (`SessionData`) with the plant number of the pack won.
inline constexpr const char* MINIGAME_SEED_PACK = "MinigameSeedPack";
inline constexpr const char* TOY_GARDEN_MINIGAME_UNLOCK = "ToyGardenMinigameUnlock";
inline constexpr const char* BUBBLE_SHOOTER_COMPLETED_LEVELS = "Bubble_Shooter_Completed_Levels";
/// The room item the bubble shooter's first won level gives.
inline constexpr const char* BUBBLE_SHOOTER_GIFT = "ToyGarden";

// Any game.
/// A win popup's ad reward in a scene without a live coin counter.
inline constexpr const char* COINS_FROM_WIN_AD = "CoinsFromWinAd";

}  // namespace HandoverKeys
