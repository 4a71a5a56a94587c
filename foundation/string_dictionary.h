#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Pipwick {

/// A dictionary from text to text that enumerates its pairs in a fixed, reproducible order: the order in
/// which keys were added, except that a key added after removals takes the place most recently freed (as
/// the runtime's hash dictionary does). The save file lists pairs in this order.
class StringDictionary {
 public:
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  bool ContainsKey(const std::string& key) const { return index_.count(key) > 0; }
  /// The value of `key`, or nullptr.
  const std::string* Find(const std::string& key) const;
  /// Adds the key or replaces its value (an existing key keeps its place).
  void Set(const std::string& key, std::string value);
  /// False when the key was not there.
  bool Remove(const std::string& key);
  void Clear();

  /// Calls `fn(key, value)` for every pair in enumeration order.
  template <class F>
  void ForEach(F&& fn) const {
    for (const auto& slot : slots_)
      if (slot.used) fn(slot.key, slot.value);
  }
  std::vector<std::pair<std::string, std::string>> Pairs() const;

 private:
  struct Slot {
    std::string key, value;
    bool used = false;
  };
  std::vector<Slot> slots_;
  std::vector<size_t> free_;  // freed places, the most recent last
  std::unordered_map<std::string, size_t> index_;
  size_t count_ = 0;
};

}  // namespace Pipwick
