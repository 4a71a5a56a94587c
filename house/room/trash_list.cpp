/*
 * Passes the list to the shared JSON reader and writer, adding one check: with a `kindCount` of 3,
 * types 0 to 2 stay, while -1 and 3 are dropped.
 */
#include "house/room/trash_list.h"

#include "house/room/saved_list.h"

std::string TrashList::ToJson() const { return house::WriteRecordList(list); }

TrashList TrashList::FromJson(const std::string& text, int kindCount) {
  TrashList out;
  out.list = house::ReadRecordList<TrashData>(text, "TrashList::FromJson", [kindCount](const TrashData& r, std::string& why) {
    if (r.type >= 0 && r.type < kindCount) return true;
    why = "type " + std::to_string(r.type) + " is not one of the " + std::to_string(kindCount) + " trash kinds";
    return false;
  });
  return out;
}
