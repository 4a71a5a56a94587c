#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"

/// What a gift box gives when tapped.
enum class GiftboxType {
  Coins = 0,            ///< five floor coins
  ItemLevel = 1,        ///< the next room item (or the one it names)
  MatchingMachine = 2,  ///< the merging machine
  ClothesRack = 3,      ///< the clothes rack
  ToyCar = 4,           ///< the Christmas reward
};
/// The number of `GiftboxType` values.
inline constexpr int GIFTBOX_TYPE_COUNT = 5;

/// One gift box standing in the house: where (for item gifts x 0 means "at the room item"), its
/// `GiftboxType` value, the coins of a coin gift (10, else 0) and the name of the room item an item gift
/// unlocks ("" otherwise). `go` is the box that shows it; it is not saved.
struct GiftData {
  float x = 0;
  float z = 0;
  int type = 0;
  int coinAmount = 0;
  std::string giftName;
  engine::Ref<engine::GameObject> go;

  /// The saved members, in their saved order.
  template <class F>
  void Fields(F& f) {
    f("x", x);
    f("z", z);
    f("type", type);
    f("coinAmount", coinAmount);
    f("giftName", giftName);
  }
};

/// The gift boxes standing in the house (the house's `listGifts`), saved as JSON under "GiftList":
/// {"list":[{"x":-3.5,"z":0.25,"type":1,"coinAmount":0,"giftName":"ToyGarden"}]}. The mini-games append
/// records to the saved text themselves, so the reader takes records written elsewhere.
struct GiftList {
  std::vector<std::shared_ptr<GiftData>> list;

  /// The saved text: the one member "list", each record's members in declared order.
  std::string ToJson() const;
  /// Reads a saved text leniently (members missing keep their defaults, numbers as text and extra members
  /// read). Text that is not a list reads as empty with one warning; a record whose type is not a
  /// `GiftboxType` is dropped with one warning.
  static GiftList FromJson(const std::string& text);
};
