/*
 * Stores the pairs in an array of slots and finds them through a hash index from key to slot
 * number, so enumeration follows slot order and not hash order.
 */
#include "foundation/string_dictionary.h"

namespace Pipwick {

const std::string* StringDictionary::Find(const std::string& key) const {
  auto it = index_.find(key);
  // The pointer leads into slots_, so adding a key, removing this one or clearing can make it
  // invalid.
  return it == index_.end() ? nullptr : &slots_[it->second].value;
}

void StringDictionary::Set(const std::string& key, std::string value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    slots_[it->second].value = std::move(value);
    return;
  }
  size_t place;
  if (!free_.empty()) {
    // After adding a, b, c and removing a, then c, a new d takes c's place and the next e takes
    // a's: the order is e, b, d.
    place = free_.back();
    free_.pop_back();
  } else {
    place = slots_.size();
    slots_.emplace_back();
  }
  slots_[place] = Slot{key, std::move(value), true};
  index_.emplace(key, place);
  ++count_;
}

bool StringDictionary::Remove(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  size_t place = it->second;
  index_.erase(it);
  // The slot is blanked, not erased, because index_ holds the places of the later slots.
  slots_[place] = Slot{};
  free_.push_back(place);
  --count_;
  return true;
}

void StringDictionary::Clear() {
  slots_.clear();
  free_.clear();
  index_.clear();
  count_ = 0;
}

std::vector<std::pair<std::string, std::string>> StringDictionary::Pairs() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(count_);
  ForEach([&](const std::string& k, const std::string& v) { out.emplace_back(k, v); });
  return out;
}

}  // namespace Pipwick
