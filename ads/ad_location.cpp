/*
 * Tells whether a text is a forced or a soft location by comparing it, exactly and with case, to
 * each keyword in the class's fixed lists.
 */
#include "ads/ad_location.h"

#include <algorithm>

namespace Pipwick {
namespace {

template <class List>
bool Contains(const List& list, const std::string& text) {
  return std::any_of(list.begin(), list.end(), [&](const AdLocationKeyword& k) { return k.keyword() == text; });
}

}  // namespace

bool AdLocation::IsLocationForced(const std::string& _location) { return Contains(forced_locations, _location); }
bool AdLocation::IsLocationSoft(const std::string& _location) { return Contains(soft_locations, _location); }

}  // namespace Pipwick
