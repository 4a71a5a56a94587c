/*
 * Converts the gift list to and from its saved JSON through the shared record-list helpers, adding
 * only the check that a type is 0 to 4.
 */
#include "house/room/gift_data.h"

#include "house/room/saved_list.h"

std::string GiftList::ToJson() const { return house::WriteRecordList(list); }

GiftList GiftList::FromJson(const std::string& text) {
  GiftList out;
  out.list = house::ReadRecordList<GiftData>(text, "GiftList::FromJson", [](const GiftData& r, std::string& why) {
    if (r.type >= 0 && r.type < GIFTBOX_TYPE_COUNT) return true;
    why = "type " + std::to_string(r.type) + " is not a gift box type";
    return false;
  });
  return out;
}
