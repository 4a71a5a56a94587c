#pragma once

/// The hats of the hat-decorating game, in its offer order. The hat game saves "Selected_hat_" + the member
/// name (e.g. "Selected_hat_Hat3") = 1 when a hat is finished; the game-end report counts those keys.
enum class HatType { Hat1 = 0, Hat2 = 1, Hat3 = 2, Hat4 = 3, Hat5 = 4, Hat6 = 5, Hat7 = 6, Hat8 = 7, Hat9 = 8 };

/// Number of `HatType` values.
constexpr int HAT_TYPE_COUNT = 9;

/// "Hat1" ... "Hat9"; "" outside the enumeration.
inline const char* HatTypeName(HatType hat) {
  static const char* const NAMES[HAT_TYPE_COUNT] = {"Hat1", "Hat2", "Hat3", "Hat4", "Hat5",
                                                    "Hat6", "Hat7", "Hat8", "Hat9"};
  int i = static_cast<int>(hat);
  return i >= 0 && i < HAT_TYPE_COUNT ? NAMES[i] : "";
}

/// The saved key the hat game writes for a finished hat: "Selected_hat_" + member name.
inline const char* const SELECTED_HAT_PREFIX = "Selected_hat_";
