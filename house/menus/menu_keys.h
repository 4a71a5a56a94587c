#pragma once

#include <string>

/// Saved keys of the room menus.
namespace MenuKeys {
/// "notif_" + name: 1 once a badge picture was dismissed or a games-list entry was enabled; name is a
/// catalogue key (shop badge) or a picture's name.
inline std::string Notif(const std::string& name) { return "notif_" + name; }
/// "Shop" + catalogue key: 1 once that pet was bought in the shop.
inline std::string Shop(const std::string& animalKey) { return "Shop" + animalKey; }
/// Game name + "_isPlayed": 1 once the mini-game was started from the house.
inline std::string IsPlayed(const std::string& gameName) { return gameName + "_isPlayed"; }
}  // namespace MenuKeys
