#pragma once

/// The ticket a pet carries for its seat in a bed.
struct BedSeatData {
  /// Seat index in the bed.
  int seat = 0;
  /// The sleep is timed and the seat's countdown is shown.
  bool showTimer = false;
  /// The pet walked into the bed by itself.
  bool enterOnCollision = false;

  BedSeatData() = default;
  BedSeatData(int seat, bool showTimer, bool enterOnCollision)
      : seat(seat), showTimer(showTimer), enterOnCollision(enterOnCollision) {}
};
