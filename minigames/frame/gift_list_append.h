#pragma once

#include <string>

/// Appends a room-item gift to the saved "GiftList" for the house to show as a box at its next start: the
/// record {"x": 0, "z": 0, "type": 1, "coinAmount": 0, "giftName": giftName} goes at the end of the list.
///
/// Nothing is written while no gift list is saved yet (false, no log line: the house writes the first list).
/// A saved text that is not a JSON object with a "list" array stays exactly as it is: false and one warning,
/// so a damaged list is never replaced by one that would lose the gifts it held. True when appended.
bool AppendGiftRecord(const std::string& giftName);
