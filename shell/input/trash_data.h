#pragma once

/// One piece of floor trash or one floor coin in the house: where it lies, which trash template it was
/// made from (3 is the floor coin) and the coins it pays when picked up. The house keeps the list of
/// them and saves it; the trash object's `Touchable` holds its own record.
struct TrashData {
  float x = 0;
  float z = 0;
  int type = 0;
  int coinAmount = 0;

  /// The saved members, in their saved order (x, z, type, coinAmount).
  template <class F>
  void Fields(F& f) {
    f("x", x);
    f("z", z);
    f("type", type);
    f("coinAmount", coinAmount);
  }
};
